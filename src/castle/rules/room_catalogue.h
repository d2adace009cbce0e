#pragma once
/// What each room type is on the client's side: its text keys, and the cells it covers at each merge size. A type
/// with sizes for links 0 to n may merge up to link n. The views add their looks per link and level.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "castle/rules/grid_index.h"
#include "records/enums.h"
#include "records/room_data.h"

namespace Vorn {

struct RoomDef {
    RoomType type = RoomType::None;
    std::string nameKey;
    std::string descKey;
    std::string descBriefKey;
    /// Entry n: the room-plane cells a room of link n covers.
    std::vector<RoomSize> linkSizes;

    /// The highest link a room of this type reaches by merging; 0 for types that never merge.
    std::int32_t MaxLink() const { return static_cast<std::int32_t>(linkSizes.size()) - 1; }
    /// None for a link the type has no size for.
    RoomSize GetSize(std::int64_t link) const;
};

class RoomCatalogue {
public:
    /// The castle's own catalogue of the 22 room types.
    RoomCatalogue();
    /// A catalogue of the given entries; empty keys become "<type>_name", "<type>_desc" and "<type>_desc_brief".
    explicit RoomCatalogue(std::vector<RoomDef> entries, std::vector<glm::ivec2> castleSizes);

    /// Null for a type that has no entry.
    const RoomDef* GetRoomDef(RoomType type) const;
    /// None for an unknown type or a link beyond the type's largest merge.
    RoomSize GetRoomSize(RoomType type, std::int64_t link) const;
    RoomSize GetRoomSize(const RoomData& room) const;
    /// Columns and floors of the castle at a throne level; the last entry past the list.
    glm::ivec2 CastleSize(std::int32_t throneLevel) const;
    const std::vector<RoomDef>& Entries() const { return entries; }

private:
    std::vector<RoomDef> entries;
    std::vector<glm::ivec2> castleSizes;
};

}  // namespace Vorn
