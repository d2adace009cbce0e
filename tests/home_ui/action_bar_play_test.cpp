// The room action bar as a player meets it: the buttons that apply to the selected room, following its upgrade,
// and the speed-up for diamonds.

#include <gtest/gtest.h>

#include "client/home_scene.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/inject/container.h"
#include "engine/ui/rect_transform.h"
#include "home_ui/dialogs/room_cancel_dialog.h"
#include "home_ui/dialogs/room_info_dialog.h"
#include "home_ui/screen/system_tips.h"
#include "kit/diamond_confirm_dialog.h"
#include "kit/room_docker_button.h"
#include "records/unit_data.h"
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

// A room selected at the screen's foot slides up out from under the bar; a tip that shows a room selects that room,
// so the bar names what is on screen, and one that shows a dweller leaves no room on the bar.
TEST_F(ActionBarPlay, TheSelectedRoomStaysInSightAboveTheBarAndTheBarNamesIt) {
    auto& camera = Scene<HomeSceneCamera>();
    const auto onScreen = [&](RoomType type) {
        const HomeBox box = RoomViewManager::RoomBox(View(type));
        const glm::vec3 low = camera.Camera().WorldToScreen(glm::vec3(box.min, 0), Testing::AppDriver::DefaultSurface);
        const glm::vec3 high = camera.Camera().WorldToScreen(glm::vec3(box.max, 0), Testing::AppDriver::DefaultSurface);
        return std::pair(glm::vec2(low), glm::vec2(high));
    };
    const auto corners =
        app.Find("RoomActionBar/RoomDockerButtonManager").GetComponent<Engine::RectTransform>()->WorldCorners();
    const float barTop = std::max(corners.first.y, corners.second.y);
    const glm::vec3 mine = View(RoomType::GoldProduction).GetRoomCenter();
    camera.ZoomTo({mine.x, mine.y + 2.5f, camera.MaxZoomDistance() - 3.0f}, false, false);
    app.RunFrames(2);
    ASSERT_LT(onScreen(RoomType::GoldProduction).first.y, barTop) << "the mine does not begin under the bar";
    TapRoom(RoomType::GoldProduction);
    app.RunFor(std::chrono::seconds(1));
    EXPECT_GE(onScreen(RoomType::GoldProduction).first.y, barTop - 1.0f) << "the mine stays under the bar";
    EXPECT_LE(onScreen(RoomType::GoldProduction).second.y, float(Testing::AppDriver::DefaultSurface.y));

    auto& guide = Scene<ITipGuide>();
    guide.ShowRoomOfCenter(RoomType::LivingRoom);
    app.RunFor(std::chrono::seconds(1));
    EXPECT_EQ(Scene<RoomViewManager>().GetSelectedRoomView(), &View(RoomType::LivingRoom));
    EXPECT_EQ(app.LabelText("RoomActionBar/RoomDockerButtonManager/Title"), "Living Quarters · Level 1");
    const auto [low, high] = onScreen(RoomType::LivingRoom);
    EXPECT_GE(low.y, barTop - 1.0f);
    EXPECT_GE(low.x, 0.0f);
    EXPECT_LE(high.x, float(Testing::AppDriver::DefaultSurface.x));
    app.SaveShot("action_bar_after_tip");

    guide.ShowArrowUnitInRoom(static_cast<std::int32_t>(game->Project().Resolve<UnitManager>().GetAllUnits()[0]->id()));
    app.RunFor(std::chrono::seconds(1));
    EXPECT_EQ(Scene<RoomViewManager>().GetSelectedRoomView(), nullptr);
    EXPECT_TRUE(Bar().IsHidden());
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
