#pragma once
/// What the build menu decides: which room types each tab lists, why an entry is locked, how many rooms a tab's
/// badge announces after a throne upgrade, and where the menu scrolls to show an entry. Plain functions of the
/// records and the rules.

#include <cstdint>
#include <optional>
#include <span>

#include "castle/rules/room_rules.h"
#include "records/enums.h"

namespace Vorn {

class CastleRules;

enum class BuildRoomTabs { Production = 0, Training = 1, Support = 2 };

namespace BuildMenu {

/// The room types of a tab in the menu's order; empty for a value that is no tab.
std::span<const RoomType> TabRoomTypes(BuildRoomTabs tab);

/// Why no more rooms of the type may be built whatever the builders and the stock: "reach_room_count_limit" at the
/// type's highest count, else "throne_room_level_required" with the throne level that allows one more. Empty while
/// more may be built.
RoomRefusal EntryLock(const CastleRules& rules, const Rooms& rooms, RoomType type, std::int32_t throneLevel);

/// The number a tab's badge shows: the types of the tab whose allowed count rose at the throne level and of which
/// more may be built now. Nullopt for a value that is no tab.
std::optional<std::int32_t> NewRoomsInTab(const CastleRules& rules, const Rooms& rooms, BuildRoomTabs tab,
                                          std::int32_t throneLevel);

/// The horizontal position, 0 to 1, that brings an entry at `entryX` of a content `contentWidth` wide into view:
/// a little before it in the first half, a little past it in the second.
float ScrollPositionFor(float entryX, float contentWidth);

}  // namespace BuildMenu
}  // namespace Vorn
