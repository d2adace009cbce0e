// What the sandbox answers in one piece (the configuration, the account, the fight histories) fits in one frame.

#include <gtest/gtest.h>

#include "protocol/messages/get_game_data.h"
#include "protocol/messages/get_pvp_attack_history.h"
#include "protocol/messages/get_pvp_defend_history.h"
#include "protocol/messages/get_server_config.h"
#include "records/battle_setup_record.h"
#include "records/game_data.h"
#include "records/pvp_record.h"
#include "records/unit_data.h"
#include "sandbox/handlers.h"
#include "sandbox/store.h"
#include "support/base/test_data.h"

namespace Vorn::Sandbox {
namespace {

// The path is tidied as text, so the ".." step is folded away without looking at the disk.
std::string ContentFolder() { return (Testing::DataPath("..") / "content" / "sandbox").lexically_normal().string(); }

/// The largest answer frame a record can go out in: under the longest session number.
std::size_t AnswerSize(const Wire::Record& answer) {
    return PackMessage(std::nullopt, std::numeric_limits<std::int64_t>::max(), &answer).size();
}

/// A fight as long as a server-made one gets: six dwellers of the account a side and 1,024 random numbers.
std::shared_ptr<PVPRecord> Fight(const GameData& account, std::int64_t number) {
    std::vector<std::shared_ptr<UnitData>> squad;
    // The index wraps round, so an account with fewer than six dwellers fills the squad by
    // repeating them. It needs at least one, as the remainder by zero is undefined.
    for (std::size_t i = 0; i < 6; ++i) squad.push_back(account.unitData()[i % account.unitData().size()]);
    std::vector<std::int64_t> numbers;
    // The remainder keeps each number below the randomMax set further down, and adding the fight's
    // number makes the sequences differ between fights.
    for (std::int64_t i = 0; i < 1024; ++i) numbers.push_back((i * 2654435761 + number) % (1 << 24));
    auto setup = std::make_shared<BattleSetupRecord>();
    setup->set_team0(squad);
    setup->set_team1(squad);
    setup->set_randomNumbers(numbers);
    setup->set_randomMax(1 << 24);
    auto fight = std::make_shared<PVPRecord>();
    // The id is a single byte, so it is distinct only for numbers up to 255; the test goes to 40.
    fight->set_id(std::vector<std::uint8_t>{static_cast<std::uint8_t>(number)});
    fight->set_time(number);
    fight->set_attackerId("u1");
    fight->set_defenderId("u2");
    fight->set_battleData(setup);
    return fight;
}

TEST(FrameLimits, TheConfigurationTheAccountAndFullHistoriesFitInOneFrame) {
    Store store(":memory:");
    const Content content = Content::Load(ContentFolder());
    // The account has to be stored before the calls below, which are made as this user.
    store.SaveGameData("u1", content.newAccount);
    const Handlers handlers = Handlers::All();
    CallContext context{store, content, "u1", 777, false};
    // Handlers are called directly, with no connection between. The context is captured by
    // reference, so a later change of user applies to the calls after it.
    auto call = [&](std::int32_t tag, const Wire::Record& request) { return (*handlers.Find(tag))(context, request); };

    EXPECT_LE(AnswerSize(*call(GetServerConfig::Tag, GetServerConfig::request{})), MaxFrame);
    // The answer is kept because its game data supplies the dwellers for the fights.
    const auto account =
        std::static_pointer_cast<GetGameData::response>(call(GetGameData::Tag, GetGameData::request{}));
    EXPECT_LE(AnswerSize(*account), MaxFrame);

    // The fight's number is also its time, so 40 is the newest. Every fight has u1 attacking u2
    // and thus belongs in the history of both.
    for (std::int64_t number = 1; number <= 40; ++number) RecordFight(context, Fight(*account->gameData(), number));
    const auto attacks = std::static_pointer_cast<GetPVPAttackHistory::response>(
        call(GetPVPAttackHistory::Tag, GetPVPAttackHistory::request{}));
    EXPECT_LE(AnswerSize(*attacks), MaxFrame);
    // The newest fights are kept, newest first.
    ASSERT_FALSE(attacks->data().empty());
    EXPECT_EQ(attacks->data().front()->time(), 40);
    // How many fights are kept is left open, but they must be the latest ones: if 10 were kept,
    // the oldest would have time 41 - 10 = 31.
    EXPECT_EQ(attacks->data().back()->time(), 41 - static_cast<std::int64_t>(attacks->data().size()));

    // From here the calls are made as the defender, who must see as many fights as the attacker
    // did.
    context.userId = "u2";
    const auto defences = std::static_pointer_cast<GetPVPDefendHistory::response>(
        call(GetPVPDefendHistory::Tag, GetPVPDefendHistory::request{}));
    EXPECT_LE(AnswerSize(*defences), MaxFrame);
    EXPECT_EQ(defences->data().size(), attacks->data().size());
}

}  // namespace
}  // namespace Vorn::Sandbox
