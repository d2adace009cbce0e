// The home screen in the real home scene, over the player's castle, as a player meets it.

#include <gtest/gtest.h>

#include "../castle/changed_account.h"
#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/publisher.h"
#include "app/scene_loader.h"
#include "app/server_config_manager.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/room_view_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "home_ui/dialogs/settings_dialog.h"
#include "home_ui/rules/home_screen_rules.h"
#include "home_ui/screen/home_ui_controller.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "home_ui/screen/room_docker_button_manager.h"
#include "kit/room_view.h"
#include "records/game_data.h"

namespace Vorn {
namespace {

class HomeScreen : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
        app.RunFrames(5);
    }
    HomeUIController& Screen() { return Scene<HomeUIController>(); }
    ResourceStock& Stock() { return game->Project().Resolve<ResourceManager>().Stock(); }
    std::string Shown(std::string_view counter) {
        return app.LabelText("HomeScreen/Top/Stock/" + std::string(counter) + "/Number");
    }
};

TEST_F(HomeScreen, TheCountersShowTheCastleAndTheSettingsOpen) {
    EXPECT_EQ(Shown("Gold"), std::to_string(Stock().ResourceAmount(ResourceType::Gold)));
    EXPECT_EQ(Shown("Diamond"), std::to_string(Stock().ResourceAmount(ResourceType::Diamond)));
    app.RunFor(std::chrono::seconds(2));
    app.SaveShot("home_screen");

    ASSERT_TRUE(app.Tap("HomeScreen/Right/Settings"));
    app.RunFor(std::chrono::milliseconds(500));
    auto* settings = game->Dialogs()->HasDialogByName(SettingsDialog::DialogName);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsShown());
}

TEST_F(HomeScreen, HoldingARoomDrainsTheMarkerOverFiftyFramesThenHidesTheScreenForTheEditor) {
    const glm::vec2 surface(Engine::Interface::Of(app.World()).Surface());
    // The top bar and the side panels are no place to start the editor.
    Screen().ShowCompilePatternImage({surface.x * 0.5f, surface.y * 0.9f});
    EXPECT_FALSE(app.IsShown("HomeScreen/EditMarker"));

    Screen().ShowCompilePatternImage(surface * 0.5f);
    EXPECT_TRUE(app.IsShown("HomeScreen/EditMarker"));
    app.RunFrames(HomeScreenRules::EditDrainFrames - 2);
    EXPECT_FALSE(Screen().IsEditMode.Value());
    app.RunFrames(3);
    EXPECT_TRUE(Screen().IsEditMode.Value());
    EXPECT_FALSE(app.IsShown("HomeScreen"));

    Screen().ExitEditMode();
    Screen().ShowOrConceal();
    app.RunFrames(1);
    EXPECT_FALSE(Screen().IsEditMode.Value());
    EXPECT_TRUE(app.IsShown("HomeScreen/Top"));
    EXPECT_FALSE(app.IsShown("HomeScreen/EditMarker"));

    // An interrupted press leaves the player in the castle.
    Screen().ShowCompilePatternImage(surface * 0.5f);
    app.RunFrames(10);
    Screen().StopDiminish();
    app.RunFrames(HomeScreenRules::EditDrainFrames);
    EXPECT_FALSE(Screen().IsEditMode.Value());
}

TEST_F(HomeScreen, GainsFromARoomFlyToTheirCounterAndEndWithTheirSource) {
    auto& dialogs = *game->Dialogs();
    auto* flight = dialogs.ShowDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    const auto& rooms = Scene<RoomViewManager>().GetAllRoomViews();
    ASSERT_FALSE(rooms.empty());
    auto& source = rooms.begin()->second->Object();
    const auto gold = Stock().ResourceAmount(ResourceType::Gold);

    flight->ResourceCollected(ResourceType::Gold, 100, source, true, false);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold),
              std::min(gold + 100, Stock().ResourceCapacity(ResourceType::Gold)));
    app.RunFrames(3);
    auto flying = [&] {
        int shown = 0;
        for (std::size_t i = 0; i < app.Find("ResourcesGetDialog/Icons").ChildCount(); ++i) {
            shown += app.Find("ResourcesGetDialog/Icons").Child(i).ActiveSelf();
        }
        return shown;
    };
    EXPECT_GE(flying(), 1);
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(flying(), 0);

    // A second request while fifteen are in flight takes fifteen more.
    const auto before = flight->PooledIcons();
    flight->ResourceCollected(ResourceType::Food, 1000, source, false, false);
    flight->ResourceCollected(ResourceType::Food, 1000, source, false, false);
    EXPECT_EQ(flight->PooledIcons(), std::max<std::size_t>(before, 30));

    app.RunFor(std::chrono::seconds(3));
    // A target that goes away ends the flight at once; the credit stays.
    flight->ResourceCollected(ResourceType::Gold, 50, source, true, false);
    app.RunFrames(3);
    Screen().CounterIcon(ResourceType::Gold)->Object().Destroy();
    app.RunFrames(3);
    app.RunFor(std::chrono::milliseconds(200));
    EXPECT_EQ(flying(), 0);
}

