#pragma once
/// One castle of dwellers, read through the records' JSON reader, with the dweller and room rules that the local
/// server hands out, the real roster service over them, and a game server that records what it hears and answers
/// when a test tells it to.

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "app/silent_game_service.h"
#include "castle/castle_content.h"
#include "castle/offline_castle.h"
#include "castle/rules/resource_stock.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/core/clock.h"
#include "engine/reactive/subject.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/server_config.h"
#include "records/server_unit_config.h"
#include "records/unit_data.h"
#include "support/base/test_data.h"
#include "wire/json.h"

namespace Vorn::Testing {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::shared_ptr<ServerUnitConfig> DwellerContent() {
    const auto here = std::filesystem::canonical("/proc/self/exe").parent_path();
    auto rules = std::make_shared<ServerUnitConfig>();
    Wire::ReadJson(*rules, ReadFile(here / "content/sandbox/dwellers/units.json"));
    return rules;
}

/// Hears the dwellers' calls in order, one line each, and answers the two readiness queries on demand.
class DwellerServer : public SilentGameService {
public:
    std::vector<std::string> heard;
    std::shared_ptr<GameData> gameData;
    /// The answer streams by the dweller id that was asked about.
    std::map<std::int64_t, Engine::Subject<std::shared_ptr<QueryUnitReadyToGiveBirth::response>>> birthAnswers;
    std::map<std::int64_t, Engine::Subject<std::shared_ptr<QueryUnitReadyToGrowUp::response>>> growUpAnswers;
    Engine::Subject<std::shared_ptr<Wire::Record>> bubblePushes;

    Answer<Vorn::GetGameData::response> GetGameData() override {
        auto answer = std::make_shared<GetGameData::response>();
        answer->set_gameData(gameData);
        return Answer<Vorn::GetGameData::response>::Return(answer);
    }
    void UnitTrainingComplete(const UnitData& unit, UnitStat stat, std::int32_t value, bool speedUp) override {
        Hear("training-complete", unit.id(), static_cast<std::int64_t>(stat), value, speedUp);
    }
    void UnitGiveBirth(const UnitData& unit, std::int64_t time) override { Hear("give-birth", unit.id(), time); }
    void UnitInLove(const UnitData& man, const UnitData& woman, std::int64_t time) override {
        Hear("in-love", man.id(), woman.id(), time);
    }
    void UnitGrownUp(std::int64_t time, const UnitData& unit) override { Hear("grown-up", unit.id(), time); }
    void UnitPregnant(std::int64_t unitId) override { Hear("pregnant", unitId); }
    Answer<Vorn::QueryUnitReadyToGiveBirth::response> QueryUnitReadyToGiveBirth(std::int64_t unitId) override {
        Hear("ask-birth", unitId);
        return birthAnswers[unitId];
    }
    Answer<Vorn::QueryUnitReadyToGrowUp::response> QueryUnitReadyToGrowUp(std::int64_t unitId) override {
        Hear("ask-grow-up", unitId);
        return growUpAnswers[unitId];
    }

protected:
    Engine::Observable<std::shared_ptr<Wire::Record>> OnServerRequestByTag(std::int32_t tag) override {
        return tag == UnitBubbleUp::request::Tag ? bubblePushes : Engine::Observable<std::shared_ptr<Wire::Record>>{};
    }

private:
    template <typename... Values>
    void Hear(const std::string& call, Values... values) {
        std::string line = call;
        ((line += " " + std::to_string(values)), ...);
        heard.push_back(line);
    }
};

/// The castle of data/castle.json, loaded, with its roster service initialised but not yet started.
struct DwellerCastle : OfflineCastle<DwellerServer> {
    CastleContent castle;
    std::shared_ptr<ServerUnitConfig> rules = DwellerContent();
    GameBootstrap bootstrap{{}, Engine::MainThreadScheduler()};
    Publisher bus;
    UnitManager units{loader, config, server, bootstrap, bus, gameTime};
    ResourceStock stock;

    DwellerCastle() {
        server.gameData = std::make_shared<GameData>();
        Wire::ReadJson(*server.gameData, ReadFile(DataPath("dwellers/data/castle.json")));
        ServerConfig rulesOfTheGame;
        rulesOfTheGame.set_roomConfig(castle.rooms);
        rulesOfTheGame.set_commonConfig(castle.common);
        rulesOfTheGame.set_unitConfig(rules);
        config.Init(rulesOfTheGame);
        loader.Load().Subscribe([](bool) {});
        units.Initialize();
    }

    std::shared_ptr<UnitData> Unit(std::int64_t id) const { return units.GetUnitData(id); }
    std::shared_ptr<RoomData> Room(std::int64_t id) const {
        for (const auto& room : units.GetAllRooms()) {
            if (room->id() == id) return room;
        }
        return nullptr;
    }
    /// The calls heard since the last look.
    std::vector<std::string> Heard() { return std::exchange(server.heard, {}); }
};

}  // namespace Vorn::Testing
