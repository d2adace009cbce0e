/*
 * Turns a label's text into styled runs, shapes them to fit its rectangle and draws the cached
 * result. Setters store their value and mark the label dirty; nothing is shaped until `Draw` finds
 * the cache stale and calls `Reshape`. Both shaping and `PreferredSize` go through `Spans`, which
 * parses the tags or takes plain text whole, and `Style`, so measuring and drawing agree on sizes,
 * colours and wrapping. Positions are in the label's own space with y pointing up.
 */
#include "engine/ui/label.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"

namespace Vorn::Engine {
namespace {

// Takes "#rrggbb" or "#rrggbbaa". Each pair of digits fills one channel: in "#ff8000" the pairs
// start at 1, 3 and 5, and `i / 2` gives channels 0, 1 and 2 with values 1, 128/255 and 0. On
// failure `colour` may be partly written, so use it only when the answer is true.
bool ParseHexColour(std::string_view text, glm::vec4& colour) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    for (std::size_t i = 1; i < text.size(); i += 2) {
        unsigned value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char c = text[j];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            value = value * 16 + unsigned(digit);
        }
        colour[int(i / 2)] = float(value) / 255.0f;
    }
    // Six digits leave the fourth channel unwritten, so it is made opaque here.
    if (text.size() == 7) colour.a = 1.0f;
    return true;
}

// Accepts whole numbers of up to six digits. Zero is refused because a run's size of 0 already
// means the label's own size, so `<size=0>` shows as text.
bool ParseSize(std::string_view text, float& size) {
    if (text.empty() || text.size() > 6) return false;
    float value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + float(c - '0');
    }
    size = value;
    return value > 0;
}

// One pass, and what it writes is never read again: "&amp;lt;" becomes "&lt;" and not "<". That is
// what makes `Escape` reversible. Any other "&" is kept as it stands.
void Decode(std::string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 4) == "&lt;") {
            out += '<';
            i += 3;
        } else if (text.substr(i, 5) == "&amp;") {
            out += '&';
            i += 4;
        } else {
            out += text[i];
        }
    }
}

}  // namespace

// Walks the text with a stack of styles, where an opening tag pushes a changed copy of the top and
// a closing tag pops it. "a<size=30>b</size>c" gives three runs with sizes 0, 30 and 0. Empty text
// gives no runs.
std::vector<RichRun> ParseRichText(std::string_view text) {
    struct State {
        float size;
        glm::vec4 colour;
        bool ownColour;
    };
    std::vector<State> stack{{0.0f, glm::vec4(1.0f), false}};
    std::vector<float> sizes;
    std::vector<RichRun> runs;
    std::string pending;
    // Ends the current run in the style on top of the stack. It must run before the stack changes,
    // or the text gathered so far would take the next style.
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({pending, stack.back().size, stack.back().colour, stack.back().ownColour});
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // A "<" with no ">" after it falls through to the plain text below, so "a < b" shows
            // as written.
            const auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                State next = stack.back();
                bool known = true;
                glm::vec4 colour(1.0f);
                float size = 0;
                if (tag.starts_with("color=") && ParseHexColour(tag.substr(6), colour)) {
                    next.colour = colour;
                    next.ownColour = true;
                } else if (tag.starts_with("size=") && ParseSize(tag.substr(5), size)) {
                    next.size = size;
                } else if ((tag == "/color" || tag == "/size") && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                } else {
                    known = false;
                }
                if (known) {
                    flush();
                    stack.push_back(next);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Text up to the next tag, entities decoded; an unknown tag shows as it is written.
        std::size_t next = text.find('<', i + 1);
        // The search began one past `i`, so the loop moves forward even when `i` stands on a "<"
        // that opened no tag.
        if (next == std::string_view::npos) next = text.size();
        Decode(text.substr(i, next - i), pending);
        i = next;
    }
    flush();
    return runs;
}

