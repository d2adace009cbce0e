/*
 * Answers the build menu's questions without keeping any state: the fixed tables give each tab its
 * types, and the lock and the badge compare the rooms built with the limits from RoomRules.
 * NewRoomsInTab builds on TabRoomTypes; the scroll position is plain arithmetic.
 */
#include "castle/rules/build_menu_rules.h"

#include <algorithm>
#include <array>

#include "castle/rules/castle_rules.h"

namespace Vorn::BuildMenu {

namespace {

constexpr std::array ProductionTab{RoomType::GoldProduction,   RoomType::GoldStorage,    RoomType::FoodProduction,
                                   RoomType::FoodStorage,      RoomType::IronProduction, RoomType::IronStorage,
                                   RoomType::LumberProduction, RoomType::LumberStorage};
constexpr std::array TrainingTab{RoomType::AgilityTraining, RoomType::IntelligenceTraining, RoomType::SpiritTraining,
                                 RoomType::StrengthTraining, RoomType::VitalityTraining};
constexpr std::array SupportTab{RoomType::Stair, RoomType::LivingRoom, RoomType::EquipmentWorkshop, RoomType::ClanHall,
                                RoomType::Barracks};

// How far past the entry the menu scrolls, as a share of the content.
constexpr float ScrollMargin = 0.1f;

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const RoomType> TabRoomTypes(BuildRoomTabs tab) {
    switch (tab) {
        case BuildRoomTabs::Production: return ProductionTab;
        case BuildRoomTabs::Training: return TrainingTab;
        case BuildRoomTabs::Support: return SupportTab;
    }
    return {};
}

RoomRefusal EntryLock(const CastleRules& rules, const Rooms& rooms, RoomType type, std::int32_t throneLevel) {
    // The overall limit comes first, since at that count no throne level would help.
    if (RoomRules::RoomReachedMaxLimit(rules, rooms, type)) return {"reach_room_count_limit"};
    if (const auto required = RoomRules::RoomReachedLevelLimit(rules, rooms, type, throneLevel)) {
        return {"throne_room_level_required", *required};
    }
    return {};
}

std::optional<std::int32_t> NewRoomsInTab(const CastleRules& rules, const Rooms& rooms, BuildRoomTabs tab,
                                          std::int32_t throneLevel) {
    const auto types = TabRoomTypes(tab);
    if (types.empty()) return std::nullopt;
    std::int32_t count = 0;
    for (const RoomType type : rules.Tables().GetUpgradeRoomsForThroneRoomLevel(throneLevel)) {
        if (std::find(types.begin(), types.end(), type) == types.end()) continue;
        // Counts types and not rooms: a type with one room built and three allowed adds 1.
        if (RoomRules::GetRoomCount(rooms, type) < RoomRules::GetRoomCurrentMaxCount(rules, type, throneLevel)) {
            ++count;
        }
    }
    return count;
}

// The negated test also turns away a NaN width. In a content 1000 wide, an entry at 300 gives 0.2,
// one at 50 is clamped from -0.05 to 0, and one at 950 from 1.05 to 1.
float ScrollPositionFor(float entryX, float contentWidth) {
    if (!(contentWidth > 0.0f)) return 0.0f;
    const float share = entryX / contentWidth;
    return std::clamp(share < 0.5f ? share - ScrollMargin : share + ScrollMargin, 0.0f, 1.0f);
}

}  // namespace Vorn::BuildMenu
