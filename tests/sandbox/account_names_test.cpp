// The names that new accounts are given, as a player meets them at the first login and at every later one.

#include "sandbox/account_names.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "../castle/played_sandbox.h"
#include "home_ui/rules/home_screen_rules.h"
#include "records/player.h"
#include "sandbox/store.h"

namespace Vorn::Sandbox {
namespace {

std::string ShippedNames() { return SandboxContent() + "/account_names.json"; }

class AccountNaming : public PlayedSandbox {
protected:
    std::string Name() {
        const auto gameData = Load();
        return gameData->player() ? gameData->player()->name() : "";
    }
    /// Rewrites an account as the sandbox kept it before accounts were named.
    void StoreNameless(const std::string& userId) {
        Store store((folder / "accounts.sqlite").string());
        GameData gameData;
        gameData.DecodeAt(*store.LoadGameData(userId));
        gameData.player()->set_name("");
        store.SaveGameData(userId, gameData.EncodeToBytes());
    }
};

TEST_F(AccountNaming, ANewAccountHasANameThatThePlayerCouldHaveTypedAndKeepsIt) {
    const auto first = player->login.uid;
    const std::string name = Name();
    EXPECT_EQ(name, AccountNames::Load(ShippedNames()).For(first));
    const auto check = HomeScreenRules::CheckPlayerName(name);
    EXPECT_TRUE(check.Accepted()) << name;
    EXPECT_EQ(check.name, name);

    Restart();
    EXPECT_EQ(Name(), name) << "a second login renames nobody";

    // An account kept without a name by an earlier sandbox gets its name at its next login, and only then.
    Stop();
    StoreNameless(first);
    Start(first);
    EXPECT_EQ(Name(), name);
}

TEST(AccountNames, EveryNameFollowsTheRenameRuleAndTheSameIdAlwaysGetsTheSameName) {
    const auto names = AccountNames::Load(ShippedNames());
    std::set<std::string> given;
    for (int account = 1; account <= 200; ++account) {
        const std::string id = "u" + std::to_string(account);
        const std::string name = names.For(id);
        EXPECT_EQ(names.For(id), name);
        EXPECT_TRUE(HomeScreenRules::CheckPlayerName(name).Accepted()) << name;
        given.insert(name);
    }
    // Neighbouring ids are not named alike.
    EXPECT_GT(given.size(), 100u);
}

TEST(AccountNames, ListsThatCouldMakeANameNoPlayerCouldTakeAreRefusedWithTheFile) {
    struct Case {
        const char* json;
        const char* what;
    };
    const Case cases[] = {
        {R"({"first": ["Silverbright"], "second": ["moor"]})", "\"Silverbrightmoor\""},
        {R"({"first": [" Oak"], "second": ["moor"]})", "\" Oakmoor\""},
        {R"({"first": [], "second": ["moor"]})", "\"first\" is empty"},
        {R"({"first": ["Oak"]})", "second"},
    };
    const auto path = Testing::FreshTestFolder("names") / "account_names.json";
    for (const Case& bad : cases) {
        std::ofstream(path) << bad.json;
        try {
            AccountNames::Load(path.string());
            ADD_FAILURE() << bad.json << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(bad.what), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
}  // namespace Vorn::Sandbox
