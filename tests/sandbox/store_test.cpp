// The sandbox's accounts file and the handlers that work on it.

#include "sandbox/store.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "protocol/messages/get_game_data.h"
#include "protocol/messages/get_user_data.h"
#include "records/game_data.h"
#include "sandbox/handlers.h"
#include "support/base/test_data.h"

namespace Vorn::Sandbox {
namespace {

std::string ContentFolder() { return (Testing::DataPath("..") / "content" / "sandbox").lexically_normal().string(); }

TEST(Store, KeepsAnyUserIdAsDataNeverAsSql) {
    Store store(":memory:");
    const std::vector<std::string> ids = {"u1", "x'); DROP TABLE accounts; --", "a\"b", "%", "\xc5\x81"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        store.SaveGameData(ids[i], std::vector<std::uint8_t>(i + 1, static_cast<std::uint8_t>(i)));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(store.LoadGameData(ids[i]), std::vector<std::uint8_t>(i + 1, static_cast<std::uint8_t>(i))) << ids[i];
    }
    EXPECT_EQ(store.LoadGameData("u"), std::nullopt);
    EXPECT_TRUE(store.MarkLoaded("u1"));
    EXPECT_FALSE(store.MarkLoaded("u1"));
    EXPECT_EQ(store.NextUserNumber(), 1);
    EXPECT_EQ(store.NextUserNumber(), 2);
}

TEST(Store, ATransactionThatEndsWithoutCommitLeavesNothing) {
    const auto path = std::filesystem::temp_directory_path() / ("vorn-store-" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    {
        Store store(path.string());
        {
            Store::Transaction kept(store);
            store.SaveGameData("u1", {1});
            kept.Commit();
        }
        {
            Store::Transaction dropped(store);
            store.SaveGameData("u1", {2});
            store.SetValue("last_time", 99);
        }
    }
    Store reopened(path.string());
    EXPECT_EQ(reopened.LoadGameData("u1"), std::vector<std::uint8_t>{1});
    EXPECT_EQ(reopened.Value("last_time", 0), 0);
    std::filesystem::remove(path);
}

TEST(Content, NamesTheFileThatCannotBeRead) {
    const auto folder = std::filesystem::temp_directory_path() / ("vorn-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(ContentFolder() + "/server_config.json", folder / "server_config.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "new_account.json") << R"({"builders": "two"})";
    try {
        Content::Load(folder.string());
        ADD_FAILURE() << "a wrong field was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("new_account.json"), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(folder);
}

TEST(SessionHandlers, LoadTheAccountAndMarkOnlyItsFirstLoadNew) {
    Store store(":memory:");
    const Content content = Content::Load(ContentFolder());
    store.SaveGameData("u1", content.newAccount);
    const Handlers handlers = Handlers::All();
    CallContext context{store, content, "u1", 777, false};

    const auto* load = handlers.Find(GetGameData::Tag);
    ASSERT_NE(load, nullptr);
    const GetGameData::request request;
    const auto first = std::static_pointer_cast<GetGameData::response>((*load)(context, request));
    EXPECT_TRUE(first->gameData()->newAccount());
    EXPECT_EQ(first->gameData()->time(), 777);
    const auto second = std::static_pointer_cast<GetGameData::response>((*load)(context, request));
    EXPECT_FALSE(second->gameData()->newAccount());

    GetUserData::request visit;
    visit.set_userId("nobody");
    const auto missing =
        std::static_pointer_cast<GetUserData::response>((*handlers.Find(GetUserData::Tag))(context, visit));
    EXPECT_EQ(missing->result(), 8);
    EXPECT_EQ(missing->userData(), nullptr);
}

}  // namespace
}  // namespace Vorn::Sandbox