TEST_F(HomeScreen, PlacingANewRoomShowsOnlyTheWayToCancelItAndCancellingBringsTheScreenBack) {
    ASSERT_TRUE(app.IsShown("HomeScreen/Right/Build"));
    ASSERT_FALSE(app.IsShown("HomeScreen/Right/CancelBuild"));
    Scene<BuildManager>().BuildNewRoom(RoomType::FoodProduction);
    app.RunFrames(2);
    EXPECT_TRUE(Scene<BuildManager>().IsBuildingNewRoom.Value());
    EXPECT_FALSE(app.IsShown("HomeScreen/Right/Build"));
    EXPECT_FALSE(app.IsShown("HomeScreen/Left"));
    EXPECT_TRUE(app.IsShown("HomeScreen/Top"));

    ASSERT_TRUE(app.Tap("HomeScreen/Right/CancelBuild"));
    app.RunFrames(2);
    EXPECT_FALSE(Scene<BuildManager>().IsBuildingNewRoom.Value());
    EXPECT_TRUE(app.IsShown("HomeScreen/Right/Build"));
    EXPECT_TRUE(app.IsShown("HomeScreen/Left"));
    EXPECT_FALSE(app.IsShown("HomeScreen/Right/CancelBuild"));
}

TEST_F(HomeScreen, AVisitedCastleShowsOnlyTheWayHomeAndItLeadsHome) {
    auto& castles = game->Project().Resolve<GameManager>();
    bool visiting = false;
    castles.LoadVisit("npc-maren").Subscribe([&](bool loaded) { visiting = loaded; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!visiting && std::chrono::steady_clock::now() < deadline) {
        app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(visiting);
    app.World().LoadScene(HomeSceneName);
    app.RunFrames(5);
    EXPECT_TRUE(app.IsShown("HomeScreen/Visit/Back"));
    EXPECT_FALSE(app.IsShown("HomeScreen/Left"));
    EXPECT_FALSE(app.IsShown("HomeScreen/Right"));
    // Nothing of the stock bar: neither the counters nor their tip.
    EXPECT_FALSE(app.IsShown("HomeScreen/Top/Stock"));
    EXPECT_FALSE(app.IsShown("HomeScreen/Top/Brief"));

    ASSERT_TRUE(app.Tap("HomeScreen/Visit/Back"));
    // The way home is a scene change with its fades.
    app.RunUntil([this] { return !Service<SceneLoader>().IsLoading(); }, std::chrono::seconds(10));
    app.RunFrames(5);
    EXPECT_TRUE(castles.IsNormal());
    EXPECT_TRUE(app.IsShown("HomeScreen/Left"));
    EXPECT_FALSE(app.IsShown("HomeScreen/Visit"));
}

TEST_F(HomeScreen, ATouchedMarkerBurstsWhereTheFingerWasForAMoment) {
    const glm::vec2 finger{400.0f, 300.0f};
    Screen().StartStarIEnumerator(finger);
    app.RunFrames(1);
    ASSERT_TRUE(app.IsShown("HomeScreen/Star"));
    const glm::vec2 at = app.ScreenCentre(app.Find("HomeScreen/Star"));
    EXPECT_NEAR(at.x, finger.x, 1.0f);
    EXPECT_NEAR(at.y, finger.y, 1.0f);
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(app.IsShown("HomeScreen/Star"));
}

TEST_F(HomeScreen, TheBuildersCounterOffersAnotherBuilder) {
    ASSERT_TRUE(app.Tap("HomeScreen/Left/Crew/Builders/Hire"));
    app.RunFor(std::chrono::milliseconds(500));
    auto* hire = game->Dialogs()->HasDialogByName("BuyBuilderDialog");
    ASSERT_NE(hire, nullptr);
    EXPECT_TRUE(hire->IsShown());
}

// A castle with diamonds enough for every builder it may have.
class RichHomeScreen : public HomeScreen {
protected:
    void SetUp() override {
        sandboxContent = content = Testing::SandboxContentWithNewAccount("rich", [](nlohmann::json& account) {
            for (auto& resource : account["resource"]) {
                if (resource["type"] == static_cast<int>(ResourceType::Diamond)) resource["amount"] = 20000;
            }
        });
        HomeScreen::SetUp();
    }
    void TearDown() override {
        HomeScreen::TearDown();
        std::filesystem::remove_all(content);
    }
    std::filesystem::path content;
};

// Builders are hired by taps until the castle has the most it may: then the dialog offers no more and says so, and
// the server, asked afresh after a reload, has charged each one.
TEST_F(RichHomeScreen, BuildersAreHiredUpToTheMostAndThenTheDialogSaysItIsFull) {
    const auto& rules = game->Project().Resolve<ServerConfigManager>();
    auto& rooms = game->Project().Resolve<RoomManager>();
    const std::int32_t most = rules.GetMaxBuilders();
    ASSERT_GT(most, rooms.TotalBuilders.Value());
    std::int32_t price = 0;
    for (std::int32_t owned = rooms.TotalBuilders.Value(); owned < most; ++owned) price += rules.GetBuilderPrice(owned);
    const std::int32_t diamonds = Stock().ResourceAmount(ResourceType::Diamond);
    ASSERT_GE(diamonds, price);

    ASSERT_TRUE(app.Tap("HomeScreen/Left/Crew/Builders/Hire"));
    app.RunFor(std::chrono::milliseconds(500));
    const std::string frame = "BuyBuilderDialog/Frame/";
    while (rooms.TotalBuilders.Value() < most) {
        ASSERT_TRUE(app.Find(frame + "BuyButton").ActiveInHierarchy());
        EXPECT_FALSE(app.Find(frame + "FullMarker").ActiveSelf());
        const std::int32_t before = rooms.TotalBuilders.Value();
        ASSERT_TRUE(app.Tap(frame + "BuyButton"));
        ASSERT_TRUE(app.RunUntil([&] { return rooms.TotalBuilders.Value() == before + 1; }, std::chrono::seconds(5)));
    }
    app.RunFrames(2);
    EXPECT_FALSE(app.Find(frame + "BuyButton").ActiveSelf());
    EXPECT_TRUE(app.Find(frame + "FullMarker").ActiveInHierarchy());
    EXPECT_EQ(app.LabelText(frame + "Panel/Count"), fmt::format("{} / {}", most, most));
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), diamonds - price);

    ASSERT_TRUE(ServerCaughtUp());
    game.reset();
    ASSERT_TRUE(ReachHomeScene());
    EXPECT_EQ(game->Project().Resolve<RoomManager>().TotalBuilders.Value(), most);
    EXPECT_EQ(game->Project().Resolve<ResourceManager>().Stock().ResourceAmount(ResourceType::Diamond),
              diamonds - price);
}

