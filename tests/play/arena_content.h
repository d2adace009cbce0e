#pragma once
// The sandbox's own content copied for one test, where every new account has a squad in a barracks, so that it can
// fight in the arena and be found there, with the game's battle tables beside it, since the server fights the battles
// itself.

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "../castle/changed_account.h"
#include "support/app_driver.h"

namespace Vorn::Testing {

/// Copies the content under `folder` and answers the folder to give the server; `edit` then changes the starting
/// account and the arena's rules (pvp/pvp.json). The caller removes the folder.
inline std::filesystem::path SandboxWithArena(
    const std::filesystem::path& folder,
    const std::function<void(nlohmann::json& account, nlohmann::json& arena)>& edit = {}) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(ContentPath("battle"), folder / "battle", std::filesystem::copy_options::recursive);
    std::filesystem::copy(ContentPath("sandbox"), folder / "sandbox", std::filesystem::copy_options::recursive);
    const auto accountFile = folder / "sandbox" / "new_account.json";
    const auto arenaFile = folder / "sandbox" / "pvp" / "pvp.json";
    auto account = nlohmann::json::parse(std::ifstream(accountFile));
    auto arena = nlohmann::json::parse(std::ifstream(arenaFile));
    PutSquadInBarracks(account);
    if (edit) edit(account, arena);
    std::ofstream(accountFile) << account.dump();
    std::ofstream(arenaFile) << arena.dump();
    return folder / "sandbox";
}

}  // namespace Vorn::Testing
