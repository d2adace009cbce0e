#pragma once
// The sandbox's content copied for one test, with the new account that the test needs.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "records/enums.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"

namespace Vorn::Testing {

/// A copy of the sandbox's content in a fresh folder of the running test, named after `kind`, whose new account
/// `change` has rewritten. The test removes the folder when it ends.
inline std::filesystem::path SandboxContentWithNewAccount(std::string_view kind,
                                                          const std::function<void(nlohmann::json&)>& change) {
    const auto content = FreshTestFolder(kind);
    std::filesystem::copy(ContentPath("sandbox"), content, std::filesystem::copy_options::recursive);
    auto account = nlohmann::json::parse(std::ifstream(content / "new_account.json"));
    change(account);
    std::ofstream(content / "new_account.json") << account.dump();
    return content;
}

/// A barracks (room 7) beside the gold mine, with dwellers 1 and 2 in it: the squad of a mission.
inline void PutSquadInBarracks(nlohmann::json& account) {
    account["roomData"].push_back({{"id", 7},
                                   {"type", static_cast<int>(RoomType::Barracks)},
                                   {"level", 1},
                                   {"link", 0},
                                   {"gridIndex", {{"x", 10}, {"y", 0}, {"z", 0}}},
                                   {"upgrading", 0}});
    for (auto& unit : account["unitData"]) {
        if (unit["id"] != 3) unit["workRoomId"] = 7;
    }
}

/// A game fixture that may play a new account rewritten for its test, in a copy of the sandbox's content that goes
/// when the test ends. Without `SetUpOnAccount` it plays the plain new account.
template <typename Game>
class OnChangedAccount : public Game {
protected:
    void SetUpOnAccount(std::string_view kind, const std::function<void(nlohmann::json&)>& change) {
        changedContent = SandboxContentWithNewAccount(kind, change);
        this->sandboxContent = changedContent;
        Game::SetUp();
    }
    void TearDown() override {
        Game::TearDown();
        if (!changedContent.empty()) std::filesystem::remove_all(changedContent);
    }

    std::filesystem::path changedContent;
};

}  // namespace Vorn::Testing
