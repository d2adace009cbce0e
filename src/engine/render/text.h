#pragma once
/// Text runs: measured, broken into lines, aligned and turned into quads of glyphs from an atlas. Glyphs come from a
/// list of font files, the first for every character it has and the next ones for the rest (Chinese in the standard
/// set). Lines break at spaces, between Chinese characters and at "\n". Positions are in the text's own space:
/// the origin at the lower left of its box, y up, one unit a pixel at size 1 of the world matrix.

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/quad.h"
#include "engine/render/texture_atlas.h"

namespace Vorn::Engine {

enum class TextAlignment { Left, Centre, Right };

struct TextStyle {
    /// The font's size in pixels.
    float size = 24.0f;
    glm::vec4 colour{1.0f};
    /// Pixels of outline around each glyph; 0 for none.
    int outline = 0;
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Left;
    /// Lines longer than this break; 0 never breaks but at "\n".
    float maxWidth = 0.0f;
    float lineSpacing = 1.0f;
};

/// A piece of a run with a size and colour of its own, as rich-text tags make them.
struct TextSpan {
    std::string_view text;
    float size = 24.0f;
    glm::vec4 colour{1.0f};
};

struct PlacedGlyph {
    TextureRegion region;
    glm::vec2 position;  // lower left of the glyph's picture
    glm::vec2 size;
    glm::vec4 colour;
};

struct TextLayout {
    /// Outlines come before the glyphs they surround, so drawn in order the fill lies on top.
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};
    int lineCount = 0;
    /// Each line's width, top line first.
    std::vector<float> lineWidths;
};

class Fonts {
public:
    /// The first file serves every character it has; the others fill in, in order. A file that cannot be opened logs
    /// one error that names it.
    explicit Fonts(std::vector<std::filesystem::path> files);
    /// Glyphs go into the given atlas, which must outlive the fonts: with the interface's pictures on the same page,
    /// labels and their panels draw in one call.
    Fonts(std::vector<std::filesystem::path> files, TextureAtlas& atlas);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// Quicksand for Latin and Vietnamese, WenQuanYi Micro Hei for Chinese.
    static std::vector<std::filesystem::path> StandardFiles();

    /// Lays a UTF-8 run out; what is not valid UTF-8 shows as a replacement character. Needs the GLES context, since
    /// new glyphs go into the atlas.
    TextLayout Layout(std::string_view utf8, const TextStyle& style);
    /// Spans laid out as one run: lines break across them and are as tall as their largest letter. The style gives
    /// the alignment, width, outline and spacing; its size serves empty lines.
    TextLayout Layout(std::span<const TextSpan> spans, const TextStyle& style);
    /// The size of the run's box, without drawing a glyph.
    glm::vec2 Measure(std::string_view utf8, const TextStyle& style);
    glm::vec2 Measure(std::span<const TextSpan> spans, const TextStyle& style);

    /// Draws a character's glyph at a size ahead of the text that shows it, its outline too when one is given, so
    /// that the text's first layout draws none. Needs the GLES context.
    void Prepare(char32_t character, int pixels, int outline = 0);
    /// Measures the kerning of two characters at a size ahead, as a text that sets them side by side would.
    void PreparePair(char32_t left, char32_t right, int pixels);
    /// Has the worker that draws glyphs ahead measure the kerning of each of `lefts` before each of `rights` at a
    /// size, once it has no glyph to draw: a text that first sets such a pair takes the worker's measure, the same as
    /// its own would be, and measures a pair still waiting for the worker itself. Pairs measured or asked for
    /// already, and pairs of letters from different fonts, which are not kerned, are passed over.
    void MeasurePairsAhead(std::u32string_view lefts, std::u32string_view rights, int pixels);
    /// Whether the worker is still to measure a pair that `MeasurePairsAhead` asked for.
    bool IsMeasuringAhead(char32_t left, char32_t right, int pixels);
    /// Has a worker thread of low priority draw these characters' glyphs at a size, their outlines too when one is
    /// given, in order. Nothing goes into the atlas there: a glyph drawn ahead waits, made, for `Prepare` or the text
    /// that first shows it to pack it, and is the picture that would have been drawn on the spot. Characters whose
    /// glyphs are drawn or asked for already are passed over.
    void DrawAhead(std::u32string_view characters, int pixels, int outline = 0);
    /// Whether the worker is still to draw the glyph, or its outline when one is given, that `DrawAhead` asked for.
    bool IsDrawingAhead(char32_t character, int pixels, int outline = 0);
    /// Whether the worker has drawn the glyph, and its outline when one is given, and they wait for their first use.
    bool IsDrawnAhead(char32_t character, int pixels, int outline = 0);

    /// The layout's glyphs as quads, placed by `world` (which maps the text's space; its origin is the box's lower
    /// left).
    static void AppendQuads(const TextLayout& layout, const glm::mat4& world, std::vector<Quad>& quads, int layer = 0,
                            int sortingLayer = 0);

    const TextureAtlas& Atlas() const { return *_atlas; }

private:
    struct Face;
    struct FontFile;
    struct Glyph;

    Fonts(std::vector<std::filesystem::path> files, TextureAtlas* shared);
    struct Line;
    struct Worker;
    struct Letter {
        char32_t character;
        int pixels;
        glm::vec4 colour;
    };

    Face* FaceFor(int file, int pixels, int outline);
    Face* PrimaryFace(int pixels);
    const Glyph& GlyphFor(char32_t character, int pixels, int outline, bool withPicture);
    int FileFor(char32_t character, int pixels);
    static std::vector<Letter> Spell(std::span<const TextSpan> spans);
    /// The letter's advance, with the kerning of the pair it ends unless it begins the line.
    float Advance(const std::vector<Letter>& text, std::size_t index, std::size_t lineBegin);
    int Kerning(int file, int pixels, char32_t left, char32_t right);
    int ShapedWidth(int file, int pixels, const Face& face, char32_t letter);
    std::vector<Line> BreakLines(const std::vector<Letter>& text, float maxWidth);
    TextLayout Arrange(const std::vector<Letter>& text, const TextStyle& style, bool withGlyphs);

    std::vector<std::filesystem::path> _files;
    std::vector<bool> _unreadable;
    /// Each file's bytes, mapped when a face of it is first opened. The faces read them, so they outlive the faces.
    std::vector<std::unique_ptr<FontFile>> _mapped;
    std::map<std::tuple<int, int, int>, std::unique_ptr<Face>> _faces;
    std::map<std::tuple<char32_t, int, int>, std::unique_ptr<Glyph>> _glyphs;
    std::map<std::tuple<int, int, char32_t, char32_t>, int> _kerning;
    std::map<std::tuple<int, int, char32_t>, int> _shapedWidths;
    std::unique_ptr<TextureAtlas> _ownAtlas;
    TextureAtlas* _atlas;
    /// Reads the mapped files, so it goes before them.
    std::unique_ptr<Worker> _worker;
};

}  // namespace Vorn::Engine