TEST_F(HomeScreen, TheLayoutEditorHidesTheRoomActionBarWithTheScreen) {
    const auto& rooms = Scene<RoomViewManager>().GetAllRoomViews();
    ASSERT_FALSE(rooms.empty());
    // Selected as a tap on it selects it; a finger could land on a dweller walking past instead.
    Scene<RoomViewManager>().SelectRoomView(rooms.rbegin()->second.Get());
    app.RunFor(std::chrono::milliseconds(400));
    auto& bar = Scene<RoomDockerButtonManager>();
    ASSERT_FALSE(bar.IsHidden());

    Screen().InEditMode();
    Screen().ShowOrConceal();
    app.RunFrames(1);
    EXPECT_TRUE(bar.IsHidden());
    EXPECT_FALSE(app.IsShown("HomeScreen"));
}

/// The home screen on a window of the shape the test names.
class HomeScreenShape : public Testing::HomeSceneGame, public testing::WithParamInterface<glm::ivec2> {
protected:
    HomeScreenShape() : HomeSceneGame(GetParam()) {}
    void SetUp() override {
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
        app.RunFrames(5);
    }
    /// How far a control stands in from the screen's left and right edges, in the screen's own units.
    glm::vec2 Insets(std::string_view control) {
        const auto* screen = app.Find("HomeScreen").GetComponent<Engine::RectTransform>();
        const auto* rect = app.Find(control).GetComponent<Engine::RectTransform>();
        const auto [screenLow, screenHigh] = screen->WorldCorners();
        const auto [low, high] = rect->WorldCorners();
        const float unit = (screenHigh.x - screenLow.x) / screen->Size().x;
        return {(low.x - screenLow.x) / unit, (screenHigh.x - high.x) / unit};
    }
};

