// The room dialogs as a player meets them: the upgrade with its throne gate and its price in diamonds, the cancel
// question, who lives in a living room and what a production room makes.

#include <gtest/gtest.h>

#include "app/game_time.h"
#include "battle/dweller_battle_values.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "home_ui/dialogs/barracks_info_dialog.h"
#include "home_ui/dialogs/live_room_info_dialog.h"
#include "home_ui/dialogs/production_info_dialog.h"
#include "home_ui/dialogs/room_cancel_dialog.h"
#include "home_ui/dialogs/room_info_dialog.h"
#include "home_ui/dialogs/room_upgrade_dialog.h"
#include "records/unit_data.h"
#include "room_actions_game.h"
#include "shop/rules/premium_account_manager.h"

namespace Vorn {
namespace {

using Testing::RoomActionsGame;

class RoomDialogPlay : public RoomActionsGame {
protected:
    void OpenUpgrade(RoomType type) {
        TapRoom(type);
        Press("Upgrade");
        ASSERT_NE(Shown<RoomUpgradeDialog>(), nullptr);
    }
    bool Interactable(std::string_view name) { return app.Find(name).GetComponent<Engine::Button>()->Interactable(); }
    std::string Text(std::string_view path) { return app.LabelText(path); }
    std::shared_ptr<UnitData> Dweller(std::int64_t id) {
        return game->Project().Resolve<UnitManager>().GetUnitData(id);
    }
    /// The dweller listed in the room, as the room's view lists those who work there.
    void PutIn(RoomType type, const std::shared_ptr<UnitData>& unit) {
        unit->set_workRoomId(Room(type)->RoomId());
        View(type).GetUnitsInRoom().push_back(unit);
    }
};

// The throne's next level: its cost, its time, the finish-now price and what it unlocks; the upgrade takes the
// builder and the costs.
TEST_F(RoomDialogPlay, AnUpgradeShowsTheNextLevelAndStartsIt) {
    OpenUpgrade(RoomType::ThroneRoom);
    const std::string dialog = "RoomUpgradeDialog/Frame/";
    EXPECT_EQ(Text(dialog + "Ribbon/Title"), "Throne Room · Level 1");
    EXPECT_EQ(Text(dialog + "Panel/CostTime/Costs/Cost1/Number"), "420");
    EXPECT_EQ(Text(dialog + "Panel/CostTime/Costs/Cost2/Number"), "420");
    EXPECT_FALSE(app.IsShown(dialog + "Panel/CostTime/Costs/Cost3"));
    EXPECT_EQ(Text(dialog + "Panel/CostTime/Time"), "45s");
    // 420 gold and 420 food at 20 a diamond, and 45 seconds at 60 a diamond.
    EXPECT_EQ(Text(dialog + "FinishButton/Price"), "43");
    EXPECT_TRUE(app.IsShown(dialog + "Panel/Throne"));
    EXPECT_FALSE(app.IsShown(dialog + "Panel/Common"));
    EXPECT_GT(app.Find(dialog + "Panel/Throne/Unlocks/Viewport/Content").ChildCount(), 0u);
    EXPECT_EQ(Text(dialog + "Panel/CostTime/PremiumInactive/Text"), "-50%");
    app.SaveShot("throne_upgrade_dialog");

    const std::int32_t gold = Stock().ResourceAmount(ResourceType::Gold);
    Press("UpgradeButton");
    EXPECT_EQ(Shown<RoomUpgradeDialog>(), nullptr);
    EXPECT_TRUE(Rooms().IsRoomUpgrading(Room(RoomType::ThroneRoom)->RoomId()));
    EXPECT_EQ(Rooms().AvailableBuilders(), 0);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), gold - 420);
}

