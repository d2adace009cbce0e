// A mission won and one lost, played from the castle by taps alone over the real sandbox: the world map, the mission
// map, the pre-battle dialog, the battle over the game's own frame loop, the end dialog and the ways out of it. A
// restart then finds on the server what the play left there. Pictures of every screen on the way.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../castle/changed_account.h"
#include "../castle/home_scene_game.h"
#include "app/game_info.h"
#include "app/scene_loader.h"
#include "battle/battle_state.h"
#include "battle_scenes/rules/mission_data_manager.h"
#include "battle_scenes/view/battle_controller.h"
#include "battle_scenes/view/battle_over_dialog.h"
#include "battle_scenes/view/battle_view_manager.h"
#include "castle/rules/resource_manager.h"
#include "engine/scene/game_object.h"
#include "goals/rules/chapter_quest_manager.h"
#include "protocol/i_game_service.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/mission_data.h"
#include "records/quest_data.h"
#include "sandbox/server.h"
#include "support/base/log_capture.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

const std::string Frame = "BattleOverDialog/Frame/";
const std::string VictoryStars = "BattleScene/Camera/VictoryParticle";
/// The easy first level, played again, and the last level but one, far above the squad.
constexpr std::int32_t EasyLevel = 1;
constexpr std::int32_t HardLevel = 35;
/// The chapter quest that a win of the first level completes.
constexpr std::int64_t FirstMissionQuest = 4;

/// The two dwellers of a new account in a barracks, every level up to the hard one open; a player past the first
/// battles, so that the end dialog offers the map and the replay.
class MissionBattlePlay : public Testing::HomeSceneGame {
protected:
    MissionBattlePlay() : HomeSceneGame({1280, 720}) {}

    void SetUp() override {
        sandboxContent = content =
            Testing::SandboxContentWithNewAccount("battle-play", [this](nlohmann::json& account) {
                Testing::PutSquadInBarracks(account);
                account["completedMission"] = HardLevel - 1;
                if (premium) account["premium"] = {{"endTime", PremiumUntil}};
            });
        HomeSceneGame::SetUp();
    }
    void TearDown() override {
        HomeSceneGame::TearDown();
        std::filesystem::remove_all(content);
    }

    bool Start() {
        if (!ReachHomeScene()) return false;
        Service<GameInfo>().ShowPvePremiumReward.SetValue(BattleOverDialog::_tutorialPVETimes + 1);
        return true;
    }

    std::string OnScreen() { return Service<SceneLoader>().ActiveSceneName(); }
    /// Taps and plays until the scene change that the tap started is over; the server may be asked on the way.
    bool TapAndArrive(std::string_view button) {
        if (!app.Tap(button)) return false;
        EXPECT_TRUE(Service<SceneLoader>().IsLoading()) << button << " started no scene change";
        if (!PlayUntil([this] { return !Service<SceneLoader>().IsLoading(); })) return false;
        app.RunFrames(3);
        return true;
    }
    void Shot(const std::string& name) { app.SaveShot("mission_battle/1280x720_" + name); }

    std::string LevelButton(std::int32_t level) {
        return "MissionScene/Map/Viewport/Content/Missions/Mission" + std::to_string(level);
    }
    /// Drags the mission map leftwards until the level's button is well on the screen.
    void ScrollTo(std::int32_t level) {
        for (int drag = 0; drag < 20; ++drag) {
            const float x = app.ScreenCentre(app.Find(LevelButton(level))).x;
            if (x > 100.0f && x < 1180.0f) break;
            const float by = x > 640.0f ? -600.0f : 600.0f;
            app.Drag({640.0f, 400.0f}, {640.0f + by, 400.0f});
            app.RunFor(1s);
        }
    }

    BattleController& Controller() { return *app.Find("BattleScene/Battle").GetComponent<BattleController>(); }
    BattleViewManager& View() { return *app.Find("BattleScene/Battle").GetComponent<BattleViewManager>(); }
    bool OnBattle() {
        return OnScreen() == Scenes::BATTLE_SCENE && !Service<SceneLoader>().IsLoading() && Controller().State();
    }

    /// How a battle went: its winner, the frame that decided it and its log up to there, hashed line by line.
    struct Fought {
        BattleConstants::Team winner{};
        std::int32_t frame = 0;
        std::size_t logHash = 0;
        bool operator==(const Fought&) const = default;
    };
    /// Plays the battle on screen to its winner in game time, then until its end dialog is up.
    Fought FightToTheEnd(const Testing::LogCapture& log) {
        Fought fought;
        EXPECT_TRUE(app.RunUntil([this] { return Controller().State()->Winner().has_value(); }, 300s));
        fought.winner = Controller().State()->Winner().value_or(BattleConstants::Team::_1);
        fought.frame = Controller().State()->Frame();
        for (const std::string& line : log.Messages(Engine::LogLevel::Info)) {
            if (line.starts_with("--> [frame"))
                fought.logHash = fought.logHash * 1000003u ^ std::hash<std::string>{}(line);
        }
        EXPECT_TRUE(app.RunUntil([this] { return app.IsShown("BattleOverDialog"); }, 5s));
        return fought;
    }
    /// Plays until the end dialog offers its way home, which after a win waits for the server and the rewards.
    bool ButtonsUp() {
        return PlayUntil([this] { return app.IsShown(Frame + "Buttons/Home"); });
    }

