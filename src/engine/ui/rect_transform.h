#pragma once
/// The rectangle of an interface object, y up, placed inside its parent's rectangle by anchors, a pivot and offsets.
///
/// The anchors are fractions of the parent's rectangle; `sizeDelta` is what the rectangle adds to the span between
/// them and `anchoredPosition` moves the pivot away from the point of the anchors under it. With both anchors at one
/// point the rectangle is `sizeDelta` large; with them at the parent's corners it stretches with the parent.
///
/// Placement is cached: a change marks the canvas for layout, and an unchanged interface does none. Sibling order is
/// drawing order; `SetSortingOrder` lifts a subtree out of it, for drawing and for taps alike.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace Vorn::Engine {

class Canvas;

/// A rectangle in some object's own space: its lower left corner and its size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Centre() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
public:
    void Bind(Fields& fields) override;

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 size);
    /// Both anchors at the parent's corners and no offsets: the rectangle is the parent's.
    void Stretch();

    /// The rectangle in the object's own space, the pivot at the origin, as the last layout left it.
    UiRect Rect() const { return {-_pivot * _size, _size}; }
    glm::vec2 Size() const { return _size; }
    /// Sets the size directly; anchors that span keep their span and `sizeDelta` takes the rest.
    void SetSize(glm::vec2 size);

    /// The rectangle's corners in world space: lower left, then upper right.
    std::pair<glm::vec3, glm::vec3> WorldCorners() const;

    bool OverridesSorting() const { return _overrideSorting; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    void ClearSortingOrder();

    /// Places the rectangle in its parent's rectangle (given in the parent's space, its pivot at the origin) and
    /// moves the object's transform to the pivot. The layout pass calls it; for the root of a world canvas, which
    /// its transform places, it only takes the size.
    void Place(const UiRect& parent, bool move = true);
    /// The layout pass tells each rectangle its canvas, so that marking it changed needs no search.
    void SetCanvas(Canvas& canvas);

    /// Tells the canvas that placement must run again before the next tap or picture.
    void MarkDirty();
    /// The canvas this rectangle is drawn on, null outside one.
    Canvas* OwningCanvas() const;

protected:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    glm::vec2 _size{100.0f, 100.0f};
    UiRect _parent;
    Ref<Canvas> _canvas;
    bool _sizeGiven = false;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
};

}  // namespace Vorn::Engine