// An upgrade the stock cannot pay keeps its button, grey beside the red cost; a tap says what is missing.
TEST_F(RoomDialogPlay, AnUpgradeThatCannotBePaidLooksIt) {
    const std::string button = "RoomUpgradeDialog/Frame/UpgradeButton";
    const auto sprite = [&] { return app.Find(button).GetComponent<Engine::UiImage>()->SpriteName(); };
    OpenUpgrade(RoomType::ThroneRoom);
    EXPECT_EQ(sprite(), "button_green");
    Press("RoomUpgradeDialog/Frame/CloseButton");
    Stock().ConsumeResource(ResourceType::Gold, Stock().ResourceAmount(ResourceType::Gold) - 100);
    OpenUpgrade(RoomType::ThroneRoom);
    EXPECT_EQ(sprite(), "button_grey");
    Press("UpgradeButton");
    EXPECT_FALSE(Rooms().IsRoomUpgrading(Room(RoomType::ThroneRoom)->RoomId()));
}

// The throne level is enforced here alone: a gold mine whose next level needs a higher throne says so and offers
// neither way up; once the throne stands high enough it offers both, with the merged room's figures.
TEST_F(RoomDialogPlay, TheThroneGateHoldsBackBothWaysUp) {
    OpenUpgrade(RoomType::GoldProduction);
    const std::string dialog = "RoomUpgradeDialog/Frame/";
    EXPECT_TRUE(app.IsShown(dialog + "Panel/Common/RequiredThrone"));
    EXPECT_EQ(Text(dialog + "Panel/Common/RequiredThrone/Text"), "Requires Throne Room Lv.2");
    EXPECT_FALSE(Interactable("UpgradeButton"));
    EXPECT_FALSE(Interactable(dialog + "FinishButton"));
    EXPECT_EQ(Text(dialog + "Panel/Common/Production/Rate/PerHour"), "600");
    EXPECT_EQ(Text(dialog + "Panel/Common/Production/Rate/PerHourIncrease"), "+600");
    Dialogs().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));

    Room(RoomType::ThroneRoom)->set_level(3);
    Press("Upgrade");
    EXPECT_FALSE(app.IsShown(dialog + "Panel/Common/RequiredThrone"));
    EXPECT_TRUE(Interactable("UpgradeButton"));
    EXPECT_TRUE(Interactable(dialog + "FinishButton"));
    EXPECT_EQ(Text(dialog + "Panel/Common/Production/Holding/Capacity"), "500");
    EXPECT_EQ(Text(dialog + "Panel/Common/Production/Holding/CapacityIncrease"), "+300");
    app.SaveShot("room_upgrade_dialog");
}

// Diamonds spent while the dialog is open are counted again at the tap: the dialog stays with a toast and the room
// keeps its level, rather than closing as though it had risen.
TEST_F(RoomDialogPlay, FinishingNowCountsTheDiamondsAtTheTap) {
    OpenUpgrade(RoomType::ThroneRoom);
    auto throne = Room(RoomType::ThroneRoom);
    Stock().ConsumeResource(ResourceType::Diamond, Stock().ResourceAmount(ResourceType::Diamond));
    Press("RoomUpgradeDialog/Frame/FinishButton");
    EXPECT_NE(Shown<RoomUpgradeDialog>(), nullptr);
    EXPECT_EQ(throne->Level(), 1);
    EXPECT_TRUE(app.FindByText("Not enough diamonds!").ActiveInHierarchy());

    GiveDiamonds(50);
    const std::int32_t builders = Rooms().AvailableBuilders();
    Press("RoomUpgradeDialog/Frame/FinishButton");
    EXPECT_EQ(Shown<RoomUpgradeDialog>(), nullptr);
    EXPECT_EQ(throne->Level(), 2);
    EXPECT_FALSE(Rooms().IsRoomUpgrading(throne->RoomId()));
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), 50 - 43);
    EXPECT_EQ(Rooms().AvailableBuilders(), builders);
}

