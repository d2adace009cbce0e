// The hand-over of a battle to its scene, and the end reporters' one answer.

#include "battle_scenes/rules/battle_data_provider.h"

#include <gtest/gtest.h>

#include "battle_scenes/rules/battle_view_option.h"
#include "engine/inject/container.h"
#include "records/reward_data.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

std::shared_ptr<UnitData> Dweller(std::int64_t id) {
    auto dweller = std::make_shared<UnitData>();
    dweller->set_id(id);
    dweller->set_type(1);
    return dweller;
}

/// Answers when the test says so, as a server would.
class LateOverHandler final : public BattleOverHandler {
public:
    // Counts the calls of Over, so a test can tell when a report was sent and how often.
    int reports = 0;
    // Kept after Over returns, so that a test can answer late, twice, or after the subscriber has
    // gone. It is set only once a subscription has caused a report, so call it after that.
    SetBattleOverInfo answer;

protected:
    void Over(BattleConstants::Team, SetBattleOverInfo setBattleOverInfo, ReportFailed) override {
        ++reports;
        answer = std::move(setBattleOverInfo);
    }
};

TEST(BattleHandOver, EachSideGetsOneFighterPerDwellerInOrder) {
    auto data = BattleDataProvider::Create({Dweller(7), Dweller(3)}, {Dweller(9)}, {1, 2, 3}, 16777216, nullptr);

    ASSERT_EQ(data->team0Fighters.size(), 2u);
    ASSERT_EQ(data->team1Fighters.size(), 1u);
    EXPECT_EQ(data->team0Fighters[0].team(), BattleConstants::Team::_0);
    EXPECT_EQ(data->team1Fighters[0].team(), BattleConstants::Team::_1);
    // The dwellers came in as 7, 3, so id 3 at index 1 shows that the given order is kept and not
    // sorted by id.
    EXPECT_EQ(data->team0Data[1]->id(), 3);
    EXPECT_EQ(data->randomMax, 16777216);
    EXPECT_EQ(data->randomNumbers, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(BattleDataProvider::CreateFighterData({}, BattleConstants::Team::_1).empty());
}

TEST(BattleHandOver, TheResultIsReportedOnlyToASubscriberAndOnlyOnce) {
    LateOverHandler handler;
    // Asking for the stream sends nothing yet; the count goes to 1 only when Subscribe runs below.
    auto stream = handler.BattleOver(BattleConstants::Team::_0);
    EXPECT_EQ(handler.reports, 0);

    std::vector<BattleRewards> received;
    bool completed = false;
    stream.Subscribe([&](const BattleRewards& rewards) { received.push_back(rewards); }, [](std::exception_ptr) {},
                     [&] { completed = true; });
    ASSERT_EQ(handler.reports, 1);
    handler.answer(RewardList{std::make_shared<RewardData>()});
    // The first answer completes the stream, so this one must be dropped. The single list received
    // has one entry, which shows that it came from the first answer.
    handler.answer(RewardList{});

    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0].has_value());
    EXPECT_EQ(received[0]->size(), 1u);
    EXPECT_TRUE(completed);
}

TEST(BattleHandOver, ASubscriberThatLetGoHearsNothingOfALateAnswer) {
    LateOverHandler handler;
    int received = 0;
    auto subscription = handler.BattleOver(BattleConstants::Team::_1).Subscribe([&] { ++received; });
    subscription.Dispose();
    // The handler still holds the callback after Dispose, so calling it has to work and reach
    // nobody.
    handler.answer(std::nullopt);
    EXPECT_EQ(received, 0);
}

TEST(BattleHandOver, AReplayGrantsNothingWhoeverWins) {
    ReplayOverHandler replay;
    for (auto winner : {BattleConstants::Team::_0, BattleConstants::Team::_1, BattleConstants::Team::None}) {
        // There are two layers: the outer optional tells whether anything was emitted, the inner
        // one whether there was a list. A replay emits a list that is present but empty, which is
        // not the same as nullopt.
        std::optional<BattleRewards> shown;
        replay.BattleOver(winner).Subscribe([&](const BattleRewards& rewards) { shown = rewards; });
        ASSERT_TRUE(shown.has_value());
        ASSERT_TRUE(shown->has_value());
        EXPECT_TRUE((*shown)->empty());
    }
}

TEST(BattleHandOver, TheSceneGetsTheLaunchsOptionOrTheDefaultOne) {
    auto option = std::make_shared<BattleViewOption>();
    option->SetBackground("bg_mission_cave").SetShowMapButton(false).SetMapButtonSceneName(Scenes::MISSION_SCENE);
    // The second pass gives a null option, for which the helper has to supply a default; !given
    // therefore flips the expected values.
    for (const auto& given : {option, std::shared_ptr<BattleViewOption>()}) {
        BattleSceneLoaderHelper helper(given);
        Engine::Container scene;
        helper.injectHandler(scene);
        const BattleViewOption& bound = scene.Resolve<BattleViewOption>();
        // The addresses are compared because the scene must get the helper's own object, not a
        // copy of it.
        EXPECT_EQ(&bound, helper.Option().get());
        EXPECT_EQ(bound.showMapButton(), !given);
        EXPECT_EQ(bound.mapButtonSceneName(), given ? Scenes::MISSION_SCENE : Scenes::MAP_SCENE);
        EXPECT_EQ(bound.homeButtonSceneName(), Scenes::HOME_SCENE);
        EXPECT_EQ(bound.background().empty(), !given);
        EXPECT_FALSE(helper.asyncLoadHandler);
    }
}

}  // namespace
}  // namespace Vorn
