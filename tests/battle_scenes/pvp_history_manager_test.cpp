// The fight history kept by the sandbox and loaded over real sockets.

#include "battle_scenes/rules/pvp_history_manager.h"

#include <gtest/gtest.h>

#include "goals/signed_in_game.h"
#include "protocol/messages/get_pvp_record.h"
#include "records/pvp_record.h"

namespace Vorn {
namespace {

// Builds a fight that the attacker won. The one-byte key becomes the whole id, so each fight in a
// test needs its own key, and `checked` says whether the defender has already seen it.
std::shared_ptr<PVPRecord> Fight(const std::string& attacker, const std::string& defender, std::uint8_t key,
                                 bool checked) {
    auto fight = std::make_shared<PVPRecord>();
    fight->set_id(Wire::Bytes{key});
    fight->set_attackerId(attacker);
    fight->set_defenderId(defender);
    fight->set_win(1);
    fight->set_isChecked(checked);
    return fight;
}

class FightHistory : public SignedInGame {
protected:
    // The manager is bound between BindApp and StartApp, so the container already knows it when
    // the app starts.
    PVPHistoryManager& Start() {
        BindApp();
        container.Bind<PVPHistoryManager>().AtStart();
        StartApp();
        return container.Resolve<PVPHistoryManager>();
    }
};

TEST_F(FightHistory, LoadsBothSidesAndCountsTheDefencesNotSeen) {
    ASSERT_TRUE(SignIn());
    // The player attacks once (key 1) and is attacked six times (keys 2 to 7). Of the defences, 3,
    // 4 and 5 are already seen, which leaves 2, 6 and 7 as new.
    WithStore([](Sandbox::CallContext& context) {
        const auto me = context.userId;
        Sandbox::RecordFight(context, Fight(me, "u90", 1, true));
        for (std::uint8_t key = 2; key <= 5; ++key) Sandbox::RecordFight(context, Fight("u9", me, key, key != 2));
        Sandbox::RecordFight(context, Fight("u8", me, 6, false));
        Sandbox::RecordFight(context, Fight("u8", me, 7, false));
    });
    ASSERT_TRUE(Restart());
    auto& history = Start();
    ASSERT_EQ(AwaitPumped(history.Load()).value, true);

    ASSERT_TRUE(history.HasAttackHistory());
    EXPECT_EQ(history.pvpAttackHistory->size(), 1u);
    ASSERT_TRUE(history.HasDefendHistory());
    EXPECT_EQ(history.pvpDefendHistory->size(), 6u);
    // The list runs from newest to oldest, so the fight recorded last, key 7, comes first.
    EXPECT_EQ(history.pvpDefendHistory->front()->id(), Wire::Bytes{7});
    EXPECT_EQ(history.newDefendHistory.Value(), 3);

    // A replay asks for one of the player's own fights; another id brings no record.
    std::shared_ptr<GetPVPRecord::response> own;
    // In fight 4 the player is the defender, which shows that a fight counts as the player's own
    // from either side.
    service.GetPVPRecord(Wire::Bytes{4}).Subscribe([&](const auto& answer) { own = answer; });
    ASSERT_TRUE(PumpUntil([&] { return own != nullptr; }));
    ASSERT_NE(own->record(), nullptr);
    EXPECT_EQ(own->record()->attackerId(), "u9");

    // Reset must clear the count along with the lists, or a badge of 3 would outlive the fights it
    // counted.
    history.Reset();
    EXPECT_FALSE(history.HasDefendHistory());
    EXPECT_EQ(history.newDefendHistory.Value(), 0);
}

// Having no fights is a successful load, not a failed one: Load still answers true and both sides
// simply report no history.
TEST_F(FightHistory, ANewPlayerHasNoFightsOnEitherSide) {
    ASSERT_TRUE(SignIn());
    auto& history = Start();
    ASSERT_EQ(AwaitPumped(history.Load()).value, true);
    EXPECT_FALSE(history.HasAttackHistory());
    EXPECT_FALSE(history.HasDefendHistory());
    EXPECT_EQ(history.newDefendHistory.Value(), 0);
}

}  // namespace
}  // namespace Vorn