// A premium player's timed upgrade is shorter and shown in the highlight colour; finishing now costs the same.
TEST_F(RoomDialogPlay, PremiumShortensTheTimeButNotTheFinishingPrice) {
    game->Project().Resolve<PremiumAccountManager>().SetPremium(3);
    ASSERT_TRUE(game->Project().Resolve<PremiumAccountManager>().IsPremium());
    OpenUpgrade(RoomType::ThroneRoom);
    const std::string dialog = "RoomUpgradeDialog/Frame/";
    // 45 seconds at the content's multiplier of a half, rounded up.
    EXPECT_EQ(Text(dialog + "Panel/CostTime/Time"), "23s");
    EXPECT_EQ(app.Find(dialog + "Panel/CostTime/Time").GetComponent<Engine::Label>()->Text(),
              "<color=#ffff00>23s</color>");
    EXPECT_TRUE(app.IsShown(dialog + "Panel/CostTime/PremiumActive"));
    EXPECT_FALSE(app.IsShown(dialog + "Panel/CostTime/PremiumInactive"));
    EXPECT_EQ(Text(dialog + "FinishButton/Price"), "43");
}

TEST_F(RoomDialogPlay, ARoomAtItsHighestLevelOffersNoWayUp) {
    TapRoom(RoomType::ThroneRoom);
    Room(RoomType::ThroneRoom)->set_level(Rooms().Rules().RoomMaxLevel(RoomType::ThroneRoom));
    auto* dialog = Dialogs().GetDialog<RoomUpgradeDialog>();
    dialog->SetRoomView(&View(RoomType::ThroneRoom));
    dialog->Show();
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_EQ(Text("RoomUpgradeDialog/Frame/Panel/CostTime/Time"), "Max level");
    EXPECT_EQ(Text("RoomUpgradeDialog/Frame/FinishButton/Price"), "0");
    EXPECT_FALSE(Interactable("UpgradeButton"));
    EXPECT_FALSE(Interactable("RoomUpgradeDialog/Frame/FinishButton"));
}

// Cancelling keeps the level, frees the builder and gives nothing back; a question left open over a room whose
// view is gone closes without touching anything.
TEST_F(RoomDialogPlay, CancellingAnUpgradeRefundsNothing) {
    auto throne = Room(RoomType::ThroneRoom);
    Rooms().UpgradeRoom(throne);
    app.RunFrames(2);
    const std::int32_t gold = Stock().ResourceAmount(ResourceType::Gold);
    TapRoom(RoomType::ThroneRoom);
    Press("Cancel");
    ASSERT_NE(Shown<RoomCancelDialog>(), nullptr);
    Press("CancelButton");
    EXPECT_EQ(Shown<RoomCancelDialog>(), nullptr);
    EXPECT_FALSE(Rooms().IsRoomUpgrading(throne->RoomId()));
    EXPECT_EQ(throne->Level(), 1);
    EXPECT_EQ(Rooms().AvailableBuilders(), 1);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), gold);

    Rooms().UpgradeRoom(throne);
    app.RunFrames(2);
    TapRoom(RoomType::ThroneRoom);
    Press("Cancel");
    View(RoomType::ThroneRoom).Object().DestroyNow();
    Press("CancelButton");
    EXPECT_EQ(Shown<RoomCancelDialog>(), nullptr);
    EXPECT_TRUE(Rooms().IsRoomUpgrading(throne->RoomId()));
}

