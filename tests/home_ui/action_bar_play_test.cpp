// The room action bar as a player meets it: the buttons that apply to the selected room, following its upgrade,
// and the speed-up for diamonds.

#include <gtest/gtest.h>

#include "client/home_scene.h"
#include "engine/inject/container.h"
#include "home_ui/dialogs/room_cancel_dialog.h"
#include "home_ui/dialogs/room_info_dialog.h"
#include "kit/diamond_confirm_dialog.h"
#include "kit/room_docker_button.h"
#include "room_actions_game.h"
#include "support/base/test_data.h"

namespace Vorn {
namespace {

using Testing::RoomActionsGame;

class ActionBarPlay : public RoomActionsGame {
protected:
    /// Which of the shared buttons the bar shows, in bar order.
    std::string ShownButtons() {
        std::string shown;
        for (const char* name : {"Info", "Upgrade", "Cancel", "RoomSpeedUp"}) {
            if (app.IsShown(name)) shown += std::string(shown.empty() ? "" : " ") + name;
        }
        return shown;
    }
};

TEST_F(ActionBarPlay, ASelectedRoomShowsItsNameLevelAndButtons) {
    TapRoom(RoomType::GoldProduction);
    ASSERT_TRUE(Bar().IsShown());
    EXPECT_EQ(app.LabelText("RoomActionBar/RoomDockerButtonManager/Title"), "Gold Mine · Level 1");
    EXPECT_EQ(ShownButtons(), "Info Upgrade");
    app.SaveShot("action_bar");

    // A training room's information is the dwellers' training dialog.
    TapRoom(RoomType::StrengthTraining);
    EXPECT_EQ(ShownButtons(), "Info Upgrade");
    Press("Info");
    const Dialog* training = Dialogs().HasDialogByName("TrainingInfoDialog");
    ASSERT_NE(training, nullptr);
    EXPECT_TRUE(training->IsShown());
    Dialogs().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));

    // The throne's own bar, then nothing once the selection is cleared.
    TapRoom(RoomType::ThroneRoom);
    EXPECT_EQ(app.LabelText("RoomActionBar/RoomDockerButtonManager/Title"), "Throne Room · Level 1");
    Scene<RoomViewManager>().SelectNoRoom();
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_TRUE(Bar().IsHidden());
    EXPECT_EQ(ShownButtons(), "");
}

// The buttons follow the room on the bar as its upgrade starts, runs and ends; another room's upgrade changes
// nothing, and a room at its highest level offers no upgrade.
TEST_F(ActionBarPlay, TheButtonsFollowTheUpgradeOfTheRoomOnTheBar) {
    TapRoom(RoomType::ThroneRoom);
    ASSERT_EQ(ShownButtons(), "Info Upgrade");
    Rooms().UpgradeRoom(Room(RoomType::ThroneRoom));
    app.RunFrames(2);
    EXPECT_EQ(ShownButtons(), "Info Cancel RoomSpeedUp");

    Room(RoomType::GoldProduction)->set_level(2);
    Rooms().CancelUpgrade(Room(RoomType::ThroneRoom)->RoomId());
    app.RunFrames(2);
    EXPECT_EQ(ShownButtons(), "Info Upgrade");

    Room(RoomType::GoldProduction)->set_level(Rooms().Rules().RoomMaxLevel(RoomType::GoldProduction));
    TapRoom(RoomType::GoldProduction);
    EXPECT_EQ(ShownButtons(), "Info");
}

// A new room under its first construction can be sped up but not cancelled; its speed-up within the free time
// finishes at once, with no question.
TEST_F(ActionBarPlay, ARoomUnderConstructionIsSpedUpForFree) {
    const auto built = Rooms().CreateNewRoom(RoomType::GoldStorage, GridIndex(1, 1, 0));
    ASSERT_TRUE(built);
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_EQ(Scene<RoomViewManager>().GetSelectedRoomView()->RoomData(), built);
    EXPECT_EQ(ShownButtons(), "Info RoomSpeedUp");
    EXPECT_EQ(app.LabelText("RoomSpeedUp/Price"), "Free");
    EXPECT_FALSE(app.IsShown("RoomSpeedUp/Price/Diamond"));
    const std::int32_t diamonds = Stock().ResourceAmount(ResourceType::Diamond);

    Press("RoomSpeedUp");
    EXPECT_EQ(built->Level(), 1);
    EXPECT_FALSE(Rooms().IsRoomUpgrading(built->RoomId()));
    EXPECT_EQ(Shown<DiamondConfirmDialog>(), nullptr);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), diamonds);
    EXPECT_EQ(app.LabelText("RoomActionBar/RoomDockerButtonManager/Title"), "Treasury · Level 1");
}