// The text is stored raw and parsed only when it is measured, shaped or read, so `text` and
// `plain` do not depend on each other's order.
void Label::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields.Add("text", [this](const FieldInput& in) { _text = std::string(in.Text()); });
    fields.Value("plain", _plain);
    fields.Font("font", _font);
    fields.TextSize("fontSize", _size);
    fields.Choice("align", _alignment,
                  {{"Left", TextAlignment::Left}, {"Centre", TextAlignment::Centre}, {"Right", TextAlignment::Right}});
    fields.Choice("valign", _vertical,
                  {{"Top", VerticalAlignment::Top},
                   {"Middle", VerticalAlignment::Middle},
                   {"Bottom", VerticalAlignment::Bottom}});
    fields.Value("wrap", _wrap);
    fields.Value("shrinkToFit", _shrink);
    fields.Value("minimumSize", _minimumSize);
    fields.Value("outline", _outline);
    fields.Colour("outlineColor", _outlineColour);
    fields.Value("lineSpacing", _lineSpacing);
    // A label is read, not tapped, unless a template says otherwise.
    _raycastTarget = false;
    fields.Value("raycastTarget", _raycastTarget);
}

void Label::SetText(std::string text) {
    // The same characters still count as a change when the label was plain, since their tags are
    // now read.
    if (!_plain && text == _text) return;
    _text = std::move(text);
    _plain = false;
    TextChanged();
}
void Label::SetPlainText(std::string text) {
    if (_plain && text == _text) return;
    _text = std::move(text);
    _plain = true;
    TextChanged();
}

void Label::TextChanged() {
    Changed();
    // New text changes the label's preferred size, which only its own fitter or the layout group it is a member of
    // reads (and whatever sizes by that group reads it from there). Elsewhere the label shapes again when it is drawn
    // and nothing needs to move.
    const GameObject* parent = Object().Parent();
    if (GetComponent<ContentSizeFitter>() || (parent && parent->GetComponent<LayoutGroup>())) Rect().MarkDirty();
}

std::string Label::Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// Tags are dropped and entities decoded, while unknown tags stay in, just as they are drawn.
std::string Label::VisibleText() const {
    if (_plain) return _text;
    std::string out;
    for (const auto& run : ParseRichText(_text)) out += run.text;
    return out;
}

void Label::SetFont(std::string font) {
    if (font == _font) return;
    _font = std::move(font);
    Changed();
}

void Label::SetFontSize(float size) {
    if (size == _size) return;
    _size = size;
    Changed();
}
void Label::SetAlignment(TextAlignment horizontal, VerticalAlignment vertical) {
    _alignment = horizontal;
    _vertical = vertical;
    Changed();
}
void Label::SetWrap(bool wrap) {
    _wrap = wrap;
    Changed();
}
void Label::SetShrinkToFit(bool shrink, float minimumSize) {
    _shrink = shrink;
    _minimumSize = minimumSize;
    Changed();
}
void Label::SetOutline(int pixels, const glm::vec4& colour) {
    _outline = pixels;
    _outlineColour = colour;
    Changed();
}

TextStyle Label::Style(float size, float width) const {
    TextStyle style;
    style.size = size;
    style.colour = _colour;
    style.outline = _outline;
    style.outlineColour = _outlineColour;
    style.alignment = _alignment;
    style.maxWidth = _wrap ? width : 0.0f;
    style.lineSpacing = _lineSpacing;
    return style;
}

// Tagged sizes scale together with the label's own, so shrinking keeps their proportion: at scale
// 0.5, a 24 label with a 30 run gives 12 and 15. Sizes are rounded to whole pixels. The caller
// owns `runs`, so the strings the spans are made from last as long as the caller keeps them.
std::vector<TextSpan> Label::Spans(float scale, std::vector<RichRun>& runs) const {
    if (_plain)
        runs = {{_text, 0.0f, _colour, false}};
    else
        runs = ParseRichText(_text);
    std::vector<TextSpan> spans;
    for (const auto& run : runs) {
        const float size = (run.size > 0 ? run.size : _size) * scale;
        spans.push_back({run.text, std::round(size), run.ownColour ? run.colour : _colour});
    }
    return spans;
}