// A couple in love shares a row with the time their love has left; the bar empties as the time runs out.
TEST_F(RoomDialogPlay, TheLivingRoomShowsItsCoupleAndTheirLoveRunningOut) {
    const auto man = Dweller(1), woman = Dweller(2);
    PutIn(RoomType::LivingRoom, man);
    PutIn(RoomType::LivingRoom, woman);
    const std::int64_t now = game->Project().Resolve<GameTime>().Time();
    for (const auto& [unit, partner] : {std::pair{man, woman}, std::pair{woman, man}}) {
        unit->SetIsInLove(true);
        unit->set_loverUnitId(partner->id());
        unit->set_inLoveEndTime(now + 30);
    }
    TapRoom(RoomType::LivingRoom);
    Press("Info");
    ASSERT_NE(Shown<LiveRoomInfoDialog>(), nullptr);
    const std::string row = "LiveRoomInfoDialog/Frame/Panel/Couples/List/Couple0/";
    EXPECT_EQ(Text(row + "ManName"), "Aldric");
    EXPECT_EQ(Text(row + "WomanName"), "Brina");
    EXPECT_TRUE(app.IsShown(row + "Heart"));
    EXPECT_TRUE(app.IsShown(row + "Countdown"));
    EXPECT_FALSE(app.IsShown("LiveRoomInfoDialog/Frame/Panel/Couples/List/Couple1"));
    EXPECT_EQ(Text("LiveRoomInfoDialog/Frame/Panel/Header/Housed/Value"), "2");
    const float before = app.Find(row + "Countdown/Fill").GetComponent<Engine::UiImage>()->FillAmount();
    app.SaveShot("room_residents_dialog");

    app.RunFor(std::chrono::seconds(15));
    const float after = app.Find(row + "Countdown/Fill").GetComponent<Engine::UiImage>()->FillAmount();
    EXPECT_LT(after, before);
    EXPECT_GT(after, 0.0f);

    // The clock goes on after the room's view is gone, as a merge takes it: the rows stay as they were.
    View(RoomType::LivingRoom).Object().DestroyNow();
    app.RunFor(std::chrono::seconds(3));
    EXPECT_EQ(Text(row + "ManName"), "Aldric");
}

// Rooms without a dialog of their own tell what they are for and what they hold; the throne tells what its next
// level unlocks.
TEST_F(RoomDialogPlay, InformationShowsWhatARoomHoldsOrUnlocks) {
    const auto store = Rooms().CreateNewRoom(RoomType::GoldStorage, GridIndex(1, 1, 0));
    ASSERT_TRUE(store);
    Rooms().SpeedUpUpgrade(store->RoomId());
    app.RunFor(std::chrono::milliseconds(400));
    Press("Info");
    ASSERT_NE(Shown<RoomInfoDialog>(), nullptr);
    EXPECT_EQ(Text("RoomInfoDialog/Frame/Ribbon/Title"), "Treasury · Level 1");
    EXPECT_TRUE(app.IsShown("RoomInfoDialog/Frame/Panel/Common/Capacity"));
    EXPECT_EQ(
        Text("RoomInfoDialog/Frame/Panel/Common/Capacity/Value"),
        std::to_string(Rooms().Rules().GetStorageRoomConfig(RoomType::GoldStorage)->levelConfigs()[0]->capacity()));
    Dialogs().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));

    TapRoom(RoomType::ThroneRoom);
    Press("Info");
    ASSERT_NE(Shown<ThroneInfoDialog>(), nullptr);
    EXPECT_TRUE(app.IsShown("ThroneInfoDialog/Frame/Panel/Unlocks"));
    EXPECT_FALSE(app.IsShown("ThroneInfoDialog/Frame/Panel/MaxLevel"));
    EXPECT_GT(app.Find("ThroneInfoDialog/Frame/Panel/Unlocks/List/Viewport/Content").ChildCount(), 0u);
}

// The gold mine's rate with its worker's share in green, and one row per work place: the worker's, then idle ones.
TEST_F(RoomDialogPlay, AProductionRoomShowsWhatItsWorkersAdd) {
    auto& mine = View(RoomType::GoldProduction);
    PutIn(RoomType::GoldProduction, Dweller(1));
    TapRoom(RoomType::GoldProduction);
    Press("Info");
    ASSERT_NE(Shown<ProductionInfoDialog>(), nullptr);
    const std::string dialog = "ProductionInfoDialog/Frame/Panel/";
    const std::string rate = Text(dialog + "Common/Production/Rate/PerHour");
    EXPECT_EQ(rate.substr(0, 5), "600 +") << rate;
    EXPECT_EQ(Text(dialog + "Common/Production/Holding/Capacity"), "500");
    EXPECT_EQ(Text(dialog + "Workers/Worker0/Name"), "Aldric");
    EXPECT_EQ(Text(dialog + "Workers/Worker1/Name"), "Empty");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(app.IsShown(dialog + "Workers/Worker" + std::to_string(i)), i < mine.RoomSlotsCount()) << i;
    }
}

