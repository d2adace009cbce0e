// Training as a player does it: a dweller dropped in the weight room trains a point, its countdown over the slot and
// its row in the room's dialog; the finished point waits under a marker until claimed, and the next starts at once.

#include <gtest/gtest.h>

#include "battle/dweller_battle_values.h"
#include "castle/rules/resource_manager.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/view/dweller_life_components.h"
#include "dwellers/view/training_info_dialog.h"
#include "dwellers/view/training_room_component.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "kit/tip_flags.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

// Ids from the game the fixture loads. Another starting castle would need other values.
constexpr std::int64_t Aldric = 1;
constexpr std::int64_t WeightRoom = 4;

// The helpers look up the room, the dweller and the record at each call and keep no pointer, so
// they stay usable after Reload.
class Training : public HomeLifeGame {
protected:
    void Register(Engine::ComponentRegistry& registry) override { RegisterDwellerLifeComponents(registry); }

    RoomView& Room() { return *Scene<RoomViewManager>().GetRoomView(WeightRoom); }
    // The cast expects the weight room to carry its training behaviour. Once that component is
    // destroyed, this must not be called.
    TrainingRoomComponent& Weights() { return *dynamic_cast<TrainingRoomComponent*>(Room().Behaviour()); }
    UnitView& Dweller() { return *Scene<UnitViewManager>().GetUnit(Aldric); }
    std::int32_t Strength() { return DwellerValues::GetBaseStatValue(*Unit(Aldric), UnitStat::Strength); }
    // Read from the stock at each call, so two reads around a purchase give its cost.
    std::int32_t Diamonds() { return Service<ResourceManager>().Stock().ResourceAmount(ResourceType::Diamond); }

    /// Drops Aldric in the weight room and lets him walk to his slot and start.
    void StartTraining() {
        Scene<UnitViewManager>().MoveManToNewRoom(Aldric, Room().RoomData());
        // Eight seconds cover the walk to the slot and the start, and leave the first point still
        // in training. A longer wait could run into the finished point.
        Play(std::chrono::seconds(8));
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(Unit(Aldric)->TrainingStat(), UnitStat::Strength);
    }
    TrainingInfoDialog& OpenDialog() {
        auto* dialog = game->Dialogs()->GetDialog<TrainingInfoDialog>();
        // The dialog has to know its room before it is shown, because its rows are filled from
        // that room.
        dialog->SetRoomView(&Room());
        game->Dialogs()->ShowDialog(dialog);
        app.RunFor(std::chrono::milliseconds(500));
        return *dialog;
    }
};

TEST_F(Training, APointIsTrainedShownAndClaimedAndTheNextStartsAtOnce) {
    // Taken before the training starts, so the later checks cover the whole way from the drop to
    // the claim.
    const std::int32_t before = Strength();
    StartTraining();
    // Countdowns are found by slot, markers by unit id.
    const auto* countdown = Weights().CountDownOf(Unit(Aldric)->workRoomSlot);
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->Object().ActiveInHierarchy());

    auto& dialog = OpenDialog();
    EXPECT_EQ(dialog.GetUnitTrainState(*Unit(Aldric)), UnitTrainState::training);
    EXPECT_TRUE(app.IsShown("TrainingInfoDialog/Frame/Panel/Rows/Row0/SpeedUp"));
    // Aldric is the one trainee, so the second row has no data to show.
    EXPECT_FALSE(app.IsShown("TrainingInfoDialog/Frame/Panel/Rows/Row1/Data"));
    app.SaveShot("training_dialog");
    dialog.Hide();

    // Together with the eight seconds of the start this is long enough for the point to finish.
    Play(std::chrono::seconds(25));
    ASSERT_TRUE(Unit(Aldric)->TrainingReady);
    auto* marker = Weights().ReadyIndicatorOf(Aldric);
    ASSERT_NE(marker, nullptr);
    // The marker must be ready to take a tap before it is triggered, as it would be for a player.
    EXPECT_TRUE(marker->CanTrigger());
    EXPECT_EQ(Strength(), before) << "the point waits for its claim";
    marker->Trigger();
    app.RunFrames(2);
    EXPECT_EQ(Strength(), before + 1);
    // After the claim the marker and the ready flag must both go, or the same point could be
    // claimed twice.
    EXPECT_EQ(Weights().ReadyIndicatorOf(Aldric), nullptr);
    EXPECT_FALSE(Unit(Aldric)->TrainingReady);
    EXPECT_EQ(Unit(Aldric)->TrainingStat(), UnitStat::Strength) << "the next point starts at once";
    EXPECT_FALSE(IsTipOpen(Service<Engine::Preferences>(), SystemTipsType::trainfinish));

    // Loads the game again: the claimed point must have been saved, not just shown.
    Reload();
    EXPECT_EQ(Strength(), before + 1);
}

