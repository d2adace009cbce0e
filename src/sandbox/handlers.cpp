/*
 * Turns a content folder into the rules the sandbox serves, frames outgoing messages, loads and
 * saves game states, and collects the features' handlers by protocol tag. Content::Load must
 * finish before ServeOnThisThread, which hands the loaded rules to lookups on the calling thread.
 * A call's CallContext reads and writes accounts through the store, which also holds the load
 * counters. Content files that cannot be read or parsed end in a std::runtime_error carrying their
 * path.
 */
#include "sandbox/handlers.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "battle/fighter_animation.h"
#include "engine/core/log.h"
#include "records/data_helper.h"
#include "records/game_data.h"
#include "records/package.h"
#include "records/server_ability_config.h"
#include "records/server_config.h"
#include "records/server_equipment_config.h"
#include "records/server_unit_config.h"
#include "sandbox/account_names.h"
#include "sandbox/store.h"
#include "wire/json.h"
#include "wire/packing.h"

namespace Vorn::Sandbox {

namespace {

// A file that cannot be opened already throws with its path from ReadContentFile; that is no JSON
// exception, so it passes the catch unchanged.
nlohmann::json ParseFile(const std::string& path) {
    try {
        return nlohmann::json::parse(ReadContentFile(path));
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

/// server_config.json, with the rules of rooms/ and dwellers/ in their places: rooms.json is the room
/// configuration, the settings of common.json replace those of the same name, and units.json is the dwellers'.
std::shared_ptr<ServerConfig> ReadServerConfig(const std::string& folder) {
    auto json = ParseFile(folder + "/server_config.json");
    const std::string rooms = folder + "/rooms/rooms.json";
    const std::string common = folder + "/rooms/common.json";
    if (std::ifstream(rooms)) json["roomConfig"] = ParseFile(rooms);
    const std::string units = folder + "/dwellers/units.json";
    // A merge patch works key by key: nested objects merge, arrays are replaced whole, and a null
    // in common.json removes the setting. With {"a":1,"b":2} patched by {"b":3}, the result is
    // {"a":1,"b":3}.
    if (std::ifstream(common)) json["commonConfig"].merge_patch(ParseFile(common));
    if (std::ifstream(units)) json["unitConfig"] = ParseFile(units);
    auto record = std::make_shared<ServerConfig>();
    try {
        Wire::ReadJson(*record, json.dump());
    } catch (const std::exception& error) {
        // The parts are read as one merged document, so a value of the wrong kind from rooms.json
        // is reported under server_config.json too.
        throw std::runtime_error(folder + "/server_config.json: " + error.what());
    }
    return record;
}

}  // namespace

Content Content::Load(const std::string& folder) {
    Content content;
    content.serverConfig = ReadServerConfig(folder);
    // Going through a GameData record makes a malformed starting castle fail here, at load, and
    // not at the first new account.
    content.newAccount = ReadContentRecord<GameData>(folder + "/new_account.json")->EncodeToBytes();
    content.accountNames = std::make_shared<const AccountNames>(AccountNames::Load(folder + "/account_names.json"));
    content.folder = folder;
    const std::string login = folder + "/login.json";
    try {
        // A missing tokenPassword or one that is no string throws a JSON exception as well, so the
        // catch names login.json for it.
        content.tokenPassword = nlohmann::json::parse(ReadContentFile(login)).at("tokenPassword").get<std::string>();
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(login + ": " + error.what());
    }
    // The dwellers' rules lie beside the configuration, in the folder of their feature.
    content.serverConfig->set_unitConfig(ReadContentRecord<ServerUnitConfig>(folder + "/dwellers/units.json"));
    // Adds to the served rules, so serverConfig must be set by now.
    LoadEquipmentContent(content, folder);
    return content;
}

void Content::ServeOnThisThread() const {
    // Done before the animation table is looked at, so the rules are in place even when raids
    // cannot be fought. A missing equipment or ability configuration counts as an empty list.
    DataHelper::LoadSettings(
        serverConfig->equipmentConfig() ? serverConfig->equipmentConfig()->equipments() : DataHelperEquipment::List{},
        serverConfig->abilityConfig() ? serverConfig->abilityConfig()->abilities() : DataHelperAbility::List{},
        serverConfig->unitConfig());
    if (animationTable.empty()) {
        Engine::Log::Warning("Sandbox: no animation table was given: raids cannot be fought");
        return;
    }
    try {
        auto infos = UnitAnimInfoSettings::Load(animationTable).unitAnimInfos;
        FighterAnimationInfoHolder::Instance().SetImpl(std::make_shared<BattleFighterAnimInfoProvider>(infos));
    } catch (const std::exception& error) {
        // A copy of the rules without the game's other content still serves everything but the raids' fights.
        Engine::Log::Warning("Sandbox: raids cannot be fought without the animation table: {}", error.what());
    }
}

// Header and body are encoded into one stream and packed together, so the body has no boundary of
// its own in the packed bytes. A null body leaves the header alone.
std::vector<std::uint8_t> PackMessage(std::optional<std::int32_t> tag, std::optional<std::int64_t> session,
                                      const Wire::Record* body) {
    package header;
    if (tag) header.set_type(*tag);
    if (session) header.set_session(*session);
    Wire::Stream stream;
    header.encode(stream);
    if (body) body->encode(stream);
    Wire::Bytes packed;
    Wire::Pack(stream.View(), packed);
    return packed;
}

// An account without a counter goes from 0 to 1, so 0 keeps meaning no load yet. If another
// connection then counts load 2, a context still holding 1 differs from LatestLoad.
void CallContext::CountLoad() {
    load = LatestLoad() + 1;
    store.SetValue("loads:" + userId, load);
}

std::int64_t CallContext::LatestLoad() const { return store.Value("loads:" + userId, 0); }

// Null when the store has no state for the user. Each call decodes a separate object: changes to
// it are lost unless saved, and saving two copies in turn keeps only the second one's state.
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

std::string ReadContentFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("Cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ReadContentRecord(Wire::Record& record, const std::string& path) {
    try {
        Wire::ReadJson(record, ReadContentFile(path));
    } catch (const std::exception& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

// The pointer leads into the map itself, so it must not outlive this Handlers; null means that no
// handler has the tag.
const Handler* Handlers::Find(std::int32_t tag) const {
    const auto found = handlers.find(tag);
    return found == handlers.end() ? nullptr : &found->second;
}

// Steps run in the order they were added, and one that throws keeps the later ones from running.
void Handlers::RunBeforeEachCall(CallContext& context) const {
    for (const auto& step : beforeEachCall) step(context);
}

// The order counts: a later Add for the same tag replaces the earlier handler, and seeders and the
// steps before each call are kept in the order added here.
Handlers Handlers::All() {
    Handlers handlers;
    AddSessionHandlers(handlers);
    AddCastleHandlers(handlers);
    AddDwellerHandlers(handlers);
    AddShopHandlers(handlers);
    AddDiamondHandlers(handlers);
    AddSocialHandlers(handlers);
    AddClanLifeHandlers(handlers);
    AddChatHandlers(handlers);
    AddProfileHandlers(handlers);
    AddGoalsHandlers(handlers);
    AddMissionsHandlers(handlers);
    AddPvpHandlers(handlers);
    AddEquipmentHandlers(handlers);
    return handlers;
}

}  // namespace Vorn::Sandbox