// The clan hall tells what members may request, and its upgrade what the next level adds to each; the throne never
// holds it back.
TEST_F(RoomDialogPlay, TheClanHallListsItsRequestLimits) {
    const auto hall = Rooms().CreateNewRoom(RoomType::ClanHall, GridIndex(0, 1, 0));
    ASSERT_TRUE(hall);
    Rooms().SpeedUpUpgrade(hall->RoomId());
    app.RunFor(std::chrono::milliseconds(400));
    Press("Info");
    ASSERT_NE(Shown<RoomInfoDialog>(), nullptr);
    const std::string rows = "RoomInfoDialog/Frame/Panel/Common/ClanHall/Requests";
    ASSERT_EQ(app.Find(rows).ChildCount(), 3u);
    EXPECT_EQ(app.LabelText(rows + "/RequestRow/Amount"), "100");
    EXPECT_FALSE(app.IsShown("RoomInfoDialog/Frame/Panel/Common/Description"));
    Dialogs().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));

    Press("Upgrade");
    ASSERT_NE(Shown<RoomUpgradeDialog>(), nullptr);
    EXPECT_FALSE(app.IsShown("RoomUpgradeDialog/Frame/Panel/Common/RequiredThrone"));
    EXPECT_TRUE(Interactable("UpgradeButton"));
    const std::string next = "RoomUpgradeDialog/Frame/Panel/Common/ClanHall/Requests/RequestRow/";
    EXPECT_EQ(app.LabelText(next + "Amount"), "100");
    EXPECT_EQ(app.LabelText(next + "Increase"), "+100");
    app.SaveShot("clan_hall_upgrade_dialog");
}

// A barracks of level 2 has two places whatever its layout holds; its dwellers fill them in roster order and their
// power counts together.
TEST_F(RoomDialogPlay, TheBarracksShowsItsSquadInItsPlaces) {
    const auto barracks = Rooms().CreateNewRoom(RoomType::Barracks, GridIndex(0, 1, 0));
    ASSERT_TRUE(barracks);
    Rooms().SpeedUpUpgrade(barracks->RoomId());
    barracks->set_level(2);
    app.RunFor(std::chrono::milliseconds(400));
    for (const std::int64_t id : {1, 2}) Dweller(id)->set_workRoomId(barracks->RoomId());
    auto* dialog = Dialogs().GetDialog<BarracksInfoDialog>();
    dialog->SetRoomView(Scene<RoomViewManager>().GetRoomView(barracks->RoomId()));
    Dialogs().ShowDialog(dialog);
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_EQ(dialog->Rows().size(), 2u);
    EXPECT_EQ(Text("BarracksInfoDialog/Frame/Panel/RoomInfo/Common/Squad/Size/Value"), "2");
    EXPECT_EQ(dialog->Rows()[0]->Unit(), Dweller(1));
    EXPECT_EQ(dialog->Rows()[1]->Unit(), Dweller(2));
    const std::int32_t power =
        DwellerValues::CalcFightingPower(*Dweller(1)) + DwellerValues::CalcFightingPower(*Dweller(2));
    EXPECT_EQ(Text("BarracksInfoDialog/Frame/Panel/RoomInfo/Common/Squad/Power/Value"), std::to_string(power));
    app.SaveShot("barracks_info_dialog");

    // The toggle turns the dialog over to its other page and back; showing it again starts on the squad.
    Press("BarracksInfoDialog/Frame/Page");
    EXPECT_FALSE(app.IsShown("BarracksInfoDialog/Frame/Panel/RoomInfo"));
    EXPECT_TRUE(app.IsShown("BarracksInfoDialog/Frame/Panel/Tips"));
    app.SaveShot("barracks_info_dialog_tips");
    dialog->Hide();
    app.RunFor(std::chrono::milliseconds(400));
    Dialogs().ShowDialog(dialog);
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_TRUE(app.IsShown("BarracksInfoDialog/Frame/Panel/RoomInfo"));
    EXPECT_FALSE(app.IsShown("BarracksInfoDialog/Frame/Panel/Tips"));
}

}  // namespace
}  // namespace Vorn
