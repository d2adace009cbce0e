#pragma once
// The largest castle the rules allow, as the starting account of the server's content: every room the highest throne
// level allows at its highest level, and up to 125 dwellers at work in them. Header only, so that the benchmarks take
// it as the tests do.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/enums.h"

namespace Vorn::Testing::LargestCastle {

struct RoomKind {
    RoomType type;
    int count;
    int level;
};

// Every room the highest throne level allows, each at its highest level.
constexpr RoomKind WideRooms[] = {{RoomType::ThroneRoom, 1, 10},
                                  {RoomType::Barracks, 1, 10},
                                  {RoomType::ClanHall, 1, 5},
                                  {RoomType::EquipmentWorkshop, 1, 5},
                                  {RoomType::RuneWorkshop, 1, 5}};
// In the order dwellers are sent to work in them; living rooms last, so that 60 dwellers fall in love with no one.
constexpr RoomKind NarrowRooms[] = {
    {RoomType::GoldProduction, 4, 10},   {RoomType::FoodProduction, 4, 10},       {RoomType::ElixirProduction, 4, 10},
    {RoomType::LumberProduction, 4, 10}, {RoomType::IronProduction, 4, 10},       {RoomType::StrengthTraining, 2, 10},
    {RoomType::AgilityTraining, 2, 10},  {RoomType::IntelligenceTraining, 2, 10}, {RoomType::SpiritTraining, 2, 10},
    {RoomType::VitalityTraining, 2, 10}, {RoomType::GoldStorage, 3, 10},          {RoomType::FoodStorage, 3, 10},
    {RoomType::ElixirStorage, 3, 10},    {RoomType::LumberStorage, 3, 10},        {RoomType::IronStorage, 3, 10},
    {RoomType::LivingRoom, 5, 10}};
constexpr int Floors = 13;
constexpr int StairCount = 22;

struct Room {
    RoomType type;
    int level;
    int x;
    int y;
    int workers;
};

// A shaft of stairs at column 6 on every floor and a second one at column 16 low down; on each floor the wide rooms
// or two narrow ones stand left of the first shaft and narrow ones run right of it, so every room is reachable.
inline std::vector<Room> Rooms() {
    std::vector<Room> rooms;
    for (int y = 0; y < Floors; ++y) rooms.push_back({RoomType::Stair, 1, 6, y, 0});
    for (int y = 0; y < StairCount - Floors; ++y) rooms.push_back({RoomType::Stair, 1, 16, y, 0});
    int floor = 0;
    for (const RoomKind& kind : WideRooms) rooms.push_back({kind.type, kind.level, 0, floor++, 3});
    std::vector<Room> narrow;
    for (const RoomKind& kind : NarrowRooms) {
        const int workers = kind.type == RoomType::LivingRoom ? 4 : 2;
        for (int index = 0; index < kind.count; ++index) narrow.push_back({kind.type, kind.level, 0, 0, workers});
    }
    // Right of the shaft first, three a floor up to the second shaft, then the left blocks that the wide rooms left.
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < Floors; ++y) {
        for (int x : {7, 10, 13}) cells.emplace_back(x, y);
    }
    for (int y = floor; y < Floors; ++y) {
        for (int x : {0, 3}) cells.emplace_back(x, y);
    }
    for (std::size_t index = 0; index < narrow.size(); ++index) {
        narrow[index].x = cells.at(index).first;
        narrow[index].y = cells.at(index).second;
        rooms.push_back(narrow[index]);
    }
    return rooms;
}

/// The server's starting account `newAccount` (new_account.json) turned into the castle, with `dwellers` dwellers at
/// work.
inline nlohmann::json Account(nlohmann::json account, int dwellers) {
    using Json = nlohmann::json;
    const Json people = account["unitData"];
    const auto cell = [](int x, int y) { return Json{{"x", x}, {"y", y}, {"z", 0}}; };
    Json rooms = Json::array();
    Json units = Json::array();
    std::int64_t roomId = 1;
    for (const Room& room : Rooms()) {
        rooms.push_back({{"id", roomId},
                         {"type", static_cast<int>(room.type)},
                         {"level", room.level},
                         {"link", 0},
                         {"gridIndex", cell(room.x, room.y)},
                         {"upgrading", 0}});
        for (int worker = 0; worker < room.workers && std::ssize(units) < dwellers; ++worker) {
            // Only men live together, so that no one is born while the figures are taken.
            const Json& model = people[room.type == RoomType::LivingRoom ? 0 : units.size() % 2];
            Json unit = model;
            unit["id"] = units.size() + 1;
            unit["name"] = model["name"].get<std::string>() + " " + std::to_string(units.size() + 1);
            unit["workRoomId"] = roomId;
            unit.erase("outside");
            unit.erase("outsideStartTime");
            units.push_back(unit);
        }
        ++roomId;
    }
    account["roomData"] = rooms;
    account["unitData"] = units;
    account["globalRoomId"] = roomId;
    // The store of the castle whose picture and figures were kept: the starting account's stock without what it has
    // since been given for the tutorial's forced steps (the iron and the workshop's card), the rest filled.
    Json resources = Json::array();
    for (const Json& resource : account["resource"]) {
        if (resource["type"] != static_cast<int>(ResourceType::Iron)) resources.push_back(resource);
    }
    for (Json& resource : resources) resource["amount"] = 100000;
    account["resource"] = resources;
    account.erase("equipmentCardData");
    // A castle this large was built long after its player had been through the tutorial and the collecting lesson.
    account["tutorialProgressData"] = Json::array(
        {Json{{"tutorialId", 1}, {"tutorialStepIndex", -1}}, Json{{"tutorialId", 2}, {"tutorialStepIndex", -1}}});
    return account;
}

/// The server's content of `contentFolder` in `folder`, with the castle as its new account and `dwellers` dwellers at
/// work.
inline void WriteAccount(const std::filesystem::path& contentFolder, const std::filesystem::path& folder,
                         int dwellers) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    std::filesystem::copy(contentFolder / "sandbox", folder, std::filesystem::copy_options::recursive);
    const nlohmann::json account = Account(nlohmann::json::parse(std::ifstream(folder / "new_account.json")), dwellers);
    std::ofstream(folder / "new_account.json") << account.dump();
}

}  // namespace Vorn::Testing::LargestCastle
