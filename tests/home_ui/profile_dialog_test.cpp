// The profile, opened from the home screen over the player's castle.

#include <gtest/gtest.h>

#include "../castle/castle_content.h"
#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/game_data_loader.h"
#include "castle/rules/room_manager.h"
#include "castle/rules/room_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/scene/game_object.h"
#include "home_ui/dialogs/player_info_dialog.h"
#include "home_ui/rules/home_screen_rules.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// Opens the player info dialog by taps on the home screen and compares its labels with figures
// worked out from the same account through HomeScreenRules and RoomRules. The fixture reaches the
// home scene first. Each test then writes into the live game data and opens the dialog afterwards,
// so the pages are filled from the changed records. Expected values come from the rules and not
// from fixed numbers wherever the account decides them.
class Profile : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
        app.RunFrames(5);
    }
    // A reference to the data the running game uses, so a setter called on it changes what the
    // dialog will read.
    GameData& Data() { return *game->Project().Resolve<GameDataLoader>().Data(); }
    // The half second lets the dialog come in before anything is looked up in it. A failed
    // assertion leaves only this method, and the calling test goes on.
    void Open() {
        ASSERT_TRUE(app.Tap("HomeScreen/Left/MyInfo/Open"));
        app.RunFor(std::chrono::milliseconds(500));
    }
    static constexpr std::string_view Page = "PlayerInfoDialog/Frame/Pages/";
    // The row is a path below the profile page: "Left/Attacks" reads the label at
    // PlayerInfoDialog/Frame/Pages/Profile/Left/Attacks/Value.
    std::string Value(std::string_view row) {
        return app.LabelText(std::string(Page) + "Profile/" + std::string(row) + "/Value");
    }
};

TEST_F(Profile, TheDwellersAreRankedAndTheProfileTellsTheCastlesRecord) {
    // Three different numbers, so a row that showed its neighbour's figure would fail below.
    Data().set_pvpAttackWinTimes(7);
    Data().set_missionCompletedTimes(12);
    Data().set_completedMission(4);
    Open();
    // The rankings rank best first by power, the first of their tabs, which shows lit beside the others.
    ASSERT_TRUE(app.Tap("PlayerInfoDialog/Frame/Tabs/Rankings"));
    app.RunFrames(3);
    EXPECT_TRUE(app.IsShown(std::string(Page) + "Rankings"));
    EXPECT_FALSE(app.IsShown(std::string(Page) + "Dwellers"));
    for (const auto tab : {"Power", "Stars", "Gold", "Food", "Iron", "Lumber"}) {
        EXPECT_TRUE(app.IsShown(std::string(Page) + "Rankings/Ranks/" + tab)) << tab;
        // The string_view makes this compare the letters; two plain literals would be compared by
        // address.
        EXPECT_EQ(app.IsShown(std::string(Page) + "Rankings/Ranks/" + tab + "/On"), tab == std::string_view("Power"))
            << tab;
    }
    auto& units = game->Project().Resolve<UnitManager>();
    // Only those living in the castle are ranked: the new account has dwellers waiting at its door.
    auto roster = HomeScreenRules::InCastle(units.GetAllUnits());
    ASSERT_FALSE(roster.empty());
    // Somebody must have been filtered out, or a ranking that forgot the filter would pass as
    // well.
    ASSERT_LT(roster.size(), units.GetAllUnits().size());
    // Sorts the test's own list in place, so its front is the dweller expected in Row1.
    HomeScreenRules::SortByRank(roster, UnitRankTab::BattleEffective);
    EXPECT_EQ(app.LabelText(std::string(Page) + "Rankings/List/Viewport/Content/Row1/Value"),
              std::to_string(HomeScreenRules::UnitRankValue(*roster.front(), UnitRankTab::BattleEffective)));

    // Another tab ranks them again, best gold producers first.
    ASSERT_TRUE(app.Tap(std::string(Page) + "Rankings/Ranks/Gold/Off"));
    app.RunFrames(3);
    HomeScreenRules::SortByRank(roster, UnitRankTab::GoldProduction);
    EXPECT_EQ(app.LabelText(std::string(Page) + "Rankings/List/Viewport/Content/Row1/Value"),
              std::to_string(HomeScreenRules::UnitRankValue(*roster.front(), UnitRankTab::GoldProduction)));
    // The name ties the row to the dweller, which an equal value alone would not.
    EXPECT_EQ(app.LabelText(std::string(Page) + "Rankings/List/Viewport/Content/Row1/Name"), roster.front()->name());
    // Rows count from 1, so with three dwellers in the castle there must be no Row4.
    EXPECT_EQ(app.TryFind(std::string(Page) + "Rankings/List/Viewport/Content/Row" + std::to_string(roster.size() + 1)),
              nullptr);

    ASSERT_TRUE(app.Tap("PlayerInfoDialog/Frame/Tabs/Profile"));
    app.RunFrames(3);
    EXPECT_FALSE(app.IsShown(std::string(Page) + "Rankings"));
    EXPECT_EQ(Value("Left/Attacks"), "7");
    EXPECT_EQ(Value("Left/MissionsWon"), "12");
    EXPECT_EQ(Value("Left/BestMission"), "4");
    EXPECT_EQ(Value("Left/Throne"), std::to_string(RoomRules::ThroneLevel(Data().roomData())));
    // The mean is taken over the dwellers in the castle only, and its first entry is strength.
    const auto means = HomeScreenRules::BaseStatMeans(HomeScreenRules::InCastle(units.GetAllUnits()));
    EXPECT_EQ(Value("Right/Means/Strength"), std::to_string(means[0]));
    app.SaveShot("profile_dialog");

    // Opened again, the profile starts on its dwellers page.
    ASSERT_TRUE(app.Tap("PlayerInfoDialog/Frame/CloseButton"));
    // The dialog was left on its profile page, so the checks after reopening prove that the page
    // is chosen anew.
    app.RunFor(std::chrono::milliseconds(500));
    Open();
    EXPECT_TRUE(app.IsShown(std::string(Page) + "Dwellers"));
    EXPECT_FALSE(app.IsShown(std::string(Page) + "Profile"));
    EXPECT_FALSE(app.IsShown(std::string(Page) + "Rankings"));
}

TEST_F(Profile, ABarracksFullerThanTheIconsShowsTheFirstSoldiers) {
    auto barracks = Testing::MakeRoom(900, RoomType::Barracks, 1, {0, 3, 0});
    Data().mutable_roomData().push_back(barracks);
    auto& roster = Data().mutable_unitData();
    ASSERT_FALSE(roster.empty());
    // The copies are decoded from these bytes, so each is a record of its own with the same
    // content, id included. The span only views the bytes, which must outlive the loop.
    const auto bytes = roster.front()->EncodeToBytes();
    while (roster.size() < 9) roster.push_back(std::make_shared<UnitData>(std::span<const std::uint8_t>(bytes)));
    // Everybody moves into the barracks, at least nine soldiers for the six icons W0 to W5.
    for (auto& unit : roster) unit->set_workRoomId(barracks->RoomId());
    Open();
    ASSERT_TRUE(app.Tap("PlayerInfoDialog/Frame/Tabs/Profile"));
    app.RunFrames(3);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(app.IsShown(std::string(Page) + "Profile/Right/Squad/Icons/W" + std::to_string(i))) << i;
    }
}

}  // namespace
}  // namespace Vorn
