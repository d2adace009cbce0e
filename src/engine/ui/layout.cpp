/*
 * Works out how much room interface objects want and places children by it. Sizes flow upwards:
 * `PreferredSize` asks an object's layout group, which asks the same of its members, down to the
 * graphics. Placement flows downwards: `Arrange` writes anchors, size and position into each
 * member, and `Fit` resizes a rectangle to its own content. Setters only mark the rectangle dirty,
 * and the work waits for the next refresh unless `RebuildNow` forces it. Padding is held as left,
 * right, top, bottom throughout.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"

namespace Vorn::Engine {

void LayoutElement::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("preferred", _preferred);
    fields.Add("preferredWidth", [this](const FieldInput& in) { _preferred.x = in.Number(); });
    fields.Add("preferredHeight", [this](const FieldInput& in) { _preferred.y = in.Number(); });
    fields.Value("ignoreLayout", _ignoreLayout);
}

// A negative axis means no wish, and leaves that axis to the object's group or graphics; zero is a
// real size.
void LayoutElement::SetPreferred(glm::vec2 preferred) {
    _preferred = preferred;
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkDirty();
}

// An enabled layout group decides alone, so a background image beside it does not count. Without
// one, the largest enabled graphic wins on each axis, and with no graphics the present size
// stands. A layout element then overrides either axis. Graphics of 80x20 and 50x40 give 80x40, and
// an element of (-1, 60) makes it 80x60.
glm::vec2 PreferredSize(const RectTransform& rect, float width) {
    glm::vec2 size = rect.Size();
    const GameObject& object = rect.Object();
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) {
        size = group->Preferred(rect);
    } else {
        // Tells an object with no enabled graphic, which keeps its size, from one whose graphics
        // ask for zero.
        bool any = false;
        glm::vec2 largest(0.0f);
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->Enabled()) continue;
            largest = glm::max(largest, graphic->PreferredSize(width));
            any = true;
        }
        if (any) size = largest;
    }
    if (auto* element = object.GetComponent<LayoutElement>(); element && element->Enabled()) {
        if (element->Preferred().x >= 0) size.x = element->Preferred().x;
        if (element->Preferred().y >= 0) size.y = element->Preferred().y;
    }
    return size;
}

void LayoutGroup::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("padding", _padding);
    fields.Value("spacing", _spacing);
    fields.Choice("childAlignment", _alignment,
                  {{"UpperLeft", ChildAlignment::UpperLeft},
                   {"UpperCentre", ChildAlignment::UpperCentre},
                   {"MiddleLeft", ChildAlignment::MiddleLeft},
                   {"MiddleCentre", ChildAlignment::MiddleCentre},
                   {"LowerCentre", ChildAlignment::LowerCentre}});
    fields.Value("controlSize", _controlSize);
    fields.Value("expand", _expand);
}

void LayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkDirty();
}
// Both the children's places and the object's preferred size depend on whether the group is
// enabled, so switching it either way marks the rectangle.
void LayoutGroup::OnEnable() {
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkDirty();
}
void LayoutGroup::OnDisable() {
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkDirty();
}

// Members come in child order, which is the order they are laid out in. An inactive child is left
// out entirely, so it takes neither room nor spacing.
std::vector<RectTransform*> LayoutGroup::Members(const RectTransform& rect) const {
    std::vector<RectTransform*> members;
    const GameObject& object = rect.Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (!child.ActiveSelf()) continue;
        auto* childRect = child.GetComponent<RectTransform>();
        if (!childRect) continue;
        if (auto* element = child.GetComponent<LayoutElement>(); element && element->IgnoresLayout()) continue;
        members.push_back(childRect);
    }
    return members;
}

// The fraction runs from the left and from the bottom. Vertical placement therefore uses `1 - y`
// as the share of free room above: none for the upper alignments, all of it for the lower.
glm::vec2 LayoutGroup::AlignmentFraction() const {
    switch (_alignment) {
        case ChildAlignment::UpperLeft: return {0.0f, 1.0f};
        case ChildAlignment::UpperCentre: return {0.5f, 1.0f};
        case ChildAlignment::MiddleLeft: return {0.0f, 0.5f};
        case ChildAlignment::MiddleCentre: return {0.5f, 0.5f};
        case ChildAlignment::LowerCentre: return {0.5f, 0.0f};
    }
    return {0.0f, 1.0f};
}

// Children are placed by their upper left corner in the group's rectangle, whose upper left is (0, height).
static void PlaceChild(RectTransform& child, glm::vec2 upperLeft, glm::vec2 size) {
    // Positions are measured from the group's upper left corner, so y goes negative downwards. The
    // pivot turns a corner into a position: a 100x40 child with a centred pivot and its corner at
    // (10, -10) goes to (60, -30).
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({upperLeft.x + child.Pivot().x * size.x, upperLeft.y - (1 - child.Pivot().y) * size.y});
}

// One routine serves rows and columns: `along` is the axis the children follow and `across` the
// other. Sizes are gathered first, because expanding and aligning need the total before any child
// can be placed.
void LinearLayout::Arrange(RectTransform& rect) {
    const auto members = Members(rect);
    const glm::vec2 box = rect.Size();
    const glm::vec2 inner(box.x - _padding.x - _padding.y, box.y - _padding.z - _padding.w);
    const int along = _horizontal ? 0 : 1, across = 1 - along;
    std::vector<glm::vec2> sizes;
    float total = 0;
    for (RectTransform* child : members) {
        // In a column, text is measured at the inner width so that its wrapped height is right; in
        // a row, each child is measured at its present width.
        glm::vec2 size = PreferredSize(*child, _horizontal ? child->Size().x : inner.x);
        if (_controlSize) size[across] = inner[across];
        sizes.push_back(size);
        total += size[along];
    }
    // The count is unsigned, so it is raised to at least 1 before subtracting; an empty group
    // would otherwise wrap round to a huge number.
    total += _spacing * float(std::max<std::size_t>(members.size(), 1) - 1);
    // Spare room is shared equally: 300 inside with three children totalling 240 gives each 20
    // more. Children that need more than the room are not squeezed and run past the edge.
    if (_expand && !members.empty() && total < inner[along]) {
        const float extra = (inner[along] - total) / float(members.size());
        for (auto& size : sizes) size[along] += extra;
        total = inner[along];
    }
    const glm::vec2 fraction = AlignmentFraction();
    // Along the line the free room goes before the first child by the alignment; across it, each child alone.
    float cursor =
        _horizontal ? _padding.x + (inner.x - total) * fraction.x : -_padding.z - (inner.y - total) * (1 - fraction.y);
    // A row's cursor grows to the right, while a column's falls, as y points up. For a column with
    // 10 padding on top, 200 inside, 120 of children and middle alignment, it starts at -50.
    for (std::size_t i = 0; i < members.size(); ++i) {
        glm::vec2 upperLeft;
        if (_horizontal) {
            upperLeft = {cursor, -_padding.z - (inner.y - sizes[i].y) * (1 - fraction.y)};
            cursor += sizes[i].x + _spacing;
        } else {
            upperLeft = {_padding.x + (inner.x - sizes[i].x) * fraction.x, cursor};
            cursor -= sizes[i].y + _spacing;
        }
        PlaceChild(*members[i], upperLeft, sizes[i]);
    }
}

// Must measure members the way `Arrange` does, or a fitted group would not match its contents.
// Lengths add up along the line and the largest counts across it: a column of 30 and 50 with
// spacing 10 and padding 5 above and below wants 100.
glm::vec2 LinearLayout::Preferred(const RectTransform& rect) const {
    const auto members = Members(rect);
    const float innerWidth = rect.Size().x - _padding.x - _padding.y;
    glm::vec2 size(0.0f);
    const int along = _horizontal ? 0 : 1, across = 1 - along;
    for (RectTransform* child : members) {
        const glm::vec2 preferred = PreferredSize(*child, _horizontal ? child->Size().x : innerWidth);
        size[along] += preferred[along];
        size[across] = std::max(size[across], preferred[across]);
    }
    size[along] += _spacing * float(std::max<std::size_t>(members.size(), 1) - 1);
    return size + glm::vec2(_padding.x + _padding.y, _padding.z + _padding.w);
}

void GridLayout::Bind(Fields& fields) {
    LayoutGroup::Bind(fields);
    fields.Value("cellSize", _cellSize);
    fields.Value("cellSpacing", _cellSpacing);
    fields.Value("columns", _columns);
}

int GridLayout::Columns(const RectTransform& rect) const {
    if (_columns > 0) return _columns;
    const float inner = rect.Size().x - _padding.x - _padding.y;
    // N cells have only N - 1 gaps, so one gap is added to the width before dividing: 320 inside
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. At least one column is kept, since
    // callers divide by the answer.
    return std::max(1, int(std::floor((inner + _cellSpacing.x) / (_cellSize.x + _cellSpacing.x))));
}

void GridLayout::Arrange(RectTransform& rect) {
    const auto members = Members(rect);
    const int columns = Columns(rect);
    // Fills row by row: with 3 columns, member 4 lands in column 1 of row 1, counting from 0. Each
    // member gets exactly the cell size, whatever it would prefer.
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int column = int(i) % columns, row = int(i) / columns;
        const glm::vec2 upperLeft(_padding.x + float(column) * (_cellSize.x + _cellSpacing.x),
                                  -_padding.z - float(row) * (_cellSize.y + _cellSpacing.y));
        PlaceChild(*members[i], upperLeft, _cellSize);
    }
}

glm::vec2 GridLayout::Preferred(const RectTransform& rect) const {
    const auto count = int(Members(rect).size());
    const int columns = Columns(rect);
    // Rounds up so that a part-filled row counts: 7 members in 3 columns take 3 rows. With no
    // members this is 0, and only the padding remains.
    const int rows = (count + columns - 1) / columns;
    // A single row that is not full asks only for the cells it uses.
    const int shownColumns = std::min(count, columns);
    return {_padding.x + _padding.y + float(shownColumns) * _cellSize.x +
                float(std::max(shownColumns - 1, 0)) * _cellSpacing.x,
            _padding.z + _padding.w + float(rows) * _cellSize.y + float(std::max(rows - 1, 0)) * _cellSpacing.y};
}

void ContentSizeFitter::Bind(Fields& fields) {
    Component::Bind(fields);
    const std::initializer_list<std::pair<std::string_view, FitMode>> modes = {
        {"Unconstrained", FitMode::Unconstrained}, {"Preferred", FitMode::Preferred}};
    fields.Choice("horizontalFit", _horizontal, modes);
    fields.Choice("verticalFit", _vertical, modes);
}

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkDirty();
}

// Answers whether the size really changed, so a rectangle that already fits is left untouched. An
// unconstrained axis keeps its present size.
bool ContentSizeFitter::Fit(RectTransform& rect) const {
    if (!Enabled() || (_horizontal == FitMode::Unconstrained && _vertical == FitMode::Unconstrained)) return false;
    const glm::vec2 preferred = PreferredSize(rect, rect.Size().x);
    glm::vec2 size = rect.Size();
    if (_horizontal == FitMode::Preferred) size.x = preferred.x;
    if (_vertical == FitMode::Preferred) size.y = preferred.y;
    if (size == rect.Size()) return false;
    rect.SetSize(size);
    return true;
}

// For code that needs the new sizes at once. Marking comes first because a refresh places only
// what changed; the refresh then covers every changed canvas of the world, not just this
// rectangle's.
void RebuildNow(RectTransform& rect) {
    rect.MarkDirty();
    Interface::Of(rect.World()).Refresh();
}

}  // namespace Vorn::Engine
