#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Vorn::Engine {
namespace {

glm::ivec4 Intersect(glm::ivec4 a, glm::ivec4 b) {
    if (a.z == 0) return b;
    if (b.z == 0) return a;
    const int left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.z, b.x + b.z), top = std::min(a.y + a.w, b.y + b.w);
    // A clip of no area still clips everything: keep a width of at least one pixel outside the surface.
    if (right <= left || top <= bottom) return {-2, -2, 1, 1};
    return {left, bottom, right - left, top - bottom};
}

// Lays out a subtree: fitters size it, the rectangle is placed, then its layout group arranges the children.
void LayOut(Canvas& canvas, GameObject& object, const UiRect& parent, bool move = true) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    rect->SetCanvas(canvas);
    rect->Place(parent, move);
    // A fitter needs the parent's rectangle to turn a size into offsets, so it sizes after a first placement.
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Fit(*rect))
        rect->Place(parent, move);
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) group->Arrange(*rect);
    const UiRect own = rect->Rect();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf()) LayOut(canvas, child, own);
    }
}

}  // namespace

void Canvas::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Choice("space", _space, {{"Screen", CanvasSpace::Screen}, {"World", CanvasSpace::World}});
    fields.Value("sortingOrder", _sortingOrder);
}

void Canvas::OnEnable() {
    _layoutDirty = true;
    Interface::Of(World()).AddCanvas(*this);
}
void Canvas::OnDisable() {
    if (Interface* ui = Interface::Find(World())) ui->RemoveCanvas(*this);
}

bool Canvas::Refresh(glm::ivec2 surface) {
    if (!_layoutDirty && surface == _surface) {
        if (!_entriesDirty) return false;
        // A fade or a group's flags change what is drawn, not where: the rectangles stay.
        CollectEntries();
        return true;
    }
    _layoutDirty = false;
    _surface = surface;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) rect = &Object().AddComponent<RectTransform>();
    if (_space == CanvasSpace::Screen) {
        _scale = float(surface.y) / ReferenceHeight;
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta(glm::vec2(surface) / _scale);
        Transform().SetLocalPosition({0, 0, 0});
        Transform().SetLocalScale({_scale, _scale, 1});
    }
    // A canvas has no parent rectangle: its own is its size. A world canvas stays where its transform puts it.
    LayOut(*this, Object(), {{0, 0}, {0, 0}}, _space == CanvasSpace::Screen);
    CollectEntries();
    // Laying out moved rectangles; what a placement marked meanwhile is already done.
    _layoutDirty = false;
    return true;
}

void Canvas::CollectEntries() {
    _entriesDirty = false;
    std::vector<std::pair<std::size_t, CanvasEntry>> found;
    std::size_t sequence = 0;
    Collect(Object(), 1.0f, {0, 0, 0, 0}, true, 0, sequence, found);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.second.sortingOrder < b.second.sortingOrder; });
    _entries.clear();
    for (auto& [order, entry] : found) _entries.push_back(entry);
}

void Canvas::Collect(GameObject& object, float alpha, glm::ivec4 clip, bool takesTaps, int order, std::size_t& sequence,
                     std::vector<std::pair<std::size_t, CanvasEntry>>& out) const {
    if (!object.ActiveInHierarchy()) return;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        alpha = group->IgnoresParentGroups() ? group->Alpha() : alpha * group->Alpha();
        takesTaps = group->IgnoresParentGroups() ? group->BlocksRaycasts() : takesTaps && group->BlocksRaycasts();
    }
    auto* rect = object.GetComponent<RectTransform>();
    if (rect && rect->OverridesSorting() && &object != &Object()) order = rect->SortingOrder();
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) out.push_back({sequence++, {graphic, alpha, clip, takesTaps, order}});
    }
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled() && rect) {
        clip = Intersect(clip, ClipOf(*rect));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(object.Child(i), alpha, clip, takesTaps, order, sequence, out);
    }
}

glm::ivec4 Canvas::ClipOf(const RectTransform& rect) const {
    // Only screen canvases clip in pixels; a world canvas's mask would need the camera.
    if (_space != CanvasSpace::Screen) return {0, 0, 0, 0};
    const auto [low, high] = rect.WorldCorners();
    const glm::ivec2 from(std::floor(std::min(low.x, high.x)), std::floor(std::min(low.y, high.y)));
    const glm::ivec2 to(std::ceil(std::max(low.x, high.x)), std::ceil(std::max(low.y, high.y)));
    if (to.x <= from.x || to.y <= from.y) return {-2, -2, 1, 1};
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

void CanvasGroup::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("alpha", _alpha);
    fields.Value("blocksRaycasts", _blocksRaycasts);
    fields.Value("interactable", _interactable);
    fields.Value("ignoreParentGroups", _ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha == _alpha) return;
    _alpha = alpha;
    Changed();
}
void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    if (blocks == _blocksRaycasts) return;
    _blocksRaycasts = blocks;
    Changed();
}
void CanvasGroup::Changed() {
    if (Canvas* canvas = Object().GetComponentInParent<Canvas>()) canvas->MarkEntriesDirty();
}

void RectMask::OnEnable() {
    if (Canvas* canvas = Object().GetComponentInParent<Canvas>()) canvas->MarkEntriesDirty();
}
void RectMask::OnDisable() {
    if (Canvas* canvas = Object().GetComponentInParent<Canvas>()) canvas->MarkEntriesDirty();
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        auto* group = at->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        if (!group->Interactable()) return false;
        if (group->IgnoresParentGroups()) return true;
    }
    return true;
}

}  // namespace Vorn::Engine
