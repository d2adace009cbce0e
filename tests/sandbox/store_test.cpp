// The sandbox's accounts file and the handlers that work on it; what they answer whole fits in one frame.

#include "sandbox/store.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "protocol/messages/get_game_data.h"
#include "protocol/messages/get_pvp_attack_history.h"
#include "protocol/messages/get_pvp_defend_history.h"
#include "protocol/messages/get_server_config.h"
#include "protocol/messages/get_user_data.h"
#include "records/battle_setup_record.h"
#include "records/game_data.h"
#include "records/pvp_record.h"
#include "records/unit_data.h"
#include "sandbox/handlers.h"
#include "support/base/test_data.h"

namespace Vorn::Sandbox {
namespace {

// lexically_normal folds the ".." as text, without asking the file system: a/b/../content/sandbox
// becomes a/content/sandbox.
std::string ContentFolder() { return (Testing::DataPath("..") / "content" / "sandbox").lexically_normal().string(); }

TEST(Store, KeepsAnyUserIdAsDataNeverAsSql) {
    Store store(":memory:");
    // The ids try a quote that would end an SQL literal, a double quote, the LIKE wildcard and
    // bytes outside ASCII.
    const std::vector<std::string> ids = {"u1", "x'); DROP TABLE accounts; --", "a\"b", "%", "\xc5\x81"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Each id gets bytes of its own length and value: the first {0}, the third {2, 2, 2}. All
        // are saved before the first is read, so a row overwritten or matched by another id would
        // show.
        store.SaveGameData(ids[i], std::vector<std::uint8_t>(i + 1, static_cast<std::uint8_t>(i)));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(store.LoadGameData(ids[i]), std::vector<std::uint8_t>(i + 1, static_cast<std::uint8_t>(i))) << ids[i];
    }
    // A mere prefix of "u1" finds nothing, so ids are matched whole.
    EXPECT_EQ(store.LoadGameData("u"), std::nullopt);
    // Only the first call for a user returns true; later ones find the mark already set.
    EXPECT_TRUE(store.MarkLoaded("u1"));
    EXPECT_FALSE(store.MarkLoaded("u1"));
    // The count starts at 1 in a new store, whatever accounts were saved under other ids.
    EXPECT_EQ(store.NextUserNumber(), 1);
    EXPECT_EQ(store.NextUserNumber(), 2);
}

TEST(Store, ATransactionThatEndsWithoutCommitLeavesNothing) {
    // The process id keeps test processes that run side by side off each other's file; the removal
    // clears one left by an earlier process with the same number.
    const auto path = std::filesystem::temp_directory_path() / ("vorn-store-" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    {
        // The scope closes this store before the file is opened again, so the checks below read
        // what reached the file.
        Store store(path.string());
        {
            Store::Transaction kept(store);
            store.SaveGameData("u1", {1});
            kept.Commit();
        }
        {
            // Leaving the block without Commit must undo both writes, the overwritten account and
            // the new value. The account goes back to {1}, the state that the first transaction
            // committed.
            Store::Transaction dropped(store);
            store.SaveGameData("u1", {2});
            store.SetValue("last_time", 99);
        }
    }
    Store reopened(path.string());
    EXPECT_EQ(reopened.LoadGameData("u1"), std::vector<std::uint8_t>{1});
    // The 0 passed in is the default for a missing value, so reading it shows that the 99 was not
    // kept.
    EXPECT_EQ(reopened.Value("last_time", 0), 0);
    std::filesystem::remove(path);
}

// Two connections to one file, as a second server or a reader beside the server has: the one that finds the file
// locked waits for the other's transaction instead of failing.
TEST(Store, AConnectionWaitsForAnothersTransactionOnTheSameFile) {
    const auto path = std::filesystem::temp_directory_path() / ("vorn-store-shared-" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    Store first(path.string()), second(path.string());
    std::promise<void> begun;
    std::thread writer([&] {
        Store::Transaction held(first);
        first.SaveGameData("u1", {1});
        // Signalled after the write and before the commit, so the main thread begins its own
        // transaction while this one is open.
        begun.set_value();
        // Keeps the transaction open long enough for the other connection to run into it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        held.Commit();
    });
    begun.get_future().wait();
    std::optional<std::vector<std::uint8_t>> seen;
    // The macro also catches what a locked file would throw, so the join below is still reached.
    // Destroying a std::thread that was not joined would end the whole process.
    EXPECT_NO_THROW({
        Store::Transaction next(second);
        second.SaveGameData("u2", {2});
        seen = second.LoadGameData("u1");
        next.Commit();
    });
    writer.join();
    // Finding u1 here means the second transaction read the file after the first had committed.
    EXPECT_EQ(seen, std::vector<std::uint8_t>{1}) << "the second writer comes after the first";
    EXPECT_EQ(Store(path.string()).LoadGameData("u2"), std::vector<std::uint8_t>{2});
    std::filesystem::remove(path);
}

TEST(Content, NamesTheFileThatCannotBeRead) {
    const auto folder = std::filesystem::temp_directory_path() / ("vorn-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // A good configuration is put beside the bad file, so that new_account.json is the one to
    // blame. The copy overwrites because the folder may remain from an earlier run.
    std::filesystem::copy_file(ContentFolder() + "/server_config.json", folder / "server_config.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(folder / "new_account.json") << R"({"builders": "two"})";
    try {
        Content::Load(folder.string());
        // ADD_FAILURE records the failure without leaving the test, so the folder is still removed
        // below.
        ADD_FAILURE() << "a wrong field was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("new_account.json"), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(folder);
}

/// A new account "u1" and every handler, called at the server time 777.
class Handling : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the store is open and the
    // content loaded.
    Handling() { store.SaveGameData("u1", content.newAccount); }

    template <typename Message>
    std::shared_ptr<typename Message::response> Call(const typename Message::request& request = {}) {
        const auto* handler = handlers.Find(Message::Tag);
        if (!handler) {
            ADD_FAILURE() << "no handler for " << Message::Tag;
            return nullptr;
        }
        // The cast is unchecked: it relies on the handler found under a message's tag answering
        // with that message's response type.
        return std::static_pointer_cast<typename Message::response>((*handler)(context, request));
    }

    Store store{":memory:"};
    const Content content = Content::Load(ContentFolder());
    const Handlers handlers = Handlers::All();
    // Built from the store and the content, so it must stay declared after them; members are
    // initialised in the order of their declaration.
    CallContext context{store, content, "u1", 777, false};
};

TEST_F(Handling, TheAccountIsLoadedAndOnlyItsFirstLoadIsNew) {
    const auto first = Call<GetGameData>();
    EXPECT_TRUE(first->gameData()->newAccount());
    EXPECT_EQ(first->gameData()->time(), 777);
    EXPECT_FALSE(Call<GetGameData>()->gameData()->newAccount());

    GetUserData::request visit;
    visit.set_userId("nobody");
    const auto missing = Call<GetUserData>(visit);
    // An unknown user still gets an answer: a result other than 0 and no user data.
    EXPECT_EQ(missing->result(), 8);
    EXPECT_EQ(missing->userData(), nullptr);
}

/// The largest answer frame a record can go out in: under the longest session number.
std::size_t AnswerSize(const Wire::Record& answer) {
    return PackMessage(std::nullopt, std::numeric_limits<std::int64_t>::max(), &answer).size();
}

/// A fight as long as a server-made one gets: six dwellers of the account a side and 1,024 random numbers.
std::shared_ptr<PVPRecord> Fight(const GameData& account, std::int64_t number) {
    std::vector<std::shared_ptr<UnitData>> squad;
    // The modulo repeats dwellers when the account has fewer than six: with four, the squad is 0,
    // 1, 2, 3, 0, 1. The account needs at least one, or this divides by zero.
    for (std::size_t i = 0; i < 6; ++i) squad.push_back(account.unitData()[i % account.unitData().size()]);
    std::vector<std::int64_t> numbers;
    // Spreads the numbers over the range below 2^24 in a repeatable way; for fight 1 the first two
    // are 1 and 3635634. The largest product is about 2.7e12, well within 64 bits.
    for (std::int64_t i = 0; i < 1024; ++i) numbers.push_back((i * 2654435761 + number) % (1 << 24));
    auto setup = std::make_shared<BattleSetupRecord>();
    setup->set_team0(squad);
    setup->set_team1(squad);
    setup->set_randomNumbers(numbers);
    setup->set_randomMax(1 << 24);
    auto fight = std::make_shared<PVPRecord>();
    // The id is a single byte, so it tells fights apart only up to number 255; the test below goes
    // to 40.
    fight->set_id(std::vector<std::uint8_t>{static_cast<std::uint8_t>(number)});
    fight->set_time(number);
    fight->set_attackerId("u1");
    fight->set_defenderId("u2");
    fight->set_battleData(setup);
    return fight;
}

TEST_F(Handling, TheConfigurationTheAccountAndFullHistoriesFitInOneFrame) {
    EXPECT_LE(AnswerSize(*Call<GetServerConfig>()), MaxFrame);
    const auto account = Call<GetGameData>();
    EXPECT_LE(AnswerSize(*account), MaxFrame);

    // Each fight's time is its number, which lets the checks below read the order from the times.
    for (std::int64_t number = 1; number <= 40; ++number) RecordFight(context, Fight(*account->gameData(), number));
    const auto attacks = Call<GetPVPAttackHistory>();
    EXPECT_LE(AnswerSize(*attacks), MaxFrame);
    // The newest fights are kept, newest first.
    ASSERT_FALSE(attacks->data().empty());
    EXPECT_EQ(attacks->data().front()->time(), 40);
    // With n fights kept, the last must be number 41 - n: if 10 were kept, they would run from 40
    // down to 31.
    EXPECT_EQ(attacks->data().back()->time(), 41 - static_cast<std::int64_t>(attacks->data().size()));

    // The same context now calls as the defender. Each fight was recorded once, yet it must appear
    // in both players' histories.
    context.userId = "u2";
    const auto defences = Call<GetPVPDefendHistory>();
    EXPECT_LE(AnswerSize(*defences), MaxFrame);
    EXPECT_EQ(defences->data().size(), attacks->data().size());
}

}  // namespace
}  // namespace Vorn::Sandbox
