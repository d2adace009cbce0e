#pragma once
/// The root of an interface tree, and the components that act on a whole subtree of one.
///
/// A screen canvas covers the drawing surface: its rectangle is the surface at the reference height, scaled to the
/// real one, so that layouts written for 720 pixels fill any screen. A world canvas is placed by its transform like
/// any scene object and has the size its rectangle gives. Canvases draw in ascending `sortingOrder`.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/quad.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {

class Graphic;
class Interface;
class RectTransform;

enum class CanvasSpace { Screen, World };

/// One drawable of a canvas, in drawing order, with what its parents make of it.
struct CanvasEntry {
    Graphic* graphic;
    float alpha;
    /// Pixels of the surface outside this rectangle are clipped; a width of 0 clips nothing.
    glm::ivec4 clip;
    /// On a world canvas, what is outside this rectangle of the canvas's own plane (x, y, width, height in its units)
    /// is cut, wherever the camera stands; a width of 0 cuts nothing and one below 0 cuts everything.
    glm::vec4 planeClip;
    bool takesTaps;
    int sortingOrder;
    /// Under a rectangle that overrides the sorting: among the screen canvases it is drawn, and taken for taps, at
    /// the higher of its order and its canvas's, so that it can stand over the canvases above its own.
    bool lifted;
};

class Canvas : public Component {
public:
    static constexpr float ReferenceHeight = 720.0f;
    /// The object layer that interface cameras draw.
    static constexpr int InterfaceLayer = 5;

    void Bind(Fields& fields) override;

    CanvasSpace Space() const { return _space; }
    void SetSpace(CanvasSpace space) {
        _space = space;
        _layoutDirty = true;
    }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// Surface pixels per canvas unit.
    float ScaleFactor() const { return _scale; }

    void MarkLayoutDirty() { _layoutDirty = true; }
    /// What is drawn changed (a group's alpha or flags) but nothing moved.
    void MarkEntriesDirty() { _entriesDirty = true; }
    bool LayoutDirty() const { return _layoutDirty; }
    /// Places every rectangle, runs the layout groups and fitters, when something changed since the last time.
    /// Answers whether it did any work.
    bool Refresh(glm::ivec2 surface);
    /// Every graphic of the tree that shows, in drawing order; the last one is on top.
    const std::vector<CanvasEntry>& Entries() const { return _entries; }

    /// Where a world point lies in the canvas's own plane, in its units, seen along the plane's normal.
    glm::vec2 PlanePoint(glm::vec3 world) const;
    /// The world rectangle of an entry's `planeClip`, where the canvas stands now.
    WorldMask MaskOf(glm::vec4 planeClip) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// `inherited` is what the parents make of the object's graphics; its graphic is unused.
    void Collect(GameObject& object, CanvasEntry inherited, std::size_t& sequence,
                 std::vector<std::pair<std::size_t, CanvasEntry>>& out) const;
    glm::ivec4 ClipOf(const RectTransform& rect) const;
    glm::vec4 PlaneClipOf(const RectTransform& rect) const;
    void CollectEntries();

    CanvasSpace _space = CanvasSpace::Screen;
    int _sortingOrder = 0;
    float _scale = 1.0f;
    glm::ivec2 _surface{0, 0};
    bool _layoutDirty = true;
    bool _entriesDirty = true;
    std::vector<CanvasEntry> _entries;
};

/// Fades a subtree as one and decides whether it takes taps and whether its controls can be used.
class CanvasGroup : public Component {
public:
    void Bind(Fields& fields) override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// A group that ignores its parents starts afresh: their alpha and flags do not reach below it.
    bool IgnoresParentGroups() const { return _ignoreParentGroups; }

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
    bool _interactable = true;
    bool _ignoreParentGroups = false;

    void Changed();
};

/// Clips its subtree to its rectangle, for drawing and for taps, as a scroll view's viewport needs.
class RectMask : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Whether the controls of the object can be used, as the canvas groups above it say.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace Vorn::Engine
