// One-time tips on the home screen over the player's castle.

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_info.h"
#include "app/publisher.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/platform/preferences.h"
#include "home_ui/rules/home_screen_rules.h"
#include "home_ui/screen/system_tips.h"
#include "kit/home_scene_camera.h"
#include "kit/tip_flags.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// Fixture that starts each test in a running home scene. A test raises game events through Raise
// and looks at the tips button, while Stored reads back the flag that marks a kind of tip as
// already offered. Events and preferences are resolved from the game's own project, so the real
// tip code answers them.
class Tips : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
        app.RunFrames(5);
    }
    template <typename Event>
    void Raise(Event event) {
        game->Project().Resolve<Publisher>().Publish(event);
        // Publishing alone proves nothing about the screen: the two frames let the tips code and
        // the button's visibility catch up before the test looks.
        app.RunFrames(2);
    }
    Engine::Preferences& Preferences() { return game->Project().Resolve<Engine::Preferences>(); }
    std::string Stored(SystemTipsType type) {
        // The key is built from the account's id and the kind of tip, so a flag belongs to one
        // account. A kind that was not yet offered reads back as an empty text.
        return Preferences().GetString(HomeScreenRules::TipPreferenceKey(Service<GameInfo>().UserId.Value(), type));
    }
    /// The first dweller, put to work in the gold mine so that there is a room to go to.
    std::int64_t AWorkingDweller() {
        const auto units = game->Project().Resolve<UnitManager>().GetAllUnits();
        // 0 stands for "no dweller"; the first test stops on it, since without a dweller there is
        // no room for the camera to go to.
        if (units.empty()) return 0;
        units.front()->set_workRoomId(GoldMine);
        return units.front()->id();
    }
    static constexpr std::int64_t GoldMine = 3;
    static constexpr std::string_view Button = "HomeScreen/Right/Tips";
};

TEST_F(Tips, OnlyTheNewestTipShowsAndEachKindIsOfferedOnce) {
    EXPECT_FALSE(app.IsShown(Button));
    const auto dweller = AWorkingDweller();
    ASSERT_NE(dweller, 0);
    Raise(HaveBadyEvent{dweller});
    // The second event comes before the button is tapped, so the finished training must take the
    // place of the pregnancy as the tip on offer.
    Raise(TrainfinishEvent{dweller});
    ASSERT_TRUE(app.IsShown(Button));

    ASSERT_TRUE(app.Tap(Button));
    app.RunFor(std::chrono::milliseconds(500));
    auto* dialog = game->Dialogs()->GetDialog<SystemNewTipsDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Shown(), SystemTipsType::trainfinish);
    EXPECT_EQ(app.LabelText("SystemNewTipsDialog/Frame/Panel/Text"), "A dweller has finished training.");
    EXPECT_EQ(Stored(SystemTipsType::trainfinish), "trainfinish");
    // The pregnancy was raised but its dialog was not shown, so nothing is stored for it; what
    // keeps it from coming up again below is held by the scene and not by the preferences.
    EXPECT_EQ(Stored(SystemTipsType::havebady), "");
    EXPECT_FALSE(app.IsShown(Button));
    app.SaveShot("tips_dialog");

    // Its button takes the camera to the dweller's room and closes the tip.
    const glm::vec3 before = Scene<HomeSceneCamera>().Position();
    ASSERT_TRUE(app.Tap("SystemNewTipsDialog/Frame/Go"));
    app.RunFor(std::chrono::seconds(1));
    EXPECT_TRUE(dialog->IsHidden());
    EXPECT_NE(Scene<HomeSceneCamera>().Position(), before);

    // Both kinds are held for this scene: a second pregnancy raises nothing.
    Raise(HaveBadyEvent{dweller});
    EXPECT_FALSE(app.IsShown(Button));
}

TEST_F(Tips, ARetiredKindIsNeverOffered) {
    // Sets the flag before the event is raised, as if the tip had been offered earlier; the stored
    // text is the same kind of mark that showing a tip leaves.
    RetireTip(Preferences(), SystemTipsType::havemanoutside);
    EXPECT_EQ(Stored(SystemTipsType::havemanoutside), "havemanoutside");
    Raise(HaveManOutSideEvent{AWorkingDweller()});
    EXPECT_FALSE(app.IsShown(Button));
    // A kind that was not retired still brings the button up, so its absence above comes from the
    // flag and not from events that go unheard.
    Raise(HaveBadyEvent{AWorkingDweller()});
    EXPECT_TRUE(app.IsShown(Button));
}

}  // namespace
}  // namespace Vorn
