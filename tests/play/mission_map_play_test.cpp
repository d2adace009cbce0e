// The mission map and its pre-battle dialog, played by taps on the real sandbox: each level's button shows the
// player's progress, a tap opens the dialog with both squads, the cost and the rewards, and its battle button
// launches the mission, charged and started with the server. Pictures of both in every language.

#include <filesystem>

#include <gtest/gtest.h>

#include "../castle/changed_account.h"
#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "app/scene_loader.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/rules/mission_data_manager.h"
#include "battle_scenes/rules/mission_over_handler.h"
#include "battle_scenes/view/mission_controller.h"
#include "battle_scenes/view/vs_dialog.h"
#include "castle/rules/resource_manager.h"
#include "engine/render/image.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "records/enums.h"
#include "screen_audit.h"

namespace Vorn {
namespace {

/// Levels 1 to 3 won, so that the map shows every look; dwellers 1 and 2 in a barracks beside the gold mine.
class MissionMap : public Testing::HomeSceneGame {
protected:
    MissionMap() : HomeSceneGame({1280, 720}) {}

    void SetUp() override {
        sandboxContent = content = Testing::SandboxContentWithNewAccount("squad", [](nlohmann::json& account) {
            Testing::PutSquadInBarracks(account);
            account["completedMission"] = 3;
        });
        HomeSceneGame::SetUp();
    }
    void TearDown() override {
        HomeSceneGame::TearDown();
        std::filesystem::remove_all(content);
    }

    bool OpenMissionMap() {
        if (!Service<SceneLoader>().LoadScene(Scenes::MISSION_SCENE)) return false;
        return PlayUntil([this] {
            return !Service<SceneLoader>().IsLoading() &&
                   Service<SceneLoader>().ActiveSceneName() == Scenes::MISSION_SCENE;
        });
    }

    MissionController& Map() { return *app.Find("MissionScene").GetComponent<MissionController>(); }
    MissionScript& Button(std::int32_t level) { return *Map().Missions().at(static_cast<std::size_t>(level - 1)); }
    VSDialog* Dialog() { return static_cast<VSDialog*>(game->Dialogs()->HasDialogByName("VSDialog")); }
    std::int64_t Food() { return Service<ResourceManager>().Stock().ResourceAmount(ResourceType::Food); }

    bool TapLevel(std::int32_t level) {
        const bool tapped = app.TapObject(Button(level).Object());
        app.RunFor(std::chrono::milliseconds(400));
        return tapped;
    }

    void LookAt(const std::string& name, const Engine::GameObject& root) {
        const auto& texts = game->Project().Resolve<ILocalization>();
        Testing::LookAtScreen(app, texts, "missions/" + texts.Lang() + "_1280x720_" + name, root,
                              {{0, 0}, {1280, 720}});
    }

    /// Taps the level and the dialog's battle button, and plays until the server has accepted the start.
    MissionOverHandler* Launch(std::int32_t level) {
        if (!TapLevel(level) || !app.Tap("VSDialog/Frame/BattleButton")) return nullptr;
        auto* reporter = dynamic_cast<MissionOverHandler*>(Service<BattleDataProvider>().Data->overHandler.get());
        if (!reporter || !PlayUntil([&] { return reporter->Rewards().has_value(); })) return nullptr;
        return reporter;
    }

    /// The end dialog's question to the reporter, answered once the server has counted a win.
    BattleRewards Report(MissionOverHandler& reporter, BattleConstants::Team winner) {
        BattleRewards shown = RewardList{};
        bool answered = false;
        const auto subscription = reporter.BattleOver(winner).Subscribe([&](const BattleRewards& rewards) {
            shown = rewards;
            answered = true;
        });
        EXPECT_TRUE(PlayUntil([&] { return answered; }));
        return shown;
    }