TEST_F(Training, FinishingNowChargesTheTimeLeftAndARoomThatGoesTakesItsMarkers) {
    StartTraining();
    const std::int32_t before = Strength();
    const std::int32_t diamonds = Diamonds();
    auto& dialog = OpenDialog();
    // The price depends on the time left, so it is read right before the purchase, with no frame
    // run in between.
    const std::int32_t price = dialog.SpeedUpByDiamondNum(*Unit(Aldric));
    ASSERT_GT(price, 0);
    ASSERT_TRUE(dialog.ConfirmSpeedup(Unit(Aldric)));
    // A paid point is added at once, without a marker to claim.
    EXPECT_EQ(Strength(), before + 1);
    EXPECT_EQ(Diamonds(), diamonds - price);
    dialog.Hide();

    // A finished point's marker, then its room goes, as when it merges: nothing of the room stays over the dweller.
    Play(std::chrono::seconds(40));
    ASSERT_NE(Weights().ReadyIndicatorOf(Aldric), nullptr);
    // Removes the room's behaviour while a marker is still up. From here on the test asks the
    // dweller and its record, as Weights() has nothing left to find.
    Weights().DestroyNow();
    app.RunFrames(2);
    EXPECT_FALSE(Dweller().HasStatusIndicator());
    // The flag goes with the marker, so the dweller is not left waiting for a claim that no marker
    // offers.
    EXPECT_FALSE(Unit(Aldric)->TrainingReady);
}

TEST_F(Training, TheActionBarFinishesTheTrainingOfItsSlotForDiamonds) {
    StartTraining();
    const std::int32_t before = Strength();
    const std::int32_t diamonds = Diamonds();
    // Selecting the room is what brings up the action bar. The wait lets its buttons appear before
    // they are looked for.
    Scene<RoomViewManager>().SelectRoomView(&Room());
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(app.IsShown("Buttons/TrainSpeedUp0"));
    EXPECT_FALSE(app.IsShown("Buttons/TrainSpeedUp1")) << "nobody trains in the second slot";
    EXPECT_EQ(app.LabelText("Buttons/TrainSpeedUp0/Name"), Unit(Aldric)->name());
    // The value now and the point in training, so a strength of 7 reads "7 + 1".
    EXPECT_EQ(app.LabelText("Buttons/TrainSpeedUp0/Level/Value"), std::to_string(before) + " + 1");
    // Read before the tap and compared as text with the diamonds really spent, so the bar must
    // charge what it showed.
    const std::string price = app.LabelText("Buttons/TrainSpeedUp0/Price/Value");

    ASSERT_TRUE(app.Tap("Buttons/TrainSpeedUp0"));
    app.RunFor(std::chrono::milliseconds(400));
    // The tap on the bar only asks. Nothing is paid until this question is confirmed.
    ASSERT_TRUE(app.Tap("DiamondConfirmDialog/Frame/ConfirmButton"));
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_EQ(Strength(), before + 1);
    EXPECT_EQ(std::to_string(diamonds - Diamonds()), price);
}

// Short of diamonds, the question stays open with a toast and the point keeps training; with them it pays.
TEST_F(Training, TheActionBarPaysForTheTrainingOnlyWithTheDiamonds) {
    StartTraining();
    const std::int32_t before = Strength();
    auto& stock = Service<ResourceManager>().Stock();
    // Spends exactly what is there, which leaves zero whatever the game started with.
    stock.ConsumeResource(ResourceType::Diamond, Diamonds());
    Scene<RoomViewManager>().SelectRoomView(&Room());
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(app.Tap("Buttons/TrainSpeedUp0"));
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(app.Tap("DiamondConfirmDialog/Frame/ConfirmButton"));
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_TRUE(app.IsShown("DiamondConfirmDialog/Frame/ConfirmButton"));
    EXPECT_TRUE(app.FindByText("Not enough diamonds!").ActiveInHierarchy());
    EXPECT_EQ(Strength(), before);
    // The refused payment must not stop the training either.
    EXPECT_EQ(Unit(Aldric)->TrainingStat(), UnitStat::Strength);

    stock.AddResource(ResourceType::Diamond, 500);
    // The same open question is confirmed again without going back to the bar, so it has to check
    // the stock at each tap and not just when it opened.
    ASSERT_TRUE(app.Tap("DiamondConfirmDialog/Frame/ConfirmButton"));
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_FALSE(app.IsShown("DiamondConfirmDialog/Frame/ConfirmButton"));
    EXPECT_EQ(Strength(), before + 1);
}

}  // namespace
}  // namespace Vorn::Testing