// A price above nothing asks first; without the diamonds the question stays with a toast, with them it pays.
TEST_F(ActionBarPlay, ASpeedUpForDiamondsAsksAndPaysOnlyWhatThePlayerHas) {
    auto throne = Room(RoomType::ThroneRoom);
    Rooms().UpgradeRoom(throne);
    app.RunFrames(2);
    TapRoom(RoomType::ThroneRoom);
    const std::int32_t price = Rooms().GetRoomSpeedUpDiamonds(throne->RoomId());
    ASSERT_GT(price, 0);
    Stock().ConsumeResource(ResourceType::Diamond, Stock().ResourceAmount(ResourceType::Diamond));
    Press("RoomSpeedUp");
    ASSERT_NE(Shown<DiamondConfirmDialog>(), nullptr);
    EXPECT_EQ(app.LabelText("DiamondConfirmDialog/Frame/ConfirmButton/Price"), std::to_string(price));
    app.SaveShot("diamond_confirm_dialog");

    Press("DiamondConfirmDialog/Frame/ConfirmButton");
    EXPECT_NE(Shown<DiamondConfirmDialog>(), nullptr);
    EXPECT_TRUE(Rooms().IsRoomUpgrading(throne->RoomId()));
    EXPECT_TRUE(app.FindByText("Not enough diamonds!").ActiveInHierarchy());

    GiveDiamonds(price + 5);
    Press("DiamondConfirmDialog/Frame/ConfirmButton");
    EXPECT_EQ(Shown<DiamondConfirmDialog>(), nullptr);
    EXPECT_FALSE(Rooms().IsRoomUpgrading(throne->RoomId()));
    EXPECT_EQ(throne->Level(), 2);
    EXPECT_LE(Stock().ResourceAmount(ResourceType::Diamond), 5);
}

// The price falls while the bar is open, down to nothing once the time left is within the free allowance; a bar
// that is not up hears nothing of the upgrades.
TEST_F(ActionBarPlay, TheSpeedUpPriceFallsWhileTheBarIsOpen) {
    auto throne = Room(RoomType::ThroneRoom);
    Rooms().UpgradeRoom(throne);
    app.RunFrames(2);
    TapRoom(RoomType::ThroneRoom);
    EXPECT_EQ(app.LabelText("RoomSpeedUp/Price"), "1");
    // 45 seconds with 15 free: any time left past the allowance costs a diamond, none costs nothing.
    app.RunFor(std::chrono::seconds(25));
    EXPECT_EQ(app.LabelText("RoomSpeedUp/Price"), "1");
    app.RunFor(std::chrono::seconds(6));
    EXPECT_EQ(app.LabelText("RoomSpeedUp/Price"), "Free");

    Scene<RoomViewManager>().SelectNoRoom();
    app.RunFor(std::chrono::milliseconds(400));
    Rooms().CancelUpgrade(throne->RoomId());
    app.RunFrames(2);
    EXPECT_FALSE(app.IsShown("RoomActionBar/RoomDockerButtonManager"));
    EXPECT_FALSE(app.Find("Upgrade").ActiveSelf());
}

// A room type's own dialog replaces the button's, though the button's own dialog is still made first.
TEST_F(ActionBarPlay, ARoomTypesOwnDialogReplacesTheButtons) {
    Engine::GameObject* made = nullptr;
    {
        Engine::InjectionScope scope(*HomeSceneContainer(app.World()));
        made = &app.Templates().Instantiate(Testing::DataPath("home_ui/data/replacing_button").string(), app.Canvas());
    }
    auto& button = *made->GetComponent<RoomDockerButton>();
    button.OnRoomViewSelected(View(RoomType::ThroneRoom));
    button.ShowDialog();
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_NE(Shown<RoomInfoDialog>(), nullptr);
    ASSERT_NE(Dialogs().HasDialogByName(RoomCancelDialog::DialogName), nullptr);
    EXPECT_TRUE(Dialogs().HasDialogByName(RoomCancelDialog::DialogName)->IsHidden());
}

// The layout editor may close before any room was ever selected; the bar then has nothing to hide.
TEST_F(ActionBarPlay, TheBarEndsItsHidingWithoutARoom) {
    Bar().OnHideComplete();
    EXPECT_TRUE(Bar().IsHidden());
}

// A confirmation left open while its room's view goes, as a merge takes it, closes without paying.
TEST_F(ActionBarPlay, AConfirmationOverAVanishedRoomClosesWithoutPaying) {
    auto throne = Room(RoomType::ThroneRoom);
    Rooms().UpgradeRoom(throne);
    app.RunFrames(2);
    TapRoom(RoomType::ThroneRoom);
    GiveDiamonds(1000);
    const std::int32_t diamonds = Stock().ResourceAmount(ResourceType::Diamond);
    Press("RoomSpeedUp");
    ASSERT_NE(Shown<DiamondConfirmDialog>(), nullptr);
    View(RoomType::ThroneRoom).Object().DestroyNow();
    Press("DiamondConfirmDialog/Frame/ConfirmButton");
    EXPECT_EQ(Shown<DiamondConfirmDialog>(), nullptr);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), diamonds);
    EXPECT_TRUE(Rooms().IsRoomUpgrading(throne->RoomId()));
}

}  // namespace
}  // namespace Vorn