    std::filesystem::path content;
};

TEST_F(MissionMap, EachButtonShowsItsLevelsStateAndFollowsAWin) {
    ASSERT_TRUE(ReachHomeScene());
    ASSERT_TRUE(OpenMissionMap());
    EXPECT_LE(app.Find("MissionScene/Map/Viewport/Content").GetComponent<Engine::RectTransform>()->AnchoredPosition().x,
              0.0f)
        << "the map starts at the screen's left edge, with no strip of the viewport beside it";
    auto& missions = Service<MissionDataManager>();
    ASSERT_EQ(static_cast<std::int32_t>(Map().Missions().size()), missions.GetTotalMissions());
    const struct {
        std::int32_t level;
        MissionButtonState state;
    } looks[] = {{1, MissionButtonState::PlayableAgain},
                 {3, MissionButtonState::PlayableAgain},
                 {4, MissionButtonState::Next},
                 {5, MissionButtonState::OutOfReach},
                 {36, MissionButtonState::OutOfReach}};
    for (const auto& look : looks) {
        EXPECT_EQ(Button(look.level).State(), look.state) << look.level;
        EXPECT_EQ(Button(look.level).Enabled(), look.state != MissionButtonState::OutOfReach) << look.level;
        EXPECT_EQ(app.LabelText("MissionScene/Map/Viewport/Content/Missions/Mission" + std::to_string(look.level)),
                  "Level " + std::to_string(look.level));
    }
    // The first visit opens at the first level; the map ends 200 units after the last button.
    app.RunFor(std::chrono::seconds(1));
    auto& content = *app.Find("MissionScene/Map/Viewport/Content").GetComponent<Engine::RectTransform>();
    EXPECT_EQ(content.AnchoredPosition().x, 0.0f);
    const auto last = Button(36).Object().GetComponent<Engine::RectTransform>()->AnchoredPosition().x;
    EXPECT_EQ(content.SizeDelta().x, last + 200.0f);

    // Wins, as the end reporter records them; the map is made anew on the way back from the battle.
    missions.CompleteLevel(4);
    missions.CompleteLevel(2);
    ASSERT_TRUE(OpenMissionMap());
    EXPECT_EQ(Button(2).State(), MissionButtonState::DoneToday);
    EXPECT_EQ(Button(4).State(), MissionButtonState::DoneToday);
    EXPECT_EQ(Button(5).State(), MissionButtonState::Next);

    // A level won today says so and opens nothing; one out of reach does nothing.
    ASSERT_TRUE(TapLevel(2));
    EXPECT_EQ(Toasts(), std::vector<std::string>{
                            game->Project().Resolve<ILocalization>().Get("mission_once_per_day").value_or("")});
    EXPECT_EQ(Dialog(), nullptr);
    app.CheckLog();
}

TEST_F(MissionMap, TheBattleButtonChargesTheCostHandsTheBattleOverAndStartsItWithTheServer) {
    ASSERT_TRUE(ReachHomeScene());
    ASSERT_TRUE(OpenMissionMap());
    ASSERT_TRUE(TapLevel(4));
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(Dialog()->IsShown());
    EXPECT_EQ(app.LabelText("VSDialog/Frame/Ribbon/Title"), "Level 4");
    EXPECT_EQ(app.LabelText("VSDialog/Frame/BattleButton/Cost/Number"), "60");
    EXPECT_TRUE(app.IsShown("VSDialog/Frame/Team0/Tiles/Tile1"));
    EXPECT_FALSE(app.IsShown("VSDialog/Frame/Team0/Tiles/Tile2"));
    EXPECT_EQ(app.LabelText("VSDialog/Frame/Rewards/Slots/Resource/Number"), "240") << "the last resource: food";

    // A tap on the reward says what it is; a tap on the tooltip closes it.
    ASSERT_TRUE(app.Tap("VSDialog/Frame/Rewards/Slots/Resource"));
    app.RunFrames(2);
    EXPECT_TRUE(app.IsShown("VSDialog/Frame/RewardMessage/Arrow/Bubble/Resource"));
    EXPECT_EQ(app.LabelText("VSDialog/Frame/RewardMessage/Arrow/Bubble/Resource/Number"), "240");
    ASSERT_TRUE(app.Tap("VSDialog/Frame/RewardMessage"));
    app.RunFrames(2);
    EXPECT_FALSE(app.IsShown("VSDialog/Frame/RewardMessage"));

    const auto food = Food();
    ASSERT_TRUE(app.Tap("VSDialog/Frame/BattleButton"));
    EXPECT_EQ(Food(), food - 60);
    const auto& record = Service<BattleDataProvider>().Data;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->team0Data.size(), 2u);
    EXPECT_EQ(record->randomNumbers.size(), 512u);
    EXPECT_EQ(record->randomMax, 16777216);
    const auto& loading = Service<SceneLoader>().CurrentScene();
    ASSERT_TRUE(loading.has_value());
    EXPECT_EQ(loading->sceneName, Scenes::BATTLE_SCENE);
    auto* preparer = dynamic_cast<MissionBattleSceneLoader*>(loading->dataLoader.get());
    ASSERT_NE(preparer, nullptr);
    EXPECT_EQ(preparer->Option()->background(), "bg_mission_forest");
    EXPECT_EQ(preparer->Option()->mapButtonSceneName(), Scenes::MISSION_SCENE);
    auto* reporter = dynamic_cast<MissionOverHandler*>(record->overHandler.get());
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(reporter->Level(), 4);
    // The server accepts the start and fixes the rewards: the level's gold and food, as the dialog showed.
    ASSERT_TRUE(PlayUntil([&] { return reporter->Rewards().has_value(); }));
    EXPECT_EQ(reporter->Rewards()->size(), 2u);
    EXPECT_EQ(Service<MissionDataManager>().PresentLevel, 4);
}

// The win: the level counted at once on the map and in the profile, the rewards that the start fixed applied, and
// the server's account of it found by the next start.
TEST_F(MissionMap, AWonMissionGrantsTheFixedRewardsAndARestartFindsTheWin) {
    ASSERT_TRUE(ReachHomeScene());
    ASSERT_TRUE(OpenMissionMap());
    auto* reporter = Launch(4);
    ASSERT_NE(reporter, nullptr);
    const auto food = Food();
    std::int32_t completed = 0;
    const auto heard = game->Project().Resolve<Publisher>().Receive<MissionCompleteEvent>().Subscribe(
        [&](const MissionCompleteEvent& event) { completed = event.missionLevel; });

    const auto shown = Report(*reporter, BattleConstants::Team::_0);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->size(), 2u);
    EXPECT_EQ(completed, 4);
    EXPECT_EQ(Food(), food + 240);
    EXPECT_EQ(Service<MissionDataManager>().EnabledMissionLevel.Value(), 5);
    EXPECT_FALSE(Service<MissionDataManager>().TodayCanPlay(4));
    EXPECT_EQ(Data().completedMission(), 4) << "the profile counts it before the next load";
    heard.Dispose();

