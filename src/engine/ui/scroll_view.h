#pragma once
/// A viewport that a finger drags its content through, which glides on after a flick (inertia) and springs back
/// when pulled past its ends (elasticity). The normalised position runs from 0 to 1: 1 is the top (or left) of the
/// content in view, as a list shows its first row. A recycling list keeps only the rows that show.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace Vorn::Engine {

class GameObject;
class RectTransform;

class ScrollView : public Component, public DragHandler, public ScrollHandler {
public:
    void Bind(Fields& fields) override;

    RectTransform& Content() const { return *_content; }
    RectTransform& Viewport() const { return *_viewport; }
    /// 0 at the bottom (or left) end, 1 at the top (or right); 0 along an axis whose content fits the viewport.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void SetVerticalNormalizedPosition(float position);
    glm::vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    /// Told whenever the content moves.
    void SetScrollListener(std::function<void()> listener) { _listener = std::move(listener); }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    /// A wheel step moves the content by about a row, never past its ends.
    void OnScroll(float steps) override;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    /// How far the content lies past its ends, per axis; zero when within them.
    glm::vec2 Overshoot(glm::vec2 offset) const;
    glm::vec2 Room() const;
    glm::vec2 Offset() const;
    void SetOffset(glm::vec2 offset);
    glm::vec2 Mask(glm::vec2 value) const { return {_horizontal ? value.x : 0.0f, _vertical ? value.y : 0.0f}; }

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    bool _inertia = true;
    /// The share of speed kept after one second of gliding.
    float _decelerationRate = 0.135f;
    /// Seconds it takes to spring back, roughly.
    float _elasticity = 0.1f;
    bool _elastic = true;
    bool _dragging = false;
    glm::vec2 _velocity{0.0f};
    glm::vec2 _dragStartOffset{0.0f};
    glm::vec2 _dragStartPointer{0.0f};
    glm::vec2 _lastDragOffset{0.0f};
    glm::vec2 _springVelocity{0.0f};
    std::function<void()> _listener;
};

/// Rows of one height in a scroll view's content, as many as a long list needs, of which only those in view (and
/// one beyond each edge) exist as objects. Rows are made by `factory` and filled by `fill` with their index each time
/// one comes into view.
class RecyclingList : public Component {
public:
    using Factory = std::function<GameObject&(GameObject& content)>;
    using Filler = std::function<void(GameObject& row, int index)>;

    void Bind(Fields& fields) override;

    /// Sets up the list and shows it from the top.
    void Show(int count, Factory factory, Filler fill);
    /// Fills again the rows that show, as after the data changed.
    void Refill();
    int Count() const { return _count; }
    /// The rows that exist now, by index.
    std::vector<std::pair<int, GameObject*>> Rows() const;
    float RowHeight() const { return _rowHeight; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override { UpdateRows(); }

private:
    void UpdateRows();
    void Place(GameObject& row, int index) const;

    Ref<ScrollView> _scroll;
    float _rowHeight = 80.0f;
    float _spacing = 0.0f;
    int _count = 0;
    Factory _factory;
    Filler _fill;
    struct Row {
        Ref<GameObject> object;
        int index;
    };
    std::vector<Row> _rows;
    std::vector<Ref<GameObject>> _spare;
};

}  // namespace Vorn::Engine
