#pragma once
/// Text in a rectangle: aligned, wrapped, outlined and shrunk to fit, with `<color=#rrggbb>` and `<size=30>` tags.
///
/// `SetText` reads tags; "&lt;" and "&amp;" stand for "<" and "&" there. `SetPlainText` shows the text exactly as
/// given, tags and all: text that a player typed (names, chat, clan mottos) goes through it, or through `Escape`
/// when it is part of a larger rich text. Shaping is cached and done again only when the text, its style or its
/// rectangle changed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text.h"
#include "engine/ui/graphic.h"

namespace Vorn::Engine {

enum class VerticalAlignment { Top, Middle, Bottom };

/// A rich text taken apart into runs; `sizes` are relative to the label's own size where a tag gave none.
struct RichRun {
    std::string text;
    float size = 0.0f;  // 0: the label's size
    glm::vec4 colour{1.0f};
    bool ownColour = false;
};
std::vector<RichRun> ParseRichText(std::string_view text);

class Label : public Graphic {
public:
    void Bind(Fields& fields) override;

    const std::string& Text() const { return _text; }
    bool IsPlain() const { return _plain; }
    void SetText(std::string text);
    void SetPlainText(std::string text);
    /// The text made safe to place inside a rich text: it will show as it stands.
    static std::string Escape(std::string_view text);
    /// What the label shows without its tags, as a test reads it.
    std::string VisibleText() const;

    const std::string& Font() const { return _font; }
    void SetFont(std::string font);
    float FontSize() const { return _size; }
    void SetFontSize(float size);
    void SetAlignment(TextAlignment horizontal, VerticalAlignment vertical);
    TextAlignment Alignment() const { return _alignment; }
    VerticalAlignment VerticalAlign() const { return _vertical; }
    void SetWrap(bool wrap);
    void SetShrinkToFit(bool shrink, float minimumSize);
    void SetOutline(int pixels, const glm::vec4& colour);
    /// The size the text was laid out at, after shrinking.
    float ShownSize() const { return _shownSize; }
    /// How much room the text took when it was last laid out, in the rectangle's units; the text may run past the
    /// rectangle when it cannot wrap or shrink enough.
    glm::vec2 TextSize() const { return _layout.size; }
    /// How often the text was shaped, for the tests that hold an unchanged screen to doing no work.
    int ShapeCount() const { return _shapes; }

    void Draw(DrawContext& context) override;
    glm::vec2 PreferredSize(float width) const override;

private:
    TextStyle Style(float size, float width) const;
    std::vector<TextSpan> Spans(float scale, std::vector<RichRun>& runs) const;
    void Reshape(Fonts& fonts);
    void Changed() { _dirty = true; }
    void TextChanged();

    std::string _text;
    bool _plain = false;
    std::string _font;
    float _size = 24.0f;
    TextAlignment _alignment = TextAlignment::Left;
    VerticalAlignment _vertical = VerticalAlignment::Middle;
    bool _wrap = true;
    bool _shrink = false;
    float _minimumSize = 10.0f;
    int _outline = 0;
    glm::vec4 _outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float _lineSpacing = 1.0f;

    bool _dirty = true;
    glm::vec2 _shapedFor{-1.0f};
    glm::vec4 _shapedColour{-1.0f};
    float _shownSize = 0.0f;
    TextLayout _layout;
    int _shapes = 0;
};

}  // namespace Vorn::Engine