    ASSERT_TRUE(ServerCaughtUp());
    game.reset();
    ASSERT_TRUE(ReachHomeScene());
    EXPECT_EQ(Data().completedMission(), 4);
    EXPECT_EQ(Food(), food + 240);
    EXPECT_FALSE(Service<MissionDataManager>().TodayCanPlay(4));
    EXPECT_EQ(Service<MissionDataManager>().EnabledMissionLevel.Value(), 5);
}

// The loss reports nothing and shows nothing; the server counts it at the next start.
TEST_F(MissionMap, ALostMissionReportsNothingAndLeavesTheLadderAsItWas) {
    ASSERT_TRUE(ReachHomeScene());
    ASSERT_TRUE(OpenMissionMap());
    auto* reporter = Launch(4);
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(Report(*reporter, BattleConstants::Team::_1), std::nullopt);
    EXPECT_EQ(Service<MissionDataManager>().EnabledMissionLevel.Value(), 4);

    ASSERT_TRUE(ServerCaughtUp());
    game.reset();
    ASSERT_TRUE(ReachHomeScene());
    EXPECT_EQ(Data().completedMission(), 3);
    EXPECT_TRUE(Service<MissionDataManager>().TodayCanPlay(4));
}

TEST_F(MissionMap, AFreeLevelShowsNoCostAfterOneThatCostsSomething) {
    ASSERT_TRUE(ReachHomeScene());
    ASSERT_TRUE(OpenMissionMap());
    const auto labelBottom = [this] {
        return app.Find("VSDialog/Frame/BattleButton/Label").GetComponent<Engine::RectTransform>()->AnchorMin().y;
    };
    ASSERT_TRUE(TapLevel(3));
    EXPECT_TRUE(app.IsShown("VSDialog/Frame/BattleButton/Cost"));
    EXPECT_EQ(labelBottom(), 0.5f) << "the word stands above the cost";
    game->Dialogs()->HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(TapLevel(1));
    EXPECT_FALSE(app.IsShown("VSDialog/Frame/BattleButton/Cost"));
    EXPECT_EQ(labelBottom(), 0.0f) << "without a cost the word fills the button";
}

TEST_F(MissionMap, TheMapAndTheDialogReadWellInEveryLanguage) {
    for (const std::string lang : {"en_us", "zh_cn", "vi"}) {
        ASSERT_TRUE(ReachHomeSceneIn(lang));
        ASSERT_TRUE(OpenMissionMap());
        app.RunFor(std::chrono::seconds(1));
        LookAt("mission_map", app.Find("MissionScene"));
        ASSERT_TRUE(TapLevel(4));
        LookAt("vs_dialog", Dialog()->Object());
        // The tooltip lies over the dialog, as a tooltip does: its own texts are what it must show well.
        ASSERT_TRUE(app.Tap("VSDialog/Frame/Rewards/Slots/Resource"));
        app.RunFrames(3);
        LookAt("vs_dialog_reward", app.Find("VSDialog/Frame/RewardMessage"));
        game->Dialogs()->HideAllDialog();
        app.RunFor(std::chrono::milliseconds(400));

        // The first chapter's boss, reached as by wins, may bring a card: the slot fans its rarities. After a
        // launch of level 11 the map opens at it.
        Service<MissionDataManager>().CompleteLevel(11);
        Service<MissionDataManager>().PresentLevel = 11;
        ASSERT_TRUE(OpenMissionMap());
        app.RunFor(std::chrono::seconds(1));
        LookAt("mission_map_boss", app.Find("MissionScene"));
        ASSERT_TRUE(TapLevel(12));
        EXPECT_TRUE(app.IsShown("VSDialog/Frame/Rewards/Slots/Card/Card1"));
        EXPECT_FALSE(app.IsShown("VSDialog/Frame/Rewards/Slots/Card/Card2"));
        LookAt("vs_dialog_boss", Dialog()->Object());
        ASSERT_TRUE(app.Tap("VSDialog/Frame/Rewards/Slots/Card"));
        app.RunFrames(3);
        EXPECT_TRUE(app.IsShown("VSDialog/Frame/RewardMessage/Arrow/Bubble/Card/Icon1"));
        EXPECT_FALSE(app.IsShown("VSDialog/Frame/RewardMessage/Arrow/Bubble/Card/Icon2"));
        LookAt("vs_dialog_card", app.Find("VSDialog/Frame/RewardMessage"));
        game->Dialogs()->HideAllDialog();
        app.RunFor(std::chrono::milliseconds(400));
    }
}

}  // namespace
}  // namespace Vorn
