#pragma once
// The player whom the equipment's tests start from, written into a sandbox's accounts file before it starts.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "records/game_data.h"
#include "sandbox/store.h"
#include "wire/json.h"

namespace Vorn::Testing {

inline constexpr std::int64_t SandboxStart = 1'800'000'000;
inline constexpr std::int64_t Sword = 1001;         // weapon, 30 s and 30 Iron at level 1, 2 copies for level 2
inline constexpr std::int64_t PhoenixStaff = 1007;  // weapon, 150 s at level 1

// A workshop at level 1, a card of each of two weapons, a dweller with a weapon and an armour slot and one stored
// chest with id 3.
inline constexpr const char* CrafterAccount = R"({
  "player": {"id": "crafter", "name": "Crafter"},
  "roomData": [{"id": 1, "type": 69, "level": 1}],
  "resource": [{"type": 1, "amount": 2500}, {"type": 2, "amount": 2000}, {"type": 3, "amount": 2000},
               {"type": 4, "amount": 2000}, {"type": 5, "amount": 2000}, {"type": 6, "amount": 500}],
  "equipmentCardData": [{"equipmentId": 1001, "level": 1, "amount": 5},
                        {"equipmentId": 1007, "level": 1, "amount": 0}],
  "unitData": [{"id": 7, "name": "Ada", "slots": [{"type": 1}, {"type": 2}]}],
  "storedItems": [{"id": 3, "count": 1, "reviewed": 1, "item": {"type": 1, "chestItem": {"chestType": 1}}}]
})";

/// A fresh data folder for the running test, holding the crafter's account. The process id keeps two runs of the
/// same test apart (two checkouts testing at once): each would otherwise wipe the other's accounts mid-test.
inline std::filesystem::path SeedCrafter() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::temp_directory_path() / ("vorn-equipment-" + std::to_string(::getpid()) + "-" +
                                                                  test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Sandbox::Store store((folder / "accounts.sqlite").string());
    GameData account;
    Wire::ReadJson(account, CrafterAccount);
    store.SaveGameData("crafter", account.EncodeToBytes());
    return folder;
}

}  // namespace Vorn::Testing
