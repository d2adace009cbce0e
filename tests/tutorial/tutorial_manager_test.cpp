// The tutorial manager against the sandbox over real sockets: starting, advancing and ending tutorials, the progress
// the server keeps and sends back, and the triggers of later tutorials.

#include "tutorial/rules/tutorial_manager.h"

#include <gtest/gtest.h>

#include "app/events.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "equipment/rules/equipment_card_manager.h"
#include "goals/rules/chapter_quest_manager.h"
#include "goals/signed_in_game.h"
#include "records/tutorial_progress_data.h"
#include "records/tutorial_settings.h"
#include "wire/json.h"

namespace Vorn {
namespace {

// Tutorial 1 starts the game and has three steps; 2 follows it; 3 has a kind of trigger that no watcher knows; 4
// follows 3 and so never starts; 5 is skipped when a restart interrupts it.
constexpr const char* Scripts = R"({"stepDuration": 0, "tutorials": [
    {"id": 1, "triggers": [{"type": 1}], "steps": [{"actions": [{"actionType": 1}]}, {"actions": [{"actionType": 1}]},
                                                   {"actions": [{"actionType": 1}]}]},
    {"id": 2, "triggers": [{"type": 9, "tutorialComplete": {"tutorialId": 1}}], "steps": [{"actions": []},
                                                                                        {"actions": []}]},
    {"id": 3, "triggers": [{"type": 12}], "steps": [{"actions": []}]},
    {"id": 4, "triggers": [{"type": 9, "tutorialComplete": {"tutorialId": 3}}], "steps": [{"actions": []}]},
    {"id": 5, "skipOnReload": true, "triggers": [{"type": 9, "tutorialComplete": {"tutorialId": 2}}],
     "steps": [{"actions": []}, {"actions": []}]},
    {"id": 6, "triggers": [{"type": 9, "tutorialComplete": {"tutorialId": 5}}], "steps": [{"actions": []}]}]})";

std::vector<std::pair<std::int64_t, std::int64_t>> Progress(const GameData& data) {
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    for (const auto& entry : data.tutorialProgressData()) {
        progress.emplace_back(entry->tutorialId(), entry->tutorialStepIndex());
    }
    return progress;
}

using P = std::vector<std::pair<std::int64_t, std::int64_t>>;

class Tutorials : public SignedInGame {
protected:
    TutorialManager& Start() {
        BindApp();
        Wire::ReadJson(*settings, Scripts);
        container.Bind<TutorialSettings>().FromInstance(settings);
        container.Bind<RoomManager>();
        container.Bind<ResourceManager>();
        container.Bind<ChapterQuestManager>();
        container.Bind<EquipmentCardManager>();
        container.Bind<TutorialManager>().AtStart();
        StartApp();
        auto& manager = container.Resolve<TutorialManager>();
        manager.GetCurrentSceneName.Add([this] { return scene; });
        manager.TryStartOrContinueTutorial.Add([this](bool triggered) { starts.push_back(triggered); });
        publisher.Receive<TutorialCompleteEvent>()
            .Subscribe([this](const TutorialCompleteEvent& event) { completed.push_back(event.tutorialId); })
            .AddTo(subscriptions);
        bootstrap.Ready.SetValue(true);
        return manager;
    }

    /// Runs every step of the current tutorial to its end, as the overlay would.
    void FinishCurrent(TutorialManager& manager) {
        while (manager.IsUnderAnyTutorial()) {
            if (manager.EndStep()) break;
        }
    }

    /// The loading scene's reload: every reset, then a ready game again, with the game state the server holds.
    void Reload(TutorialManager& manager) {
        bootstrap.Ready.SetValue(false);
        manager.Reset();
        ASSERT_TRUE(Restart());
        bootstrap.Ready.SetValue(true);
    }

    std::shared_ptr<TutorialSettings> settings = std::make_shared<TutorialSettings>();
    std::string scene = "HomeScene";
    std::vector<bool> starts;
    std::vector<std::int32_t> completed;
    Engine::CompositeDisposable subscriptions;
};

