#pragma once
/// The castle's rules as the local server serves them, read from content/, and small builders of room records.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "castle/rules/castle_rules.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/room_rules.h"
#include "records/common_config.h"
#include "records/room_data.h"
#include "records/server_room_config.h"
#include "wire/json.h"

namespace Vorn::Testing {

inline std::string ReadContent(const std::string& name) {
    const auto here = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::ifstream file(here / "content/sandbox/rooms" / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A fresh copy per test, so a test may change a rule to show a case.
struct CastleContent {
    std::shared_ptr<ServerRoomConfig> rooms = std::make_shared<ServerRoomConfig>();
    std::shared_ptr<CommonConfig> common = std::make_shared<CommonConfig>();

    CastleContent() {
        Wire::ReadJson(*rooms, ReadContent("rooms.json"));
        Wire::ReadJson(*common, ReadContent("common.json"));
    }

    ServerRoomConfig::Room& Room(RoomType type) {
        for (auto& room : rooms->mutable_rooms()) {
            if (room->type() == static_cast<std::int64_t>(type)) return *room;
        }
        throw std::out_of_range("no rules for " + ToString(type));
    }
    RecordCastleRules Rules() const { return RecordCastleRules(rooms, common); }
};

inline std::shared_ptr<RoomData> MakeRoom(std::int64_t id, RoomType type, std::int32_t level, GridIndex cell,
                                          std::int64_t link = 0) {
    auto room = std::make_shared<RoomData>();
    room->set_id(id);
    room->set_type(static_cast<std::int64_t>(type));
    room->set_level(level);
    if (link != 0) room->set_link(link);
    room->set_gridIndex(cell.ToRoomPos());
    return room;
}

}  // namespace Vorn::Testing