// Lays the text out at full size first and again only if it had to shrink. The box, colour and
// flag stored at the end are what `Draw` compares; without them it would shape every frame.
void Label::Reshape(Fonts& fonts) {
    const glm::vec2 box = Rect().Size();
    std::vector<RichRun> runs;
    float scale = 1.0f;
    std::vector<TextSpan> spans = Spans(scale, runs);
    _layout = fonts.Layout(spans, Style(std::round(_size), box.x));
    const auto overflows = [&box](glm::vec2 size) { return size.x > box.x || size.y > box.y; };
    if (_shrink && overflows(_layout.size) && _size - 1.0f >= _minimumSize) {
        // Shrinking steps down a pixel at a time: sizes are whole pixels, and few labels need more than a few steps.
        // The sizes on the way are only measured, so that no glyph is drawn into the atlas at a size never shown.
        do {
            // Takes one pixel off the label's own size: from 24 the scale goes to 23/24, then
            // 22/24. The loop stops once the text fits or another step would pass the minimum, so
            // the text can still overflow at the end.
            scale = (_size * scale - 1.0f) / _size;
            spans = Spans(scale, runs);
        } while (overflows(fonts.Measure(spans, Style(std::round(_size * scale), box.x))) &&
                 _size * scale - 1.0f >= _minimumSize);
        _layout = fonts.Layout(spans, Style(std::round(_size * scale), box.x));
    }
    _shownSize = std::round(_size * scale);
    _shapedFor = box;
    _shapedColour = _colour;
    _dirty = false;
    ++_shapes;
}

void Label::Draw(DrawContext& context) {
    // The box and the inherited colour can change without going through this class's setters, so
    // they are compared here and not left to `_dirty`.
    if (_dirty || Rect().Size() != _shapedFor || _colour != _shapedColour) Reshape(context.ui.Text(_font));
    const UiRect area = Rect().Rect();
    // `x` and `y` are the lower left corner of the text block. With a box from -100 that is 200
    // wide and text 80 wide, centred text starts at -40 and right-aligned text at 20. Text wider
    // than the box gives negative room, so centred text runs over both edges equally.
    float x = area.min.x;
    if (_alignment == TextAlignment::Centre) x += (area.size.x - _layout.size.x) * 0.5f;
    if (_alignment == TextAlignment::Right) x += area.size.x - _layout.size.x;
    float y = area.min.y + (area.size.y - _layout.size.y) * 0.5f;
    if (_vertical == VerticalAlignment::Top) y = area.Max().y - _layout.size.y;
    if (_vertical == VerticalAlignment::Bottom) y = area.min.y;
    const std::size_t first = context.quads.size();
    // Whole units keep glyphs on the pixel grid of a screen canvas, where one unit is about a pixel.
    Fonts::AppendQuads(_layout,
                       Transform().LocalToWorld() * glm::translate(glm::mat4(1.0f), {std::round(x), std::round(y), 0}),
                       context.quads, context.layer, context.sortingLayer);
    // Starts at `first` because the list already holds quads of earlier graphics, which must not
    // be faded or cut by this label's context.
    for (std::size_t i = first; i < context.quads.size(); ++i) {
        context.quads[i].colour.a *= context.alpha;
        context.Cut(context.quads[i]);
    }
}

// Measures at the full font size, ignoring shrinking, and leaves the cached layout alone. `width`
// matters only when the label wraps. Throws when the world has no interface.
glm::vec2 Label::PreferredSize(float width) const {
    std::vector<RichRun> runs;
    const std::vector<TextSpan> spans = Spans(1.0f, runs);
    return Interface::Of(World()).Text(_font).Measure(spans, Style(std::round(_size), width));
}

}  // namespace Vorn::Engine