TEST_F(Tutorials, ANewPlayerIsWalkedThroughTheFirstTutorialAndTheNextOneFollows) {
    ASSERT_TRUE(SignIn());
    auto& manager = Start();
    EXPECT_TRUE(manager.DataIsLoadComplete.Value());
    EXPECT_FALSE(manager.IsUnderAnyTutorial()) << "the start of the game waits for the overlay's own check";
    EXPECT_FALSE(gameData.Data()->HasTutorialProgressData());

    manager.ForceCheckTrigger();
    ASSERT_EQ(manager.GetCurrentTutorial(), manager.GetTutorial(1));
    EXPECT_EQ(starts, std::vector<bool>{true});
    EXPECT_EQ(Progress(*gameData.Data()), (P{{1, 0}}));
    EXPECT_EQ(manager.GetCurrentTutorialStep().first, 0);

    manager.CurrentActions.resize(1);
    EXPECT_FALSE(manager.EndStep()) << "actions still listed";
    EXPECT_EQ(manager.GetCurrentTutorialStep().first, 0);
    manager.CurrentActions.clear();
    EXPECT_FALSE(manager.EndStep());
    EXPECT_EQ(manager.GetCurrentTutorialStep().first, 1);
    EXPECT_EQ(Progress(*ServerState()), (P{{1, 1}})) << "the server keeps the step";

    // A restart in the middle resumes at the step the server sent back.
    Reload(manager);
    ASSERT_EQ(manager.GetCurrentTutorial(), manager.GetTutorial(1));
    EXPECT_EQ(manager.GetCurrentTutorialStep().first, 1);
    EXPECT_EQ(manager.LastTutorialId, 0);

    // The end of the first announces it, and the second, watching for that, starts at once.
    starts.clear();
    FinishCurrent(manager);
    EXPECT_EQ(completed, std::vector<std::int32_t>{1});
    ASSERT_EQ(manager.GetCurrentTutorial(), manager.GetTutorial(2));
    EXPECT_EQ(starts, std::vector<bool>{true});
    EXPECT_EQ(Progress(*gameData.Data()), (P{{1, -1}, {2, 0}}));
    EXPECT_TRUE(manager.IsTutorialComplete(*manager.GetTutorial(1)));
    EXPECT_TRUE(manager.IsTutorialWasStarted(manager.GetTutorial(1)));
    EXPECT_EQ(Progress(*ServerState()), (P{{1, -1}, {2, 0}}));
}

TEST_F(Tutorials, ATutorialInterruptedWhereItIsSkippedOnReloadIsRecordedCompleteAtTheNextLogin) {
    ASSERT_TRUE(SignIn());
    auto& manager = Start();
    manager.ForceCheckTrigger();
    FinishCurrent(manager);
    FinishCurrent(manager);
    ASSERT_EQ(manager.GetCurrentTutorial(), manager.GetTutorial(5));
    EXPECT_FALSE(manager.EndStep());
    EXPECT_EQ(manager.GetCurrentTutorialStep().first, 1);

    // At the next login tutorial 5 is recorded complete while the states are rebuilt. Only this login's watchers
    // may hear of it: those of the previous login would start tutorial 6 behind the loading screen.
    completed.clear();
    Reload(manager);
    EXPECT_EQ(completed, std::vector<std::int32_t>{5});
    EXPECT_FALSE(manager.IsUnderAnyTutorial());
    EXPECT_TRUE(manager.IsTutorialComplete(*manager.GetTutorial(5)));
    // The watcher of tutorial 6 reads the completion from the progress and starts it at the overlay's check.
    manager.ForceCheckTrigger();
    EXPECT_EQ(manager.GetCurrentTutorial(), manager.GetTutorial(6));
    EXPECT_EQ(Progress(*ServerState()), (P{{1, -1}, {2, -1}, {5, -1}, {6, 0}}));
}

TEST_F(Tutorials, ProgressOfUnknownTutorialsAndStepsPastTheEndStartsNothing) {
    ASSERT_TRUE(SignIn());
    auto progress = [](std::int64_t id, std::int64_t step) {
        auto entry = std::make_shared<TutorialProgressData>();
        entry->set_tutorialId(id);
        entry->set_tutorialStepIndex(step);
        return entry;
    };
    gameData.Data()->set_tutorialProgressData({progress(99, 0), progress(2, 7), progress(1, -1)});
    auto& manager = Start();
    EXPECT_FALSE(manager.IsUnderAnyTutorial());
    EXPECT_TRUE(manager.IsAnyTutorialWasStarted());
    EXPECT_FALSE(manager.IsTutorialWasStarted(manager.GetTutorial(99)));
    manager.ForceCheckTrigger();
    EXPECT_FALSE(manager.IsUnderAnyTutorial()) << "2 stays started, 3 never triggers, 4 waits for 3";
    EXPECT_TRUE(starts.empty());
}

// The server keeps what a client reports of a real tutorial and nothing else: an id of 0 or less, or a step below
// -1, is refused.
TEST_F(Tutorials, TheServerKeepsTheReportedStepsOfRealTutorialsOnly) {
    ASSERT_TRUE(SignIn());
    for (const auto& [id, step] : std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {-4, 0}, {7, -2}}) {
        service.UpdateTutorialProgress(id, step);
    }
    service.UpdateTutorialProgress(7, 2);
    service.UpdateTutorialProgress(9, 0);
    service.UpdateTutorialProgress(7, -1);
    EXPECT_EQ(Progress(*ServerState()), (P{{7, -1}, {9, 0}}));
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Progress(*gameData.Data()), (P{{7, -1}, {9, 0}})) << "the game state of the next login";
}

}  // namespace
}  // namespace Vorn
