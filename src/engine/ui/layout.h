#pragma once
/// Layout groups place their active children in a row, a column or a grid; a content size fitter sizes its
/// rectangle to what it holds. Both run in the canvas's layout pass, which follows any change at once:
/// `RebuildNow` places a subtree before the frame ends, for code that must read sizes right after a change.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace Vorn::Engine {

class RectTransform;

/// What a child tells the group about itself; without one a child offers its graphic's preferred size.
class LayoutElement : public Component {
public:
    void Bind(Fields& fields) override;
    /// Negative where the element states nothing.
    glm::vec2 Preferred() const { return _preferred; }
    void SetPreferred(glm::vec2 preferred);
    bool IgnoresLayout() const { return _ignoreLayout; }

private:
    glm::vec2 _preferred{-1.0f};
    bool _ignoreLayout = false;
};

/// The preferred size of an object: a layout element's, a layout group's, the largest of its graphics', else its
/// present size. `width` is the width it will have, which wrapped text needs.
glm::vec2 PreferredSize(const RectTransform& rect, float width);

/// Where, inside the padding, the children sit when they take less room than there is.
enum class ChildAlignment { UpperLeft, UpperCentre, MiddleLeft, MiddleCentre, LowerCentre };

class LayoutGroup : public Component {
public:
    void Bind(Fields& fields) override;
    /// Places the children in the group's rectangle.
    virtual void Arrange(RectTransform& rect) = 0;
    virtual glm::vec2 Preferred(const RectTransform& rect) const = 0;

    /// left, right, top, bottom
    glm::vec4 Padding() const { return _padding; }
    void SetSpacing(float spacing);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The children that take part: active, and not ignoring layout.
    std::vector<RectTransform*> Members(const RectTransform& rect) const;
    glm::vec2 AlignmentFraction() const;

    glm::vec4 _padding{0.0f};
    float _spacing = 0.0f;
    ChildAlignment _alignment = ChildAlignment::UpperLeft;
    /// Whether the group sets its children's size across the line (their width in a column).
    bool _controlSize = true;
    /// Whether children share out the room along the line that their preferred sizes leave.
    bool _expand = false;
};

/// A row (horizontal) or a column, first child at the left or the top.
class LinearLayout : public LayoutGroup {
public:
    explicit LinearLayout(bool horizontal) : _horizontal(horizontal) {}
    void Arrange(RectTransform& rect) override;
    glm::vec2 Preferred(const RectTransform& rect) const override;

private:
    bool _horizontal;
};
class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(true) {}
};
class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(false) {}
};

/// Cells of one size, row by row from the top left; `columns` of 0 fits as many as the width allows.
class GridLayout final : public LayoutGroup {
public:
    void Bind(Fields& fields) override;
    void Arrange(RectTransform& rect) override;
    glm::vec2 Preferred(const RectTransform& rect) const override;

private:
    int Columns(const RectTransform& rect) const;
    glm::vec2 _cellSize{100.0f, 100.0f};
    glm::vec2 _cellSpacing{0.0f};
    int _columns = 0;
};

enum class FitMode { Unconstrained, Preferred };

class ContentSizeFitter final : public Component {
public:
    void Bind(Fields& fields) override;
    void SetFit(FitMode horizontal, FitMode vertical);
    /// Sizes the rectangle to its preferred size along the fitted axes; answers whether the size changed.
    bool Fit(RectTransform& rect) const;

private:
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

/// Places the subtree of `rect` now rather than before the next tap or picture.
void RebuildNow(RectTransform& rect);

}  // namespace Vorn::Engine
