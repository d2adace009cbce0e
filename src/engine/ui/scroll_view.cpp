#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Vorn::Engine {

// The content's offset is its anchored position; the content is anchored to the viewport's top left, so an offset
// of zero shows its top left corner and scrolling down raises it (y grows).

void ScrollView::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.OptionalLink("content", _content);
    fields.OptionalLink("viewport", _viewport);
    fields.Value("horizontal", _horizontal);
    fields.Value("vertical", _vertical);
    fields.Value("inertia", _inertia);
    fields.Value("decelerationRate", _decelerationRate);
    fields.Value("elasticity", _elasticity);
    fields.Value("elastic", _elastic);
}

void ScrollView::OnCreate() {
    if (!_viewport) _viewport = GetComponent<RectTransform>();
    if (!_content && Object().ChildCount() > 0) _content = Object().Child(0).GetComponent<RectTransform>();
    if (_content) {
        // Hung from the viewport's top left; a list that only scrolls up and down is as wide as its viewport.
        _content->SetAnchors({0, 1}, {_horizontal ? 0.0f : 1.0f, 1});
        _content->SetPivot({0, 1});
    }
}

glm::vec2 ScrollView::Room() const {
    // How far the content can move: the part of it that does not fit the viewport.
    return glm::max(_content->Size() - _viewport->Size(), glm::vec2(0.0f));
}
glm::vec2 ScrollView::Offset() const { return _content->AnchoredPosition(); }

void ScrollView::SetOffset(glm::vec2 offset) {
    if (offset == Offset()) return;
    _content->SetAnchoredPosition(offset);
    if (_listener) _listener();
}

glm::vec2 ScrollView::Overshoot(glm::vec2 offset) const {
    // x runs negative as the content moves left, y positive as it moves up.
    const glm::vec2 room = Room();
    glm::vec2 past(0.0f);
    if (offset.x > 0) past.x = offset.x;
    if (offset.x < -room.x) past.x = offset.x + room.x;
    if (offset.y < 0) past.y = offset.y;
    if (offset.y > room.y) past.y = offset.y - room.y;
    return past;
}

glm::vec2 ScrollView::NormalizedPosition() const {
    const glm::vec2 room = Room();
    const glm::vec2 offset = Offset();
    return {room.x > 0 ? std::clamp(-offset.x / room.x, 0.0f, 1.0f) : 0.0f,
            room.y > 0 ? std::clamp(1.0f - offset.y / room.y, 0.0f, 1.0f) : 0.0f};
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    const glm::vec2 room = Room();
    SetOffset({_horizontal ? -position.x * room.x : Offset().x, _vertical ? (1.0f - position.y) * room.y : Offset().y});
    StopMovement();
}
void ScrollView::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({NormalizedPosition().x, position});
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    _dragging = true;
    _velocity = {0, 0};
    _dragStartOffset = Offset();
    _dragStartPointer = event.position;
    _lastDragOffset = Offset();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // Screen pixels to content units: the viewport's world scale.
    const glm::vec3 scale = _viewport->Transform().LossyScale();
    glm::vec2 moved = Mask((event.position - _dragStartPointer) / glm::vec2(scale.x, scale.y));
    glm::vec2 offset = _dragStartOffset + moved;
    const glm::vec2 past = Overshoot(offset);
    if (_elastic) {
        // Past an end the content follows the finger less and less, as a rubber band would.
        const glm::vec2 view = _viewport->Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (past[axis] == 0 || view[axis] <= 0) continue;
            const float damped = (1 - 1 / (std::abs(past[axis]) * 0.55f / view[axis] + 1)) * view[axis];
            offset[axis] += (std::copysign(damped, past[axis]) - past[axis]);
        }
    } else {
        offset -= past;
    }
    SetOffset(offset);
}

void ScrollView::OnEndDrag(const PointerEvent&) { _dragging = false; }

void ScrollView::OnScroll(float steps) {
    if (!_content || !_viewport || _dragging) return;
    constexpr float UnitsPerStep = 60.0f;
    const glm::vec2 room = Room();
    glm::vec2 offset = Offset();
    // Turning the wheel away from the player shows what lies above: the content goes down (y falls) or right.
    if (_vertical) offset.y = std::clamp(offset.y - steps * UnitsPerStep, 0.0f, room.y);
    if (_horizontal && !_vertical) offset.x = std::clamp(offset.x + steps * UnitsPerStep, -room.x, 0.0f);
    StopMovement();
    SetOffset(offset);
}