// The template sets the player's panel 10 units in from the left, the crew 14 and the settings 12 from the right; a
// screen of twice its height or wider keeps one safe field more on both sides, clear of rounded corners and the camera.
TEST_P(HomeScreenShape, BothSidesStandAsFarInFromTheirEdges) {
    const glm::vec2 surface(GetParam());
    const float safe = HomeScreenRules::WideScreenShift(surface.x / surface.y);
    EXPECT_NEAR(Insets("HomeScreen/Left/MyInfo").x, 10.0f + safe, 0.5f);
    EXPECT_NEAR(Insets("HomeScreen/Left/Crew").x, 14.0f + safe, 0.5f);
    EXPECT_NEAR(Insets("HomeScreen/Right/Settings").y, 12.0f + safe, 0.5f);
    app.SaveShot(fmt::format("home_screen_{}x{}", GetParam().x, GetParam().y));
}

// A castle that makes every resource shows six counters, which a screen of 4:3 cannot hold at their full size.
TEST_P(HomeScreenShape, EveryCounterStaysOnTheScreenAndClearOfThePlayersPanel) {
    const auto scale = [this] { return app.Find("HomeScreen/Top/Stock").Transform().LocalScale().x; };
    const auto leftOfRow = [this] { return Insets("HomeScreen/Top/Stock").x; };
    const auto rightOfPanel = [this] {
        const float width = app.Find("HomeScreen").GetComponent<Engine::RectTransform>()->Size().x;
        return width - Insets("HomeScreen/Left/MyInfo").y;
    };
    // A new castle's three counters fit everywhere at their full size.
    EXPECT_EQ(scale(), 1.0f);

    auto& bus = game->Project().Resolve<Publisher>();
    bus.Publish(ShowLumberResourceEvent{true});
    bus.Publish(ShowElixirResourceEvent{true});
    app.Find("HomeScreen/Top/Stock/Iron").SetActive(true);
    app.RunFrames(3);
    EXPECT_GE(leftOfRow(), rightOfPanel() + 11.5f);
    EXPECT_GE(Insets("HomeScreen/Top/Stock").y, 0.0f);
    app.SaveShot(fmt::format("home_stock_{}x{}", GetParam().x, GetParam().y));
    // A counter's tip opens under it, however far in the row stands and however small it is drawn.
    const auto middle = [this](std::string_view control) {
        const glm::vec2 insets = Insets(control);
        return (insets.x - insets.y) / 2.0f;
    };
    for (const std::string bar : {"Gold", "Lumber", "Elixir"}) {
        ASSERT_TRUE(app.Tap("HomeScreen/Top/Stock/" + bar));
        app.RunFrames(2);
        EXPECT_NEAR(middle("HomeScreen/Top/Brief/Panel"), middle("HomeScreen/Top/Stock/" + bar), 30.0f) << bar;
        app.TapAt({5.0f, 300.0f});
        app.RunFrames(2);
    }

    // The row comes back to its size as counters go.
    bus.Publish(ShowLumberResourceEvent{false});
    bus.Publish(ShowElixirResourceEvent{false});
    app.Find("HomeScreen/Top/Stock/Iron").SetActive(false);
    app.RunFrames(3);
    EXPECT_EQ(scale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Windows, HomeScreenShape,
                         testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2160, 1080),
                                         glm::ivec2(2400, 1080)),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Vorn