    /// Taps a level and the dialog's battle button, and plays until the battle is on screen.
    bool Fight(std::int32_t level, const std::string& shot) {
        ScrollTo(level);
        if (!app.Tap(LevelButton(level))) return false;
        app.RunFor(400ms);
        Shot(shot);
        if (!app.Tap("VSDialog/Frame/BattleButton")) return false;
        return PlayUntil([this] { return OnBattle(); });
    }

    std::int64_t Amount(ResourceType type) { return Service<ResourceManager>().Stock().ResourceAmount(type); }
    std::int64_t QuestProgress() {
        return Service<ChapterQuestManager>().GetChapterQuestData(FirstMissionQuest)->progress();
    }

    /// What the speed button showed once tapped mid-battle, and the battle frames that sixty frames of the screen
    /// played before and after the tap.
    struct SpeedTap {
        std::string label;
        std::int32_t before = 0;
        std::int32_t after = 0;
    };
    SpeedTap TapSpeedMidBattle() {
        const auto played = [this] {
            const std::int32_t start = Controller().State()->Frame();
            app.RunFrames(60);
            return Controller().State()->Frame() - start;
        };
        app.RunFor(1s);
        SpeedTap tap;
        tap.before = played();
        // A tap where the button is, whatever it makes of it: the grey one must take it and do nothing.
        app.TapAt(app.ScreenCentre(app.Find(SpeedButton)));
        app.RunFrames(1);
        tap.label = app.LabelText(SpeedButton);
        tap.after = played();
        return tap;
    }

    static constexpr std::int64_t PremiumUntil = 4102444800;  // the first second of the year 2100
    static constexpr std::string_view SpeedButton = "BattleScene/Interface/Speed";
    bool premium = false;
    std::filesystem::path content;
};

class PremiumBattlePlay : public MissionBattlePlay {
protected:
    void SetUp() override {
        premium = true;
        MissionBattlePlay::SetUp();
    }
};

TEST_F(MissionBattlePlay, AWonMissionPaysItsReplayGrantsNothingALostOneCostsAndARestartFindsBoth) {
    ASSERT_TRUE(Start());
    Shot("home");
    ASSERT_EQ(QuestProgress(), 0);
    ASSERT_TRUE(TapAndArrive("HomeScreen/Left/Map"));
    ASSERT_EQ(OnScreen(), Scenes::MAP_SCENE);
    Shot("world_map");
    ASSERT_TRUE(TapAndArrive("MapScene/Map/Missions"));
    ASSERT_EQ(OnScreen(), Scenes::MISSION_SCENE);
    Shot("mission_map");

    // The win: the level's gold and food fly in, and stay.
    const auto gold = Amount(ResourceType::Gold), food = Amount(ResourceType::Food);
    Testing::LogCapture firstLog;
    ASSERT_TRUE(Fight(EasyLevel, "vs_dialog"));
    app.RunFor(3s);
    Shot("battle");
    const Fought won = FightToTheEnd(firstLog);
    ASSERT_EQ(won.winner, BattleConstants::Team::_0);
    EXPECT_TRUE(app.IsShown(Frame + "Victory"));
    EXPECT_TRUE(app.IsShown(VictoryStars)) << "a win is greeted with stars";
    ASSERT_TRUE(ButtonsUp());
    app.RunFor(1500ms);
    EXPECT_EQ(app.Find(Frame + "Panel/Rewards/Resources").ChildCount(), 2u);
    EXPECT_EQ(app.LabelText(Frame + "Panel/Rewards/Resources/Resource/Amount/Number"), "150");
    EXPECT_TRUE(app.IsShown(Frame + "Buttons/Map"));
    EXPECT_TRUE(app.IsShown(Frame + "Buttons/Replay"));
    Shot("victory");
    EXPECT_EQ(Amount(ResourceType::Gold), gold + 150);
    EXPECT_EQ(Amount(ResourceType::Food), food + 120);
    EXPECT_EQ(QuestProgress(), 1) << "the first level's chapter quest";

    // The replay: the same battle, frame by frame, and nothing more to take.
    Testing::LogCapture replayLog;
    ASSERT_TRUE(TapAndArrive(Frame + "Buttons/Replay"));
    ASSERT_TRUE(OnBattle());
    EXPECT_EQ(FightToTheEnd(replayLog), won);
    ASSERT_TRUE(ButtonsUp());
    EXPECT_EQ(app.Find(Frame + "Panel/Rewards/Resources").ChildCount(), 0u);
    Shot("replay_victory");
    EXPECT_EQ(Amount(ResourceType::Gold), gold + 150);
    EXPECT_EQ(Amount(ResourceType::Food), food + 120);

    ASSERT_TRUE(TapAndArrive(Frame + "Buttons/Home"));
    ASSERT_TRUE(OnTheHomeScene());

    // The loss: charged, shown at once with its ways out, and the map again.
    ASSERT_TRUE(TapAndArrive("HomeScreen/Left/Map"));
    ASSERT_TRUE(TapAndArrive("MapScene/Map/Missions"));
    const auto cost = Service<MissionDataManager>().GetMission(HardLevel)->costs().at(0)->amount();
    Testing::LogCapture lostLog;
    ASSERT_TRUE(Fight(HardLevel, "vs_dialog_hard"));
    EXPECT_EQ(FightToTheEnd(lostLog).winner, BattleConstants::Team::_1);
    app.RunFrames(2);
    EXPECT_TRUE(app.IsShown(Frame + "Defeat"));
    EXPECT_TRUE(app.IsShown(Frame + "Buttons/Map"));
    app.RunFor(1s);
    EXPECT_EQ(app.TryFind(VictoryStars), nullptr);
    EXPECT_FALSE(app.IsShown(Frame + "Panel/Trophies")) << "a mission has no trophies to show";
    Shot("defeat");
    ASSERT_TRUE(TapAndArrive(Frame + "Buttons/Map"));
    EXPECT_EQ(OnScreen(), Scenes::MISSION_SCENE);
    EXPECT_EQ(Amount(ResourceType::Food), food + 120 - cost);

    // What the server holds is what the play left here.
    const auto played = std::pair{Amount(ResourceType::Gold), Amount(ResourceType::Food)};
    ASSERT_TRUE(ServerCaughtUp());
    game.reset();
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::pair(Amount(ResourceType::Gold), Amount(ResourceType::Food)), played);
    auto& missions = Service<MissionDataManager>();
    EXPECT_FALSE(missions.TodayCanPlay(EasyLevel));
    EXPECT_TRUE(missions.TodayCanPlay(HardLevel));
    EXPECT_EQ(missions.EnabledMissionLevel.Value(), HardLevel);
    EXPECT_EQ(QuestProgress(), 1);
}

