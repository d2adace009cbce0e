/*
 * Checks the engine's text and picture widgets: tag parsing, labels that shrink to fit, nine-slice
 * margins, sliced and filled images, font lookup and sprite names. The parsing tests call free
 * functions on tables of input and expected output and need no app. The others build a box on the
 * canvas of the running app, attach a label or an image to it, and read back the measured size or
 * the quads it draws. Label tests that read the shrunken size render a picture after each text
 * change and before the reading.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_library.h"
#include "support/app_driver.h"
#include "support/ui_objects.h"

namespace Vorn::Testing {
namespace {

using Engine::GameObject;

// Turns the runs into one string, so that a table row can state text, size, colour and order
// together. Each channel is scaled to 255 and rounded by the added 0.5: a channel stored a hair
// under 63/255 would otherwise be cut to 62 and print as 3e, not 3f.
std::string Describe(const std::vector<Engine::RichRun>& runs) {
    std::string out;
    for (const auto& run : runs) {
        out += "[" + run.text;
        // A size or colour is printed only if the run carries its own, so "[x]" also asserts that
        // neither was set.
        if (run.size > 0) out += fmt::format(" size {}", run.size);
        if (run.ownColour)
            out += fmt::format(" #{:02x}{:02x}{:02x}", int(run.colour.r * 255 + 0.5f), int(run.colour.g * 255 + 0.5f),
                               int(run.colour.b * 255 + 0.5f));
        out += "]";
    }
    return out;
}

TEST(UiRichText, TagsColourAndSizeRunsAndAnythingElseShowsAsWritten) {
    // Nested tags keep the outer setting: "red" has both size 40 and its colour, and " big" after
    // it is back to size 40 alone. Tags that do not parse, such as a named colour, five hex digits
    // or a negative size, stay as text along with their closing tag. Entities are decoded once,
    // and only some of them: &amp;lt; becomes &lt; and goes no further, while &gt; stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"Production", "[Production]"},
        {"420 <color=#3f8f22>+140</color>", "[420 ][+140 #3f8f22]"},
        {"<size=40>Big <color=#ff0000>red</color> big</size> small",
         "[Big  size 40][red size 40 #ff0000][ big size 40][ small]"},
        {"a < b and <b>bold</b>", "[a < b and <b>bold</b>]"},
        {"<color=red>x</color>", "[<color=red>x</color>]"},
        {"<color=#12345>x", "[<color=#12345>x]"},
        {"<size=-3>x</size>", "[<size=-3>x</size>]"},
        {"<color=#00ff00>never closed", "[never closed #00ff00]"},
        {"&lt;color=#ff0000&gt; &amp;lt;", "[<color=#ff0000&gt; &lt;]"},
        {"</color>stray", "[</color>stray]"},
    };
    for (const auto& [text, runs] : cases) EXPECT_EQ(Describe(Engine::ParseRichText(text)), runs) << text;
}

class UiLabel : public AppTest {
protected:
    // Each call adds another box to the same canvas, so a test may hold several labels at once.
    Engine::Label& MakeLabel(glm::vec2 size) {
        GameObject& object = AddBox(app.Canvas(), "Label", {.size = size});
        return object.AddComponent<Engine::Label>();
    }
};

TEST_F(UiLabel, TextAPlayerTypedIsNeverReadAsTags) {
    Engine::Label& label = MakeLabel({600, 40});
    // The typed text has a complete tag pair, a lone ampersand and a tag that is cut off, so both
    // whole and broken markup must come through unchanged.
    const std::string typed = "<color=#ff0000>Boss</color> & <size=90>co";
    label.SetPlainText(typed);
    EXPECT_EQ(label.VisibleText(), typed);
    // Set inside a rich text, an escaped name still shows as typed while the tags around it work.
    label.SetText("<color=#ffd65a>" + Engine::Label::Escape(typed) + "</color> joined");
    EXPECT_EQ(label.VisibleText(), typed + " joined");
    const auto runs = Engine::ParseRichText(label.Text());
    // Exactly two runs, the coloured name and " joined". Had the name's own colour tag been read,
    // it would have split the name into more.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, typed);
}

TEST_F(UiLabel, LongTextShrinksToItsBoxButNotBelowTheMinimum) {
    Engine::Label& label = MakeLabel({160, 40});
    label.SetFontSize(30);
    label.SetWrap(false);
    label.SetText("Upgrade");
    label.SetShrinkToFit(true, 12);
    app.Picture();
    EXPECT_EQ(label.ShownSize(), 30);
    label.SetText("Upgrade the kitchen");
    app.Picture();
    EXPECT_LT(label.ShownSize(), 30);
    EXPECT_GE(label.ShownSize(), 12);
    // Scales the preferred width as one measured at size 30 down to the shown size. A width of 300
    // shown at size 16 would come to 160. The extra 12 allows for glyph widths that do not scale
    // evenly.
    EXPECT_LE(label.PreferredSize(160).x * label.ShownSize() / 30, 160 + 12);
    label.SetText("Upgrade the kitchen, the dining hall and every room of the castle");
    app.Picture();
    // The text is still too wide at 12, so the minimum wins over fitting the box.
    EXPECT_EQ(label.ShownSize(), 12);
}

TEST_F(UiLabel, AShrunkLabelTakesTheLargestWholeSizeThatFits) {
    Engine::Fonts& fonts = app.Ui().Text("");
    // Measures with the app's own fonts, independently of the label, so the fit is not judged by
    // the label's own figures.
    const auto widthAt = [&](std::string_view text, float size) { return fonts.Measure(text, {.size = size}).x; };
    for (const char* text : {"Upgrade the kitchen", "Collect 1,250 gold", "Train three knights in the barracks"}) {
        Engine::Label& label = MakeLabel({200, 60});
        label.SetFontSize(32);
        label.SetWrap(false);
        label.SetShrinkToFit(true, 10);
        label.SetText(text);
        app.Picture();
        const float shown = label.ShownSize();
        // Stops the test if the text was not shrunk, because a label still at 32 says nothing
        // about the search for a size.
        ASSERT_LT(shown, 32) << text;
        EXPECT_LE(widthAt(text, shown), 200) << text;
        // Together with the check above this pins the size down: if 21 is shown, the text must fit
        // 200 at 21 and overflow it at 22.
        EXPECT_GT(widthAt(text, shown + 1), 200) << text << " fits a size larger";
    }
}

TEST(UiSprites, SliceMarginsAreReadAsTheArtStatesThem) {
    // left, bottom, right, top
    const std::pair<const char*, glm::vec4> cases[] = {
        {"<!-- Wooden board. Nine-slice margins: 40 on every side. The title -->", {40, 40, 40, 40}},
        {"<!-- Button, green.\n Nine-slice margins: 20 left and right, 24 top, 20 bottom. -->", {20, 20, 20, 24}},
        {"<!-- Nine-slice margins: 16 left, 28 top, 36 right and bottom (the tick stays in the corner). -->",
         {16, 36, 36, 28}},
        {"<!-- Ribbon. Three-slice: 56 fixed on the left and on the right (the folded tails), the middle -->",
         {56, 0, 56, 0}},
        {"<!-- Track. Nine-slice margins: 8 top and bottom, 0 at the sides (stretch in height). -->", {0, 8, 0, 8}},
        {"<!-- Close button, drawn whole; it is not stretched. -->", {0, 0, 0, 0}},
    };
    // One number may serve several sides: "36 right and bottom" fills the second and third places
    // of the vector. A note without margins gives four zeros.
    for (const auto& [text, border] : cases) EXPECT_EQ(Engine::ParseSliceMargins(text), border) << text;
}

class UiImages : public AppTest {
protected:
    // Refresh runs after the caller's changes and before Draw, so that the quads follow a size set
    // just before. Each call starts from an empty list, so quads of earlier calls are never
    // counted.
    std::vector<Engine::Quad> Draw(Engine::UiImage& image) {
        std::vector<Engine::Quad> quads;
        Engine::DrawContext context{app.Ui(), quads};
        app.Ui().Refresh();
        image.Draw(context);
        return quads;
    }
};

TEST_F(UiImages, ASlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    GameObject& object = AddBox(app.Canvas(), "Button", {.size = {300, 80}});
    auto& image = object.AddComponent<Engine::UiImage>();
    image.SetSprite("button_green");  // 96 x 56, margins 20 left and right, 24 top, 20 bottom
    image.SetKind(Engine::ImageKind::Sliced);
    const auto quads = Draw(image);
    // The pieces come row by row from the lower left, which is why index 4 is the middle and 8 the
    // upper right corner.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].size, glm::vec2(20, 20));   // lower left corner
    // 300 - 20 - 20 = 260 across and 80 - 24 - 20 = 36 up.
    EXPECT_EQ(quads[4].size, glm::vec2(260, 36));  // the middle
    EXPECT_EQ(quads[8].size, glm::vec2(20, 24));   // upper right corner
    // The lower left corner shows the lower left of the picture: v grows downwards in a texture.
    const auto whole = app.Ui().Sprites().Find("button_green")->region;
    EXPECT_FLOAT_EQ(quads[0].region.uvMin.x, whole.uvMin.x);
    EXPECT_FLOAT_EQ(quads[0].region.uvMax.y, whole.uvMax.y);
    EXPECT_NEAR(quads[0].region.uvMin.y, whole.uvMax.y - (whole.uvMax.y - whole.uvMin.y) * 20 / 56, 1e-6);

    // Narrower than its two corners, the corners shrink alike and nothing turns inside out.
    RectOf(object).SetSizeDelta({30, 80});
    // At width 30 the two corners need 40, so each shrinks to 20 * 30 / 40 = 15. They then use up
    // the whole width, and a middle column of zero width must not be drawn at all.
    for (const auto& quad : Draw(image)) EXPECT_GT(quad.size.x, 0);
    EXPECT_EQ(Draw(image)[0].size.x, 15);
}

TEST_F(UiImages, AFilledImageShowsItsAmountOfThePictureUncut) {
    GameObject& object = AddBox(app.Canvas(), "Bar", {.size = {200, 40}});
    auto& image = object.AddComponent<Engine::UiImage>();
    image.SetSprite("progress_fill_green");
    image.SetKind(Engine::ImageKind::Filled);
    const auto whole = app.Ui().Sprites().Find("progress_fill_green")->region;
    struct Case {
        Engine::FillMethod method;
        float amount;
        glm::vec2 size;
    };
    const Case cases[] = {
        {Engine::FillMethod::Horizontal, 0.25f, {50, 40}},
        {Engine::FillMethod::Vertical, 0.5f, {200, 20}},
        {Engine::FillMethod::Horizontal, 1.5f, {200, 40}},
    };
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillAmount(c.amount);
        const auto quads = Draw(image);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].size, c.size) << c.amount;
        // The share of the picture shown on each axis. Their product is the filled part: 0.25
        // across and 1 up gives 0.25. An amount of 1.5 counts as 1.
        const glm::vec2 shown = (quads[0].region.uvMax - quads[0].region.uvMin) / (whole.uvMax - whole.uvMin);
        EXPECT_NEAR(shown.x * shown.y, std::min(c.amount, 1.0f), 1e-5) << c.amount;
    }
    // Filled from the bottom, the bar shows the lower part of the picture, whose v is the larger.
    image.SetFillMethod(Engine::FillMethod::Vertical);
    image.SetFillAmount(0.5f);
    EXPECT_FLOAT_EQ(Draw(image)[0].region.uvMax.y, whole.uvMax.y);
    image.SetFillAmount(0.0f);
    // An amount of zero gives no quad at all, not one of zero size.
    EXPECT_TRUE(Draw(image).empty());
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

TEST_F(UiLabel, ALabelUsesTheFontsItNames) {
    Engine::Fonts wide({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
    app.Ui().AddFonts("Chinese", wide);
    Engine::Label& label = MakeLabel({600, 60});
    label.SetWrap(false);
    label.SetText("Kitchen");
    const glm::vec2 standard = label.PreferredSize(600);
    label.SetFont("Chinese");
    // Without this check, two fonts of equal width would let the test pass even if the name were
    // ignored.
    EXPECT_NE(label.PreferredSize(600), standard);
    // The test sets no font size, so 24 is the size a label starts with.
    EXPECT_EQ(label.PreferredSize(600), wide.Measure("Kitchen", {.size = 24}));
    // A name that was never added falls back on the standard fonts.
    label.SetFont("Quicksand-Bold");
    EXPECT_EQ(label.PreferredSize(600), standard);
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

TEST_F(UiImages, ASpriteNameNeverLeadsOutOfTheArtFolder) {
    Engine::SpriteLibrary& sprites = app.Ui().Sprites();
    EXPECT_TRUE(sprites.Exists("icon_gold"));
    // A real picture one folder up, named through the art folder, is still not a sprite.
    for (const char* name : {"../art/icon_gold", "/etc/passwd", "icon_gold/..", "", "icon gold"}) {
        EXPECT_FALSE(sprites.Exists(name)) << name;
        // The expected error is announced before Find, which logs it. Exists has already turned
        // the same name down with no such announcement.
        app.ExpectLogError("is not the name of a sprite");
        EXPECT_EQ(sprites.Find(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

TEST_F(UiImages, ARadialFillSweepsClockwiseFromTheTop) {
    GameObject& object = AddBox(app.Canvas(), "Cooldown", {.size = {64, 64}});
    auto& image = object.AddComponent<Engine::UiImage>();
    image.SetSprite("icon_speedup");
    image.SetKind(Engine::ImageKind::Filled);
    image.SetFillMethod(Engine::FillMethod::Radial);
    // The rectangle is 64 x 64 about the screen's centre; its own space has the centre at 0, 0.
    auto covered = [&](glm::vec2 point) {
        for (const auto& quad : Draw(image)) {
            // The last column of the quad's matrix is its translation, here the lower left corner
            // on the screen. Taking off the centre at 640, 360 brings it into the points' space.
            // Only position and size are used, so the quads must be unrotated.
            const glm::vec2 low(quad.world[3]);
            const glm::vec2 local = low - glm::vec2(640, 360);
            if (point.x >= local.x && point.x <= local.x + quad.size.x && point.y >= local.y &&
                point.y <= local.y + quad.size.y) {
                return true;
            }
        }
        return false;
    };
    // The amount is a share of the full turn. At 0.125 the sweep ends 45 degrees past the top: 10,
    // 28 lies at about 20 degrees and is covered, 28, 10 at about 70 is not. At 0.95 it ends at
    // 342, so -2, 30 at about 356 stays bare.
    const std::pair<float, std::vector<std::pair<glm::vec2, bool>>> cases[] = {
        {0.125f, {{{10, 28}, true}, {{28, 10}, false}, {{-10, 28}, false}}},
        {0.25f, {{{28, 2}, true}, {{28, -2}, false}}},
        {0.5f, {{{28, -28}, true}, {{-2, -28}, false}}},
        {0.75f, {{{-28, -2}, true}, {{-28, 2}, false}}},
        {0.95f, {{{-28, 20}, true}, {{-2, 30}, false}}},
        {1.0f, {{{-2, 30}, true}}},
    };
    for (const auto& [amount, points] : cases) {
        image.SetFillAmount(amount);
        // The sum also catches overlapping quads, which the point checks cannot notice. At 0.125
        // it should be near 512.
        float area = 0;
        for (const auto& quad : Draw(image)) area += quad.size.x * quad.size.y;
        // One column of each half may be off by its width.
        EXPECT_NEAR(area, amount * 64 * 64, 2 * 64) << amount;
        for (const auto& [point, inside] : points)
            EXPECT_EQ(covered(point), inside) << amount << " at " << point.x << " " << point.y;
    }
}

}  // namespace
}  // namespace Vorn::Testing
