// The home screen's numbers, as a signed-in player sees them follow the castle.

#include <utility>

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/game_info.h"
#include "app/publisher.h"
#include "castle/rules/room_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "home_screen_fixture.h"
#include "home_ui/screen/home_counters.h"
#include "home_ui/screen/home_ui_controller.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/get_game_data.h"
#include "records/player.h"
#include "support/base/log_capture.h"

namespace Vorn {
namespace {

class Counters : public Testing::HomeScreenGame {
protected:
    std::string Shown(std::string_view counter) {
        return app.LabelText("HomeScreen/Top/Stock/" + std::string(counter) + "/Number");
    }
    /// The name that the server keeps for the account, once it has handled what the game sent.
    std::string ServerName() {
        std::string name;
        bool answered = false;
        auto call = Service<IGameService>().GetGameData().Subscribe([&](const auto& answer) {
            answered = true;
            if (answer && answer->gameData() && answer->gameData()->player()) {
                name = answer->gameData()->player()->name();
            }
        });
        EXPECT_TRUE(Settle([&] { return answered; })) << "the server never answered";
        return name;
    }
    float Fill(std::string_view counter) {
        return app.Find("HomeScreen/Top/Stock/" + std::string(counter) + "/Track/Fill")
            .GetComponent<Engine::UiImage>()
            ->FillAmount();
    }
};

TEST_F(Counters, TheStockCountsUpToEachNewValueAndEndsOnTheLatest) {
    const auto gold = Stock().ResourceAmount(ResourceType::Gold);
    EXPECT_EQ(Shown("Gold"), std::to_string(gold));
    const auto capacity = Stock().ResourceCapacity(ResourceType::Gold);
    ASSERT_GT(capacity, gold);
    EXPECT_FLOAT_EQ(Fill("Gold"), static_cast<float>(gold) / static_cast<float>(capacity));

    // A first gain counts up over a second, frame by frame.
    Stock().AddResource(ResourceType::Gold, 200);
    app.RunFrames(20);
    const auto midway = std::stoll(Shown("Gold"));
    EXPECT_GT(midway, gold);
    EXPECT_LT(midway, gold + 200);
    // A second gain while the first still counts: the label lands on the latest stock, not the first roll's end.
    Stock().AddResource(ResourceType::Gold, 100);
    app.RunFor(std::chrono::milliseconds(1500));
    EXPECT_EQ(Shown("Gold"), std::to_string(gold + 300));
    // And a roll that started later but ends sooner does not leave an older number behind.
    Stock().AddResource(ResourceType::Gold, 50);
    app.RunFrames(5);
    Stock().ConsumeResource(ResourceType::Gold, 10);
    app.RunFor(std::chrono::milliseconds(1500));
    EXPECT_EQ(Shown("Gold"), std::to_string(gold + 340));

    // The layout editor hides the screen while a gain still counts; the screen comes back on the stock.
    Stock().AddResource(ResourceType::Gold, 200);
    app.RunFrames(20);
    ASSERT_NE(Shown("Gold"), std::to_string(gold + 540));
    auto& screen = Scene<HomeUIController>();
    screen.InEditMode();
    screen.ShowOrConceal();
    app.RunFrames(2);
    screen.ExitEditMode();
    screen.ShowOrConceal();
    app.RunFrames(2);
    EXPECT_EQ(Shown("Gold"), std::to_string(gold + 540));
}

TEST_F(Counters, ADiamondStoreWithoutCapacityShowsNoBarAndBarsOfUnproducedResourcesHide) {
    EXPECT_TRUE(app.IsShown("HomeScreen/Top/Stock/Diamond"));
    EXPECT_EQ(Shown("Diamond"), std::to_string(Stock().ResourceAmount(ResourceType::Diamond)));
    auto& rooms = Service<RoomManager>();
    for (const auto type : {ResourceType::Elixir, ResourceType::Lumber, ResourceType::Iron}) {
        EXPECT_EQ(app.IsShown("HomeScreen/Top/Stock/" + ToString(type)), rooms.HasResourceProductionRoom(type))
            << ToString(type);
    }
}

// The room that makes lumber or elixir tells when the castle first has one, and the bar of that resource alone comes.
TEST_F(Counters, TheLumberAndElixirBarsComeAndGoWithTheirRooms) {
    auto& bus = Service<Publisher>();
    const auto shown = [this] {
        return std::pair(app.IsShown("HomeScreen/Top/Stock/Lumber"), app.IsShown("HomeScreen/Top/Stock/Elixir"));
    };
    ASSERT_EQ(shown(), std::pair(false, false));
    bus.Publish(ShowLumberResourceEvent{true});
    app.RunFrames(2);
    EXPECT_EQ(shown(), std::pair(true, false));
    EXPECT_EQ(Shown("Lumber"), std::to_string(Stock().ResourceAmount(ResourceType::Lumber)));
    bus.Publish(ShowElixirResourceEvent{true});
    app.RunFrames(2);
    EXPECT_EQ(shown(), std::pair(true, true));
    bus.Publish(ShowLumberResourceEvent{false});
    app.RunFrames(2);
    EXPECT_EQ(shown(), std::pair(false, true));
}

TEST_F(Counters, TheBuildersTheDwellersAndTheNameFollowTheCastle) {
    auto& rooms = Service<RoomManager>();
    const auto total = rooms.TotalBuilders.Value();
    EXPECT_EQ(app.LabelText("HomeScreen/Left/Crew/Builders/Number"),
              std::to_string(total - rooms.WorkingBuilders().Value()) + "/" + std::to_string(total));
    EXPECT_EQ(app.LabelText("HomeScreen/Left/Crew/Population/Number"),
              fmt::format("{}/{}", Service<UnitManager>().GetUnitCount(), rooms.MaxUnitCount.Value()));

    auto& info = Service<GameInfo>();
    info.UserName.SetValue("<color=#ff0000>Zed</color>");
    info.Trophies.SetValue(-40);
    app.RunFrames(2);
    // A typed name is drawn as it stands, tags and all.
    auto* name = app.Find("HomeScreen/Left/MyInfo/Name").GetComponent<Engine::Label>();
    EXPECT_TRUE(name->IsPlain());
    EXPECT_EQ(name->Text(), "<color=#ff0000>Zed</color>");
    EXPECT_EQ(app.LabelText("HomeScreen/Left/MyInfo/Trophies"), "0 trophies");
    info.Trophies.SetValue(240);
    app.RunFrames(2);
    EXPECT_EQ(app.LabelText("HomeScreen/Left/MyInfo/Trophies"), "240 trophies");
}

TEST_F(Counters, AFreshAccountShowsTheNameTheServerGaveIt) {
    const std::string given = ServerName();
    EXPECT_FALSE(given.empty());
    EXPECT_EQ(app.LabelText("HomeScreen/Left/MyInfo/Name"), given);
    app.SaveShot("home_new_account");
}

TEST_F(Counters, AnInlineRenameFollowsTheNameRuleAndOutlivesAVisit) {
    auto& info = Service<GameInfo>();
    auto* name = app.Find("HomeScreen/Left/MyInfo/Name").GetComponent<PlayerName>();
    const std::string given = ServerName();
    Testing::LogCapture log;
    // The name the screen shows is the one typed: nothing is sent, so the server keeps the account's own.
    info.UserName.SetValue("Aldermoor");
    name->OnNameInput("Aldermoor");
    name->OnNameInput("far too long a name");
    name->OnNameInput("");
    name->OnNameInput("   ");
    EXPECT_EQ(info.UserName.Value(), "Aldermoor");
    EXPECT_EQ(ServerName(), given);
    std::vector<std::string> told;
    for (const auto& line : log.Messages(Engine::LogLevel::Info)) {
        if (line.starts_with("user input name")) told.push_back(line);
    }
    EXPECT_EQ(told, (std::vector<std::string>{"user input name the same.", "user input name refused: name_maxlength",
                                              "user input name empty.", "user input name empty."}));

    name->OnNameInput("  Brightvale ");
    EXPECT_EQ(info.UserName.Value(), "Brightvale");
    EXPECT_EQ(Data().player()->name(), "Brightvale");
    EXPECT_EQ(ServerName(), "Brightvale");
    // A visit shows the other player's name; coming home shows the new one again.
    info.UserName.SetValue("Visited");
    info.OnDataLoaded(Data());
    EXPECT_EQ(info.UserName.Value(), "Brightvale");
}

}  // namespace
}  // namespace Vorn
