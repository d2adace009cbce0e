#include "sandbox/handlers.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "records/game_data.h"
#include "records/server_config.h"
#include "records/server_unit_config.h"
#include "sandbox/store.h"
#include "wire/json.h"

namespace Vorn::Sandbox {

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("Cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

template <typename T>
std::shared_ptr<T> ReadRecord(const std::string& path) {
    auto record = std::make_shared<T>();
    try {
        Wire::ReadJson(*record, ReadFile(path));
    } catch (const std::exception& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
    return record;
}

}  // namespace

Content Content::Load(const std::string& folder) {
    Content content;
    content.serverConfig = ReadRecord<ServerConfig>(folder + "/server_config.json");
    content.newAccount = ReadRecord<GameData>(folder + "/new_account.json")->EncodeToBytes();
    content.folder = folder;
    const std::string login = folder + "/login.json";
    try {
        content.tokenPassword = nlohmann::json::parse(ReadFile(login)).at("tokenPassword").get<std::string>();
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(login + ": " + error.what());
    }
    // The dwellers' rules lie beside the configuration, in the folder of their feature.
    content.serverConfig->set_unitConfig(ReadRecord<ServerUnitConfig>(folder + "/dwellers/units.json"));
    LoadEquipmentContent(content, folder);
    return content;
}

std::shared_ptr<GameData> CallContext::LoadGameData(const std::string& ofUser) const {
    const auto bytes = store.LoadGameData(ofUser);
    if (!bytes) return nullptr;
    auto gameData = std::make_shared<GameData>();
    gameData->DecodeAt(*bytes);
    return gameData;
}

void CallContext::SaveGameData(const GameData& gameData) const { SaveGameData(userId, gameData); }

void CallContext::SaveGameData(const std::string& ofUser, const GameData& gameData) const {
    store.SaveGameData(ofUser, gameData.EncodeToBytes());
}

const Handler* Handlers::Find(std::int32_t tag) const {
    const auto found = handlers.find(tag);
    return found == handlers.end() ? nullptr : &found->second;
}

Handlers Handlers::All() {
    Handlers handlers;
    AddSessionHandlers(handlers);
    AddShopHandlers(handlers);
    AddSocialHandlers(handlers);
    AddGoalsHandlers(handlers);
    AddMissionsHandlers(handlers);
    AddEquipmentHandlers(handlers);
    return handlers;
}

}  // namespace Vorn::Sandbox