// A win the server will not take grants nothing: the dialog says so by what it leaves out, and lets the player go.
TEST_F(MissionBattlePlay, AWinTheServerRefusesListsNothingAndStillOffersTheWaysOut) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(TapAndArrive("HomeScreen/Left/Map"));
    ASSERT_TRUE(TapAndArrive("MapScene/Map/Missions"));
    const auto gold = Amount(ResourceType::Gold);
    Testing::LogCapture log;
    ASSERT_TRUE(Fight(EasyLevel, "vs_dialog_refused"));
    server->Refuse(MissionComplete::Tag);
    ASSERT_EQ(FightToTheEnd(log).winner, BattleConstants::Team::_0);
    ASSERT_TRUE(ButtonsUp());
    EXPECT_TRUE(app.IsShown(Frame + "Victory"));
    EXPECT_FALSE(app.IsShown(Frame + "Panel/Rewards"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "the server refused the win of mission 1"));
    EXPECT_EQ(Amount(ResourceType::Gold), gold);
    EXPECT_TRUE(Service<MissionDataManager>().TodayCanPlay(EasyLevel));
    EXPECT_EQ(QuestProgress(), 0);
    app.RunFor(1s);
    Shot("victory_refused");
    ASSERT_TRUE(TapAndArrive(Frame + "Buttons/Map"));
    EXPECT_EQ(OnScreen(), Scenes::MISSION_SCENE);
}

// Double speed is premium's: the battle plays twice the frames for every frame of the screen, and still ends.
TEST_F(PremiumBattlePlay, TwiceTheSpeedPlaysTheBattleInHalfTheFrames) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(TapAndArrive("HomeScreen/Left/Map"));
    ASSERT_TRUE(TapAndArrive("MapScene/Map/Missions"));
    Testing::LogCapture log;
    ASSERT_TRUE(Fight(EasyLevel, "vs_dialog_premium"));
    const SpeedTap tap = TapSpeedMidBattle();
    EXPECT_EQ(tap.label, "2x");
    EXPECT_GT(tap.before, 0);
    EXPECT_NEAR(tap.after, 2 * tap.before, 1);
    EXPECT_EQ(FightToTheEnd(log).winner, BattleConstants::Team::_0);
}

TEST_F(MissionBattlePlay, WithoutPremiumTheGreySpeedButtonChangesNothing) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(TapAndArrive("HomeScreen/Left/Map"));
    ASSERT_TRUE(TapAndArrive("MapScene/Map/Missions"));
    ASSERT_TRUE(Fight(EasyLevel, "vs_dialog"));
    EXPECT_TRUE(app.IsShown(std::string(SpeedButton) + "/Grey"));
    const SpeedTap tap = TapSpeedMidBattle();
    EXPECT_EQ(tap.label, "1x");
    EXPECT_GT(tap.before, 0);
    EXPECT_NEAR(tap.after, tap.before, 1);
}

}  // namespace
}  // namespace Vorn
