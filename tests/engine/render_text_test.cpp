/*
 * Checks how text is measured, broken into lines, kerned, aligned and coloured, and that work done
 * ahead of time changes none of it. Glyphs and kerning can be prepared on the calling thread or
 * handed to a worker; Layout then uses what is there and does the rest itself. The tests of this
 * therefore lay out the same text with a prepared Fonts and with one left to work on the spot, and
 * compare the results. One window serves the whole suite: it opens before the first Fonts is made
 * and closes after the last is gone.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace Vorn::Engine {
namespace {

// Window and fonts are static, made once for all the tests here. A test that depends on which
// glyphs or pairs have already been made needs a Fonts of its own.
class Text : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = std::make_unique<Window>(WindowOptions{.width = 64, .height = 64, .hidden = true});
        fonts = std::make_unique<Fonts>(Fonts::StandardFiles());
    }
    // Static members would otherwise live until the program exits. The fonts go first, while the
    // window is still open.
    static void TearDownTestSuite() {
        fonts.reset();
        window.reset();
    }

    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<Fonts> fonts;
};

TEST_F(Text, LinesBreakAtSpacesBetweenChineseCharactersAndAtNewlines) {
    const TextStyle style{.size = 20.0f};
    const float word = fonts->Measure("castle", style).x;
    // The width of a space is what remains of two words and a space once both words are taken
    // away.
    const float space = fonts->Measure("castle castle", style).x - 2 * word;
    struct Case {
        const char* text;
        float maxWidth;
        int lines;
    };
    // A width of 0 sets no limit, so only the newline breaks a line there. The others leave one
    // pixel to spare over what should fit: two words of three make 2 lines, one word makes 3, and
    // six Chinese characters taken two at a time make 3.
    const Case cases[] = {
        {"castle castle castle", 0.0f, 1},
        {"castle castle castle", 2 * word + space + 1.0f, 2},
        {"castle castle castle", word + 1.0f, 3},
        {"castle\ncastle", 0.0f, 2},
        {"城堡城堡城堡", fonts->Measure("城堡", style).x + 1.0f, 3},
    };
    for (const Case& test : cases) {
        const TextStyle wrapped{.size = 20.0f, .maxWidth = test.maxWidth};
        const TextLayout layout = fonts->Layout(test.text, wrapped);
        EXPECT_EQ(layout.lineCount, test.lines) << test.text << " in " << test.maxWidth;
        for (float width : layout.lineWidths) {
            if (test.maxWidth > 0.0f) {
                // This also shows that the space at a break is not counted: with room for one word
                // and a pixel, "castle" followed by its space would be too wide.
                EXPECT_LE(width, test.maxWidth) << test.text;
            }
        }
    }
}

TEST_F(Text, KernedPairsSitCloserThanTheirLettersAlone) {
    const TextStyle style{.size = 40.0f};
    const float apart = fonts->Measure("A", style).x + fonts->Measure("V", style).x;
    // The full pixel of margin keeps a mere rounding difference from passing as kerning.
    EXPECT_LT(fonts->Measure("AV", style).x, apart - 1.0f);
    const TextLayout layout = fonts->Layout("AV", style);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // The glyphs themselves must have moved, not just the measured width: V starts less than the
    // whole advance of A after it.
    EXPECT_LT(layout.glyphs[1].position.x - layout.glyphs[0].position.x, fonts->Measure("A", style).x - 1.0f);
    // A line that breaks between the pair loses the kerning with it.
    const TextLayout broken = fonts->Layout("A\nV", style);
    EXPECT_EQ(broken.lineWidths[1], fonts->Measure("V", style).x);
}

TEST_F(Text, AWordLongerThanTheLineIsCutRatherThanLost) {
    const TextStyle style{.size = 20.0f, .maxWidth = 30.0f};
    const TextLayout layout = fonts->Layout("Aldermoor", style);
    EXPECT_GT(layout.lineCount, 1);
    // One glyph for each of the nine letters: nothing is dropped at the cuts and no hyphen is
    // added.
    EXPECT_EQ(layout.glyphs.size(), 9u);
}

TEST_F(Text, AlignmentMovesShortLinesWithinTheBox) {
    TextStyle style{.size = 20.0f, .maxWidth = 200.0f};
    // Changes the shared style and lays out anew on each call. Results are compared with the
    // left-aligned one, so the gap between the letter's origin and its ink cancels out.
    auto firstGlyphX = [&](TextAlignment alignment) {
        style.alignment = alignment;
        return fonts->Layout("Info", style).glyphs.front().position.x;
    };
    const float width = fonts->Measure("Info", TextStyle{.size = 20.0f}).x;
    const float left = firstGlyphX(TextAlignment::Left);
    // The free room is 200 less the width. If "Info" were 36 wide, centring would move it by 82
    // and right alignment by 164, give or take a pixel of rounding.
    EXPECT_NEAR(firstGlyphX(TextAlignment::Centre) - left, std::round((200.0f - width) / 2), 1.0f);
    EXPECT_NEAR(firstGlyphX(TextAlignment::Right) - left, 200.0f - width, 1.0f);
}

TEST_F(Text, GlyphsAndPairsMadeAheadLayOutAsTheyWouldHaveOnTheSpot) {
    const TextStyle style{.size = 31.0f, .outline = 3};
    const char* const text = "AVA Wave, To 城A";
    const std::u32string letters = U"AVWaveTo,城";
    Fonts ahead(Fonts::StandardFiles());
    // Size and outline must equal those of the style, 31 and 3, since a glyph is made for one size
    // and one outline. The space is not among the letters, so Layout deals with it by itself.
    for (const char32_t letter : letters) ahead.Prepare(letter, 31, 3);
    // Kerning depends on which letter comes first, so AV and VA are separate pairs: ten letters
    // make a hundred.
    for (const char32_t left : letters) {
        for (const char32_t right : letters) ahead.PreparePair(left, right, 31);
    }
    const TextLayout prepared = ahead.Layout(text, style);
    const TextLayout onTheSpot = fonts->Layout(text, style);
    EXPECT_EQ(prepared.size, onTheSpot.size);
    ASSERT_EQ(prepared.glyphs.size(), onTheSpot.glyphs.size());
    for (std::size_t at = 0; at < prepared.glyphs.size(); ++at) {
        EXPECT_EQ(prepared.glyphs[at].position, onTheSpot.glyphs[at].position) << at;
        EXPECT_EQ(prepared.glyphs[at].size, onTheSpot.glyphs[at].size) << at;
    }
}

// The worker draws with faces of its own; what it draws must be what the main thread would have drawn, so that text
// looks the same whichever of them drew its glyphs.
TEST_F(Text, GlyphsDrawnAheadByTheWorkerAreThoseDrawnOnTheSpot) {
    const TextStyle style{.size = 19.0f, .outline = 2};
    const char* const text = "Wg城";
    const std::u32string letters = U"Wg城";
    Fonts ahead(Fonts::StandardFiles());
    ahead.DrawAhead(letters, 19, 2);
    // True once the worker has finished every letter and none has been used yet.
    const auto drawn = [&] {
        return std::all_of(letters.begin(), letters.end(),
                           [&](char32_t letter) { return ahead.IsDrawnAhead(letter, 19, 2); });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!drawn() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // If a letter were still missing, Layout would have to draw it itself and the comparison would
    // no longer be about the worker.
    ASSERT_TRUE(drawn());
    // A finished glyph is no longer being drawn: waiting to be used and being worked on are
    // separate states.
    EXPECT_FALSE(ahead.IsDrawingAhead(U'W', 19, 2));
    // A Fonts of its own, never asked to draw ahead, so all its glyphs come from this thread.
    Fonts onTheSpot(Fonts::StandardFiles());
    const TextLayout fromTheWorker = ahead.Layout(text, style);
    const TextLayout fromTheSpot = onTheSpot.Layout(text, style);
    // Packed at their first use, they wait no more.
    for (const char32_t letter : letters) EXPECT_FALSE(ahead.IsDrawnAhead(letter, 19, 2));
    ASSERT_EQ(fromTheWorker.glyphs.size(), fromTheSpot.glyphs.size());
    for (std::size_t at = 0; at < fromTheWorker.glyphs.size(); ++at) {
        EXPECT_EQ(fromTheWorker.glyphs[at].position, fromTheSpot.glyphs[at].position) << at;
        EXPECT_EQ(fromTheWorker.glyphs[at].size, fromTheSpot.glyphs[at].size) << at;
    }
    // Drawn on the screen, pixel for pixel the same.
    const glm::ivec2 surface{64, 64};
    Renderer renderer;
    // Both layouts go through the same camera, position and surface, so any difference in the
    // pixels comes from the glyphs. Each picture is read back before the next one is drawn over
    // it.
    const auto draw = [&](const TextLayout& layout) {
        std::vector<Quad> quads;
        Fonts::AppendQuads(layout, glm::translate(glm::mat4(1.0f), {4.0f, 20.0f, 0.0f}), quads);
        Camera camera = Camera::Interface(surface);
        camera.clearColour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        renderer.Render(camera, quads, surface);
        return ReadPixels(nullptr, surface);
    };
    const Image worker = draw(fromTheWorker);
    const Image spot = draw(fromTheSpot);
    EXPECT_TRUE(std::any_of(spot.rgba.begin(), spot.rgba.end(), [](std::uint8_t value) { return value > 200; }));
    EXPECT_EQ(worker.rgba, spot.rgba);
}

// The worker measures kerning with a face of its own; a text that takes its measure must lay out as one that measured
// on the spot, whether the worker got to a pair or left it queued.
TEST_F(Text, PairsMeasuredAheadByTheWorkerLayOutAsThoseMeasuredOnTheSpot) {
    // The limit of 120 makes the text wrap, so a wrong measure could also show as a different line
    // break.
    const TextStyle style{.size = 27.0f, .maxWidth = 120.0f};
    const char* const text = "AVATAR Wave To yo, 城市 Away";
    const std::u32string letters = U"AVTRWaveoy,城市";
    // Quicksand kerns some of these pairs, so a measure that went wrong would move a letter.
    EXPECT_LT(fonts->Measure("AV", style).x, fonts->Measure("A", style).x + fonts->Measure("V", style).x);

    Fonts ahead(Fonts::StandardFiles());
    // The letters are given as left and as right side, which asks for all 169 ordered pairs of the
    // thirteen. Pairs with a space are left to Layout.
    ahead.MeasurePairsAhead(letters, letters, 27);
    // True while at least one pair is still queued or being measured, so the wait below ends when
    // the worker has nothing left of this request.
    const auto measuring = [&] {
        return std::any_of(letters.begin(), letters.end(), [&](char32_t left) {
            return std::any_of(letters.begin(), letters.end(),
                               [&](char32_t right) { return ahead.IsMeasuringAhead(left, right, 27); });
        });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (measuring() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(measuring());
    // Asked for while the worker may still be at them: taken from it, waited for or measured on the spot.
    Fonts hurried(Fonts::StandardFiles());
    hurried.MeasurePairsAhead(letters, letters, 27);

    const TextLayout onTheSpot = fonts->Layout(text, style);
    // The same checks hold for both: one had all its measures ready, the other was laid out right
    // after asking, at whatever point the worker had reached.
    for (Fonts* measured : {&ahead, &hurried}) {
        const TextLayout layout = measured->Layout(text, style);
        EXPECT_EQ(layout.size, onTheSpot.size);
        EXPECT_EQ(layout.lineWidths, onTheSpot.lineWidths);
        ASSERT_EQ(layout.glyphs.size(), onTheSpot.glyphs.size());
        for (std::size_t at = 0; at < layout.glyphs.size(); ++at) {
            EXPECT_EQ(layout.glyphs[at].position, onTheSpot.glyphs[at].position) << at;
        }
    }
}

TEST_F(Text, ChineseComesFromTheFallbackAndOutlinesLieUnderTheirGlyphs) {
    const TextStyle style{.size = 24.0f, .colour = {1, 1, 1, 1}, .outline = 2};
    const TextLayout layout = fonts->Layout("A城", style);
    // Each character gives two glyphs, and all outlines come before all letters: 0 and 1 are the
    // outlines of A and 城, 2 and 3 the characters themselves. Later quads cover earlier ones, so
    // no outline hides a neighbouring letter.
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[0].colour, style.outlineColour);
    EXPECT_EQ(layout.glyphs[2].colour, style.colour);
    // The outline adds its 2 pixels on each side, so its glyph is wider than the letter it
    // surrounds.
    EXPECT_GT(layout.glyphs[0].size.x, layout.glyphs[2].size.x);
    // Quicksand has no 城; a missing glyph would be a narrow box, where the fallback's is a full square.
    EXPECT_GT(layout.glyphs[3].size.x, 20.0f);
}

TEST_F(Text, SpansKeepTheirColoursBreakTogetherAndTheLargestSetsTheLineHeight) {
    const glm::vec4 red{1, 0, 0, 1}, white{1, 1, 1, 1};
    const TextSpan plain[] = {{"Cost ", 20.0f, white}, {"4800", 20.0f, red}};
    const TextSpan large[] = {{"Cost ", 20.0f, white}, {"4800", 40.0f, red}};
    const TextLayout small = fonts->Layout(plain, TextStyle{.size = 20.0f});
    const TextLayout big = fonts->Layout(large, TextStyle{.size = 20.0f});
    // Nine characters but eight glyphs, as the space draws nothing: 0 to 3 spell "Cost" and 4 to 7
    // the number.
    ASSERT_EQ(small.glyphs.size(), 8u);
    EXPECT_EQ(small.glyphs[3].colour, white);
    EXPECT_EQ(small.glyphs[4].colour, red);
    EXPECT_GT(big.size.y, small.size.y * 1.5f);
    // The small letters stand on the same baseline as the large ones, not at the top of the line.
    EXPECT_NEAR(big.glyphs[0].position.y, big.glyphs[4].position.y, 0.2f * 40.0f);

    const float width = fonts->Measure(plain, TextStyle{.size = 20.0f}).x;
    // Five pixels too few for one line, so the break falls at the space and the number moves down
    // whole, with no glyph lost.
    const TextLayout wrapped = fonts->Layout(plain, TextStyle{.size = 20.0f, .maxWidth = width - 5.0f});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(wrapped.glyphs.size(), 8u);
}

TEST_F(Text, BrokenUtf8StillLaysOutAndAMissingFontIsNamedOnce) {
    // More than two glyphs means the invalid bytes are shown as something rather than dropped or
    // ending the text.
    EXPECT_GT(fonts->Layout("ok\xff\xfe", TextStyle{}).glyphs.size(), 2u);

    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    });
    // Made after the listener is in place, so the error is heard whether it comes from the
    // construction or from the first layout.
    Fonts missing({"/nonexistent/Nothing.ttf"});
    EXPECT_EQ(missing.Layout("abc", TextStyle{}).glyphs.size(), 0u);
    // Laid out again only to show that the error is not repeated.
    missing.Layout("abc", TextStyle{});
    Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/Nothing.ttf"), std::string::npos);
}

}  // namespace
}  // namespace Vorn::Engine