void ScrollView::OnLateUpdate() {
    if (!_content || !_viewport) return;
    const float delta = Time().unscaledDelta;
    if (delta <= 0) return;
    if (_dragging) {
        // The speed of the finger, smoothed, for the glide that follows the release.
        const glm::vec2 speed = (Offset() - _lastDragOffset) / delta;
        _velocity = glm::mix(_velocity, speed, std::min(delta * 10.0f, 1.0f));
        _lastDragOffset = Offset();
        return;
    }
    glm::vec2 offset = Offset();
    const glm::vec2 past = Overshoot(offset);
    for (int axis = 0; axis < 2; ++axis) {
        if (past[axis] != 0 && _elastic) {
            // A critically damped spring back to the end, as a player expects a list to settle.
            const float omega = 2.0f / std::max(_elasticity, 0.01f);
            float& v = _springVelocity[axis];
            const float x = past[axis];
            const float accel = -omega * omega * x - 2 * omega * v;
            v += accel * delta;
            float step = v * delta;
            if (std::abs(x + step) < 0.5f || (x > 0) != (x + step > 0)) step = -x, v = 0;
            offset[axis] += step;
            _velocity[axis] = 0;
        } else if (past[axis] != 0) {
            offset[axis] -= past[axis];
            _velocity[axis] = 0;
        } else if (_inertia && _velocity[axis] != 0) {
            _springVelocity[axis] = 0;
            _velocity[axis] *= std::pow(_decelerationRate, delta);
            // Slower than this the glide cannot be seen, and it would never quite end.
            if (std::abs(_velocity[axis]) < 10.0f) _velocity[axis] = 0;
            offset[axis] += _velocity[axis] * delta;
        } else {
            _velocity[axis] = 0;
        }
    }
    SetOffset(Mask(offset) + glm::vec2(_horizontal ? 0.0f : Offset().x, _vertical ? 0.0f : Offset().y));
}

void RecyclingList::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("rowHeight", _rowHeight);
    fields.Value("spacing", _spacing);
}

void RecyclingList::OnCreate() { _scroll = GetComponent<ScrollView>(); }

void RecyclingList::Show(int count, Factory factory, Filler fill) {
    _count = std::max(count, 0);
    _factory = std::move(factory);
    _fill = std::move(fill);
    for (auto& row : _rows) {
        if (row.object) {
            row.object->SetActive(false);
            _spare.push_back(row.object);
        }
    }
    _rows.clear();
    RectTransform& content = _scroll->Content();
    content.SetSizeDelta({content.SizeDelta().x, float(_count) * (_rowHeight + _spacing)});
    content.SetAnchoredPosition({0, 0});
    _scroll->StopMovement();
    UpdateRows();
}

void RecyclingList::Refill() {
    for (auto& row : _rows) {
        if (row.object) _fill(*row.object, row.index);
    }
}

std::vector<std::pair<int, GameObject*>> RecyclingList::Rows() const {
    std::vector<std::pair<int, GameObject*>> rows;
    for (const auto& row : _rows) {
        if (row.object) rows.emplace_back(row.index, row.object.Get());
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

void RecyclingList::Place(GameObject& row, int index) const {
    auto* rect = row.GetComponent<RectTransform>();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, _rowHeight});
    rect->SetAnchoredPosition({0, -float(index) * (_rowHeight + _spacing)});
}

void RecyclingList::UpdateRows() {
    if (!_scroll || !_factory) return;
    const float pitch = _rowHeight + _spacing;
    const float top = _scroll->Content().AnchoredPosition().y;
    const float view = _scroll->Viewport().Size().y;
    _scroll->Content().SetSizeDelta({_scroll->Content().SizeDelta().x, float(_count) * pitch});
    const int first = std::max(0, int(std::floor(top / pitch)) - 1);
    const int last = std::min(_count - 1, int(std::ceil((top + view) / pitch)));
    // Rows that left the view go spare; missing ones come from the spares before new ones are made.
    for (auto& row : _rows) {
        if (row.object && (row.index < first || row.index > last)) {
            row.object->SetActive(false);
            _spare.push_back(row.object);
            row.object = {};
        }
    }
    std::erase_if(_rows, [](const Row& row) { return !row.object; });
    std::erase_if(_spare, [](const Ref<GameObject>& spare) { return !spare; });
    for (int index = first; index <= last; ++index) {
        const bool shown = std::any_of(_rows.begin(), _rows.end(), [&](const Row& row) { return row.index == index; });
        if (shown) continue;
        GameObject* object = nullptr;
        if (!_spare.empty()) {
            object = _spare.back().Get();
            _spare.pop_back();
            object->SetActive(true);
        } else {
            object = &_factory(_scroll->Content().Object());
        }
        Place(*object, index);
        _fill(*object, index);
        _rows.push_back({Ref<GameObject>(*object), index});
    }
}

}  // namespace Vorn::Engine
