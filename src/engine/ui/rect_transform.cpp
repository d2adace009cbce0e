/*
 * Turns anchors, pivot and offsets into a size and a local position, and reports changes to the
 * canvas that owns the rectangle. The setters store values and mark the layout dirty; `Place`
 * later computes the result from the parent's rectangle. Until then `Rect`, `Size` and
 * `WorldCorners` still answer from the previous placement.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace Vorn::Engine {

void RectTransform::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("anchorMin", _anchorMin);
    fields.Value("anchorMax", _anchorMax);
    fields.Value("pivot", _pivot);
    fields.Value("position", _anchoredPosition);
    fields.Add("size", [this](const FieldInput& in) {
        _sizeDelta = glm::vec2(in.Vector(2));
        // Remembered so that a `stretch` handled afterwards keeps this size instead of zeroing it.
        _sizeGiven = true;
    });
    fields.Add("sortingOrder", [this](const FieldInput& in) {
        _overrideSorting = true;
        _sortingOrder = int(in.Integer());
    });
    // "stretch" is the common case of a background or a full panel: anchors at the parent's corners.
    fields.Add("stretch", [this](const FieldInput& in) {
        if (!in.Bool()) return;
        _anchorMin = {0, 0};
        _anchorMax = {1, 1};
        // A stretched rectangle is its parent's size unless the template says how much it adds.
        if (!_sizeGiven) _sizeDelta = {0, 0};
    });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    MarkDirty();
}
void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == _pivot) return;
    _pivot = pivot;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (position == _anchoredPosition) return;
    _anchoredPosition = position;
    MarkDirty();
}
void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size == _sizeDelta) return;
    _sizeDelta = size;
    MarkDirty();
}
void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _anchoredPosition = {0, 0};
    _sizeDelta = {0, 0};
    MarkDirty();
}
// Takes off the span between the anchors, measured on the parent of the last `Place`: with anchors
// 0 and 1 in a parent 300 wide, a width of 260 stores -40. A parent resized later changes the
// result again.
void RectTransform::SetSize(glm::vec2 size) { SetSizeDelta(size - (_anchorMax - _anchorMin) * _parent.size); }

void RectTransform::SetSortingOrder(int order) {
    _overrideSorting = true;
    _sortingOrder = order;
    MarkDirty();
}
void RectTransform::ClearSortingOrder() {
    _overrideSorting = false;
    MarkDirty();
}

// Along one axis, a parent with min -200 and size 400, anchors 0.25 and 0.75, size delta 20, pivot
// 0.5 and position 10 gives anchor points -100 and 100, a size of 220 and a pivot at 10.
void RectTransform::Place(const UiRect& parent, bool move) {
    _parent = parent;
    const glm::vec2 anchorLow = parent.min + _anchorMin * parent.size;
    const glm::vec2 anchorHigh = parent.min + _anchorMax * parent.size;
    _size = anchorHigh - anchorLow + _sizeDelta;
    const glm::vec2 at = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    if (!move) return;
    const glm::vec3 old = Transform().LocalPosition();
    // Writes only a changed position, and keeps the z that layout does not govern.
    if (old.x != at.x || old.y != at.y) Transform().SetLocalPosition({at.x, at.y, old.z});
}

std::pair<glm::vec3, glm::vec3> RectTransform::WorldCorners() const {
    const UiRect rect = Rect();
    return {Transform().TransformPoint({rect.min, 0.0f}), Transform().TransformPoint({rect.Max(), 0.0f})};
}

void RectTransform::SetCanvas(Canvas& canvas) { _canvas = &canvas; }

void RectTransform::MarkDirty() {
    // The canvas the last layout saw, while the object is still under it; else a search, as after a move.
    Canvas* canvas = _canvas.Get();
    // The remembered canvas counts only while it sits on this object or an ancestor; after a
    // reparent it may be another tree's.
    if (!canvas || !(&canvas->Object() == &Object() || Object().IsChildOf(canvas->Object()))) canvas = OwningCanvas();
    if (canvas) canvas->MarkLayoutDirty();
}

Canvas* RectTransform::OwningCanvas() const { return Object().GetComponentInParent<Canvas>(); }

}  // namespace Vorn::Engine
