#pragma once
// The sandbox's own content copied for one test, with a level-1 equipment workshop beside the new account's gold mine
// and whatever cards and resources the test gives the account.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "support/app_driver.h"

namespace Vorn::Testing {

inline constexpr std::int64_t WorkshopRoomId = 7;

/// A fresh copy under the temporary folder, named after the running test (and the process, so that two checkouts
/// testing at once keep apart); `edit` changes the starting account after the workshop is added. The caller removes
/// the folder.
inline std::filesystem::path SandboxWithWorkshop(std::string_view tag,
                                                 const std::function<void(nlohmann::json& account)>& edit) {
    const auto folder = std::filesystem::temp_directory_path() /
                        (std::string("vorn-") + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::copy(ContentPath("sandbox"), folder, std::filesystem::copy_options::recursive);
    auto account = nlohmann::json::parse(std::ifstream(folder / "new_account.json"));
    account["roomData"].push_back({{"id", WorkshopRoomId},
                                   {"type", 69},
                                   {"level", 1},
                                   {"link", 0},
                                   {"gridIndex", {{"x", 10}, {"y", 0}, {"z", 0}}},
                                   {"upgrading", 0}});
    account["globalRoomId"] = WorkshopRoomId + 1;
    edit(account);
    std::ofstream(folder / "new_account.json") << account.dump();
    return folder;
}

}  // namespace Vorn::Testing
