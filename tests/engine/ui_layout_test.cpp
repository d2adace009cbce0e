/*
 * Checks where rectangles end up, in what order and colour they are drawn, and how little work an
 * unchanged interface does. Tests build boxes under a shared panel, have the interface lay them
 * out with Refresh or RebuildNow or by running frames, and then compare corners, hits, quads or
 * rendered pixels with numbers worked out by hand. A change to a widget shows in its corners only
 * after such a layout pass, so the order of change, layout and check matters throughout.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite_library.h"
#include "support/app_driver.h"
#include "support/ui_objects.h"

namespace Vorn::Testing {
namespace {

using Engine::GameObject;

class UiLayout : public AppTest {
protected:
    // A 400 x 200 panel in the middle of the 1280 x 720 screen: its lower left is at 440, 260.
    GameObject& Panel() {
        // Made on first use and kept, so every later call in the same test returns the same panel.
        // A test that needs no panel never gets one.
        if (!panel) panel = &AddBox(app.Canvas(), "Panel", {.size = {400, 200}});
        return *panel;
    }
    // Returns the lower left and the upper right corner, without depth. On a screen canvas these
    // are pixels, even where the canvas is scaled.
    static std::pair<glm::vec2, glm::vec2> Corners(GameObject& object) {
        const auto [low, high] = RectOf(object).WorldCorners();
        return {glm::vec2(low), glm::vec2(high)};
    }
    GameObject* panel = nullptr;
};

TEST_F(UiLayout, AnchorsPivotAndOffsetsPlaceARectangleInItsParent) {
    struct Case {
        const char* what;
        Placement at;
        glm::vec2 low, high;
    };
    // The panel spans 440, 260 to 840, 460. Size is added to the span between the anchors: with
    // both anchors equal it is the size itself, and stretched, -20 and -40 leave 380 x 160.
    // Position moves the pivot from the anchor: in the corner case the pivot stands at 840 - 10,
    // 460 - 10, and 64 less each way gives 766, 386.
    const Case cases[] = {
        {"centred", {.size = {100, 50}}, {590, 335}, {690, 385}},
        {"stretched with a margin",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -40}},
         {450, 280},
         {830, 440}},
        {"in the upper right corner",
         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}, .size = {64, 64}},
         {766, 386},
         {830, 450}},
        {"along the bottom",
         {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 8}, .size = {0, 30}},
         {440, 268},
         {840, 298}},
        {"half the width from the left",
         {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .pivot = {0, 0.5f}, .size = {0, 0}},
         {440, 260},
         {640, 460}},
    };
    for (const Case& c : cases) {
        // The boxes gather in one panel without disturbing each other, since it has no layout.
        // Each is named after its case, which is how the stretched one is found again below.
        GameObject& box = AddBox(Panel(), c.what, c.at);
        app.Ui().Refresh();
        const auto [low, high] = Corners(box);
        EXPECT_EQ(low, c.low) << c.what;
        EXPECT_EQ(high, c.high) << c.what;
    }
    // A stretched rectangle follows its parent.
    RectOf(Panel()).SetSizeDelta({600, 200});
    app.Ui().Refresh();
    EXPECT_EQ(Corners(*Panel().Find("stretched with a margin")),
              std::make_pair(glm::vec2(350, 280), glm::vec2(930, 440)));
}

TEST_F(UiLayout, AColumnStacksItsActiveChildrenAndAFitterSizesIt) {
    // Anchored along the panel's top edge with its pivot there too, so the column grows downwards
    // from y = 460 as the fitter changes its height.
    GameObject& column =
        AddBox(Panel(), "Column", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
    auto& layout = column.AddComponent<Engine::VerticalLayout>();
    layout.SetSpacing(10);
    column.AddComponent<Engine::ContentSizeFitter>().SetFit(Engine::FitMode::Unconstrained, Engine::FitMode::Preferred);
    const float heights[] = {40, 60, 30};
    for (int i = 0; i < 3; ++i) {
        GameObject& row = AddBox(column, "Row" + std::to_string(i));
        // The -1 states no wish for a width; the rows come out as wide as the column.
        row.AddComponent<Engine::LayoutElement>().SetPreferred({-1, heights[i]});
    }
    // An inactive row gives up its spacing as well as its height, so one gap is left, not two.
    column.Child(1).SetActive(false);
    Engine::RebuildNow(RectOf(column));
    EXPECT_EQ(RectOf(column).Size(), glm::vec2(400, 40 + 10 + 30));
    // From the top at 460, the first row takes 40 and ends at 420. After the gap of 10 the last
    // row runs from 410 down to 380.
    EXPECT_EQ(Corners(column.Child(0)), std::make_pair(glm::vec2(440, 420), glm::vec2(840, 460)));
    EXPECT_EQ(Corners(column.Child(2)), std::make_pair(glm::vec2(440, 380), glm::vec2(840, 410)));

    // Showing the middle row again makes room for it at once.
    column.Child(1).SetActive(true);
    Engine::RebuildNow(RectOf(column));
    EXPECT_EQ(RectOf(column).Size().y, 40 + 60 + 30 + 20);
    // With the middle row back, the last row's upper edge drops from 410 to 340.
    EXPECT_EQ(Corners(column.Child(2)).second.y, 460 - 40 - 10 - 60 - 10);
}

TEST_F(UiLayout, AGridFillsRowsFromTheUpperLeftAsTheWidthAllows) {
    GameObject& grid = AddBox(Panel(), "Grid", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    grid.AddComponent<Engine::GridLayout>();
    for (int i = 0; i < 5; ++i) AddBox(grid, "Cell" + std::to_string(i));
    app.Ui().Refresh();
    // 400 wide holds four cells of 100 a row; the fifth starts the second row.
    EXPECT_EQ(Corners(grid.Child(3)).first, glm::vec2(740, 360));
    EXPECT_EQ(Corners(grid.Child(4)).first, glm::vec2(440, 260));
}

TEST_F(UiLayout, AnUnchangedInterfaceLaysOutAndShapesNothing) {
    GameObject& text = AddBox(Panel(), "Text", {.size = {300, 60}});
    auto& label = text.AddComponent<Engine::Label>();
    label.SetText("Room capacity");
    app.Picture();
    // Taken after the first picture, because drawing is what shapes the text. The checks below
    // count from here.
    const int shaped = label.ShapeCount();
    app.RunFor(std::chrono::seconds(2));
    // Refresh returns how much it had to lay out; zero means that two seconds of frames left
    // nothing to do.
    EXPECT_EQ(app.Ui().Refresh(), 0);
    app.Picture();
    EXPECT_EQ(label.ShapeCount(), shaped);

    // New text in a label that no layout sizes moves nothing; it is shaped again when drawn.
    label.SetText("Room capacity 900");
    EXPECT_EQ(app.Ui().Refresh(), 0);
    app.Picture();
    app.Picture();
    // Two pictures but one more shaping: the second picture reuses the result of the first.
    EXPECT_EQ(label.ShapeCount(), shaped + 1);
    // A rectangle that changes size shapes its text again, since the lines may break elsewhere.
    RectOf(text).SetSizeDelta({120, 60});
    app.Picture();
    EXPECT_EQ(label.ShapeCount(), shaped + 2);
}

TEST_F(UiLayout, SiblingOrderIsDrawingOrderUnlessAWidgetTakesItsOwnSortingOrder) {
    GameObject& back = AddBox(Panel(), "Back");
    back.AddComponent<Engine::UiImage>();
    GameObject& front = AddBox(Panel(), "Front");
    front.AddComponent<Engine::UiImage>();
    // Names the objects under the middle of the screen, front to back. The boxes are all centred
    // there, so each list shows the whole stacking order.
    auto names = [&] {
        const auto hits = app.Ui().HitsAt({640, 360});
        std::vector<std::string> order;
        for (const auto& hit : hits) order.push_back(hit.object->Name());
        return order;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Front", "Back"}));
    RectOf(back).SetSortingOrder(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Front"}));
    const auto& entries = Panel().GetComponentInParent<Engine::Canvas>()->Entries();
    // Entries run in drawing order, the reverse of the hits: the last one is drawn last and ends
    // up on top.
    EXPECT_EQ(&entries.back().graphic->Object(), &back);
    RectOf(back).ClearSortingOrder();
    EXPECT_EQ(names(), (std::vector<std::string>{"Front", "Back"}));

    // A canvas drawn above this one covers both, unless a widget takes an order above that canvas's own.
    GameObject& over = app.World().ActiveScene().CreateObject("Over");
    over.AddComponent<Engine::RectTransform>();
    over.AddComponent<Engine::Canvas>().SetSortingOrder(500);
    over.SetLayer(Engine::Canvas::InterfaceLayer);
    AddBox(over, "Shade", {.size = {1280, 720}}).AddComponent<Engine::UiImage>();
    EXPECT_EQ(names(), (std::vector<std::string>{"Shade", "Front", "Back"}));
    // 608 is above the other canvas's 500, so Back comes out over Shade while Front stays beneath
    // it. The order of 1 set next lifts Back over Front but not over Shade.
    RectOf(back).SetSortingOrder(608);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Shade", "Front"}));
    RectOf(back).SetSortingOrder(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Shade", "Back", "Front"}));
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

// An image keeps the sprite it found from frame to frame; a new name, or its picture given back by a scene that went,
// has it look again.
TEST_F(UiLayout, AnImageFollowsItsSpriteThroughANewNameAndAPictureGivenBack) {
    Engine::SpriteLibrary& sprites = app.Ui().Sprites();
    auto& image = AddBox(Panel(), "Picture", {.size = {100, 50}}).AddComponent<Engine::UiImage>();
    // Gathers the screen's quads and returns the region of the one image. With no quad or more
    // than one it returns an empty region, which then fails the comparison. Gathering is also what
    // makes the image look for its sprite.
    const auto shown = [&] {
        std::vector<Engine::Quad> quads;
        app.Ui().AppendQuads(quads);
        return quads.size() == 1 ? quads[0].region : Engine::TextureRegion{};
    };
    const auto same = [](const Engine::TextureRegion& a, const Engine::TextureRegion& b) {
        return a.texture == b.texture && a.uvMin == b.uvMin && a.uvMax == b.uvMax;
    };
    // The first name comes round again, so an image that held on to an earlier find would be
    // caught both on leaving it and on returning to it.
    for (const char* name : {"button_green", "button_grey", "button_green"}) {
        image.SetSprite(name);
        EXPECT_TRUE(same(shown(), sprites.Find(name)->region)) << name;
    }

    sprites.SetApart({"bg_home_sky"});
    image.SetSprite("bg_home_sky");
    // Called for its effect alone: the picture has to be loaded before it can be released.
    shown();
    // These two are ASSERTs because the rest proves nothing unless the picture has really gone.
    ASSERT_EQ(sprites.Release({"bg_home_sky"}), 1);
    ASSERT_FALSE(sprites.IsLoaded("bg_home_sky"));
    // The sprite's name has not changed since, so the image must notice by itself that the region
    // it kept is no longer good.
    const Engine::TextureRegion again = shown();
    EXPECT_TRUE(sprites.IsLoaded("bg_home_sky")) << "shown again, the picture is loaded again";
    EXPECT_TRUE(same(again, sprites.Find("bg_home_sky")->region));
}

TEST_F(UiLayout, GroupsFadeTheirSubtreeAndMasksClipItInPixels) {
    GameObject& outer = AddBox(Panel(), "Outer", {.size = {200, 100}});
    outer.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    outer.AddComponent<Engine::RectMask>();
    GameObject& inner = AddBox(outer, "Inner", {.size = {400, 400}});
    inner.AddComponent<Engine::UiImage>().SetColour({1, 1, 1, 0.8f});
    GameObject& fresh = AddBox(outer, "Fresh");
    auto& freshGroup = fresh.AddComponent<Engine::CanvasGroup>();
    fresh.AddComponent<Engine::UiImage>();

    std::vector<Engine::Quad> quads;
    app.Ui().AppendQuads(quads);
    ASSERT_EQ(quads.size(), 2u);
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4. Fresh has an opaque image and
    // a group still at full alpha, so it keeps the 0.5 of Outer.
    EXPECT_FLOAT_EQ(quads[0].colour.a, 0.4f);
    // Left, bottom, width and height in pixels: Outer is 200 x 100 about 640, 360, so it starts at
    // 540, 310.
    EXPECT_EQ(quads[0].clip, glm::ivec4(540, 310, 200, 100));
    EXPECT_FLOAT_EQ(quads[1].colour.a, 0.5f);
    // A hit outside the mask misses the image that spills past it.
    EXPECT_TRUE(app.Ui().HitsAt({560, 420}).empty());
    // At y = 380 the point is under the mask's top edge of 410, whereas 420 was above it. Inner,
    // 400 x 400, covers both points.
    EXPECT_EQ(app.Ui().HitsAt({560, 380}).size(), 1u);

    freshGroup.SetAlpha(0.25f);
    // A group added to a screen already shown counts at once.
    inner.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    // AppendQuads adds to what is there, so the old quads must go first or the checks would read
    // them again.
    quads.clear();
    app.Ui().AppendQuads(quads);
    // Nested groups multiply: 0.5 * 0.5 * 0.8 = 0.2 for Inner, and 0.5 * 0.25 = 0.125 for Fresh.
    EXPECT_FLOAT_EQ(quads[0].colour.a, 0.2f);
    EXPECT_FLOAT_EQ(quads[1].colour.a, 0.125f);
}

TEST_F(UiLayout, AMaskOnAWorldCanvasCutsItsSubtreeWhereverTheCanvasStands) {
    Engine::Camera camera;
    camera.position = {0, 0, -10};
    app.SetWorldCamera(camera);
    // A sign of 400 x 200 units at a hundredth of a unit each, turned away from the camera. Its window of 200 x 100
    // masks a red sheet twice the sign's width; a green badge beside the window is not under the mask.
    GameObject& sign = app.World().ActiveScene().CreateObject("Sign");
    sign.SetLayer(0);
    sign.AddComponent<Engine::RectTransform>().SetSizeDelta({400, 200});
    sign.AddComponent<Engine::Canvas>().SetSpace(Engine::CanvasSpace::World);
    sign.Transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject& window = AddBox(sign, "Window", {.size = {200, 100}});
    window.AddComponent<Engine::RectMask>();
    auto& sheet = AddBox(window, "Sheet", {.size = {800, 400}}).AddComponent<Engine::UiImage>();
    sheet.SetColour({1, 0, 0, 1});
    auto& badge = AddBox(sign, "Badge", {.position = {150, 0}, .size = {80, 80}}).AddComponent<Engine::UiImage>();
    badge.SetColour({0, 1, 0, 1});

    enum class Shows { Sheet, Badge, Nothing };
    // A point in the sign's own units from its middle, and what should be seen there. The window
    // covers -100 to 100 by -50 to 50, and the badge 110 to 190 by -40 to 40. The sheet would
    // reach every one of these points if nothing cut it.
    struct Case {
        glm::vec2 onSign;
        Shows shows;
    };
    const Case cases[] = {
        {{0, 0}, Shows::Sheet},    {{90, 40}, Shows::Sheet},    {{-90, -40}, Shows::Sheet},
        {{0, 75}, Shows::Nothing}, {{-150, 0}, Shows::Nothing}, {{-300, 0}, Shows::Nothing},
        {{150, 0}, Shows::Badge},  {{125, 30}, Shows::Badge},   {{0, -80}, Shows::Nothing},
    };
    struct Stand {
        glm::vec3 position;
        glm::vec3 turn;
    };
    // The second stand moves and turns the sign without laying it out again: the mask must go with it.
    for (const Stand stand : {Stand{{0, 0, 2}, {0, 35, 0}}, Stand{{-2, 1, 4}, {20, -40, 10}}}) {
        sign.Transform().SetLocalPosition(stand.position);
        sign.Transform().SetLocalEulerAngles(stand.turn);
        app.RunFrames(1);
        const Engine::Image picture = app.Picture();
        // A corner of the picture that the sign does not reach; it stands for "nothing drawn" in
        // the comparisons.
        const glm::u8vec4 background = picture.At(2, 2);
        for (const Case& c : cases) {
            // Follows the point from the sign to the world and on to a pixel, so the same table
            // serves however the sign is turned.
            const glm::vec3 world = sign.Transform().TransformPoint({c.onSign, 0});
            const glm::vec2 pixel(camera.WorldToScreen(world, AppDriver::DefaultSurface));
            const glm::u8vec4 colour = picture.At(int(pixel.x), int(pixel.y));
            const glm::u8vec4 expected = c.shows == Shows::Sheet   ? glm::u8vec4(255, 0, 0, 255)
                                         : c.shows == Shows::Badge ? glm::u8vec4(0, 255, 0, 255)
                                                                   : background;
            EXPECT_EQ(colour, expected) << "at " << c.onSign.x << ", " << c.onSign.y;
            // What the mask cuts away takes no taps either.
            const auto hits = app.Ui().HitsAt(pixel);
            // Looks for the sheet alone, since at the badge's points the badge itself may rightly
            // be hit.
            const bool sheetHit =
                std::any_of(hits.begin(), hits.end(), [&](const auto& hit) { return hit.graphic == &sheet; });
            EXPECT_EQ(sheetHit, c.shows == Shows::Sheet) << "at " << c.onSign.x << ", " << c.onSign.y;
        }
    }
    // The picture saved is of the second stand, where the loop left the sign.
    EXPECT_FALSE(app.SaveShot("ui_world_mask").empty());

    // A window closed to nothing shows nothing of the sheet, rather than all of it.
    RectOf(window).SetSizeDelta({0, 100});
    app.RunFrames(1);
    const Engine::Image closed = app.Picture();
    // The middle of the sign is also the middle of the window, where the sheet showed before it
    // closed.
    const glm::vec2 middle(camera.WorldToScreen(sign.Transform().TransformPoint({0, 0, 0}), AppDriver::DefaultSurface));
    EXPECT_EQ(closed.At(int(middle.x), int(middle.y)), closed.At(2, 2));
    EXPECT_TRUE(app.Ui().HitsAt(middle).empty());
}

TEST_F(UiLayout, AnHourOfPlayRunsWithoutDrawingAFrame) {
    AddBox(Panel(), "Text").AddComponent<Engine::Label>().SetText("Waiting");
    // Clears whatever the set-up drew, so the count below belongs to the hour alone.
    app.Renderer().ResetStats();
    app.RunFor(std::chrono::hours(1));
    EXPECT_NEAR(app.World().Time().unscaledTime, 3600.0, 0.05);
    // Running frames advances the world without drawing; the pictures in other tests are drawn
    // because they ask for them.
    EXPECT_EQ(app.Renderer().Stats().drawCalls, 0);
    EXPECT_EQ(app.LabelText("Text"), "Waiting");
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

TEST_F(UiLayout, ALongerLabelInARowPushesItsNeighboursAlong) {
    GameObject& row = AddBox(Panel(), "Row", {.size = {0, 40}});
    row.AddComponent<Engine::HorizontalLayout>().SetSpacing(8);
    row.AddComponent<Engine::ContentSizeFitter>().SetFit(Engine::FitMode::Preferred, Engine::FitMode::Unconstrained);
    auto& amount = AddBox(row, "Amount").AddComponent<Engine::Label>();
    // Without wrapping, the label asks for the width of its whole text on one line, and that is
    // what pushes the icon.
    amount.SetWrap(false);
    amount.SetText("9");
    GameObject& icon = AddBox(row, "Icon", {.size = {32, 32}});
    // The icon has no graphic to ask for a size, so this element tells the row how much room to
    // give it.
    icon.AddComponent<Engine::LayoutElement>().SetPreferred({32, 32});
    app.Ui().Refresh();
    const float before = Corners(icon).first.x;
    amount.SetText("9,999,999");
    // Here a layout does size the label, so new text moves things as soon as the interface is
    // refreshed.
    app.Ui().Refresh();
    EXPECT_GT(Corners(icon).first.x, before + 20);
    // The row is exactly its contents: the label, one gap of 8 and the icon's 32.
    EXPECT_EQ(RectOf(row).Size().x, amount.PreferredSize(0).x + 8 + 32);
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

TEST_F(UiLayout, AProgressBarStretchesItsFillToItsShareAndHidesItAtNothing) {
    GameObject& bar = app.Show("widgets/progress_bar", &Panel());
    auto* progress = bar.GetComponent<Engine::ProgressBar>();
    GameObject& fill = *bar.Find("Fill");
    // The bar is 300 wide, so a quarter is 75 and a half is 150. A value of 1.5 is held to 1 and
    // fills the whole bar.
    const std::pair<float, float> cases[] = {{0.25f, 75}, {1.5f, 300}, {0.5f, 150}};
    for (const auto& [value, width] : cases) {
        progress->SetValue(value);
        app.Ui().Refresh();
        EXPECT_EQ(progress->Value(), std::min(value, 1.0f));
        EXPECT_EQ(RectOf(fill).Size().x, width) << value;
    }
    // At nothing a sliced fill would still show its two ends, so it hides.
    progress->SetValue(-1);
    // Values are held at the lower end too: -1 becomes 0.
    EXPECT_EQ(progress->Value(), 0);
    EXPECT_FALSE(fill.ActiveSelf());
    progress->SetValue(0.5f);
    // The fill comes back as soon as a value above zero is set, without a refresh.
    EXPECT_TRUE(fill.ActiveSelf());
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

TEST_F(UiLayout, AScreenCanvasScalesTheReferenceHeightToAnyScreen) {
    GameObject& bar =
        AddBox(app.Canvas(), "Bar", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 80}});
    app.Ui().Refresh();
    EXPECT_EQ(Corners(bar), std::make_pair(glm::vec2(0, 640), glm::vec2(1280, 720)));
    // A taller, wider screen: the bar keeps its share of the height and stretches across the width.
    app.Ui().SetSurface({2400, 1080});
    // The new surface alone is enough to call for a layout; nothing else was touched.
    EXPECT_EQ(app.Ui().Refresh(), 1);
    // The canvas scales by height: 1080 / 720 = 1.5, so the bar's 80 units become 120 pixels, from
    // 960 up to 1080.
    EXPECT_EQ(Corners(bar), std::make_pair(glm::vec2(0, 960), glm::vec2(2400, 1080)));
    // Size is in canvas units, not pixels: 2400 / 1.5 = 1600 across, while the height stays the 80
    // it was given.
    EXPECT_EQ(RectOf(bar).Size(), glm::vec2(1600, 80));
}

}  // namespace
}  // namespace Vorn::Testing
