// The rules the local server hands out must make a playable castle: these hold the content to that.
#include "castle_content.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include <gtest/gtest.h>

#include "castle/rules/room_catalogue.h"
#include "records/premium_config.h"

namespace Vorn {
namespace {

using Testing::CastleContent;

// Holds the served rules to what a playable castle needs: complete lists, types that can all be
// unlocked, prices that can be stored, short first steps and full common settings. The number of
// throne levels, read from the throne room's own maxCount, is the measure for lists kept by throne
// level, while lists kept by room level must match the room's highest level. The tests change
// nothing in the content and ask much of it through the rule functions, so a failure can lie in
// the content or in those functions.
std::size_t ThroneLevels(CastleContent& content) { return content.Room(RoomType::ThroneRoom).maxCount().size(); }

TEST(CastleContentRules, EveryRoomTypeHasFullLevelListsAndNoSkippedLevel) {
    CastleContent content;
    const RoomCatalogue catalogue;
    const auto rules = content.Rules();
    // Equal sizes, together with the lookup of each catalogue entry below, leave no type on one
    // side only, as long as neither side repeats one.
    ASSERT_EQ(rules.RoomTypes().size(), catalogue.Entries().size());
    const std::size_t throneLevels = ThroneLevels(content);
    EXPECT_GE(throneLevels, 8u);
    for (const RoomDef& def : catalogue.Entries()) {
        SCOPED_TRACE(ToString(def.type));
        const auto* room = rules.GetRoomConfig(def.type);
        ASSERT_NE(room, nullptr);
        const auto maxLevel = static_cast<std::size_t>(room->MaxLevel());
        EXPECT_EQ(room->maxCount().size(), throneLevels);
        ASSERT_EQ(room->throneRoomRestriction().size(), throneLevels);
        // The list gives a room's highest level at each throne level. A castle has its throne room
        // from level 1, while other types may begin at 0, not yet allowed. So 0, 1, 1, 2 passes,
        // and 0, 2 fails because it skips a level.
        std::int64_t previous = def.type == RoomType::ThroneRoom ? 1 : 0;
        for (const std::int64_t highest : room->throneRoomRestriction()) {
            EXPECT_TRUE(highest == previous || highest == previous + 1) << highest << " after " << previous;
            previous = highest;
        }
        // The last throne level must allow the room's top level, or that level could never be
        // reached.
        EXPECT_EQ(previous, static_cast<std::int64_t>(maxLevel));
        // The loop stops below the top level, from which no further step leads.
        for (std::int32_t level = 1; level < static_cast<std::int32_t>(maxLevel); ++level) {
            EXPECT_GT(rules.GetRequiredThroneRoomLevelForUpgrade(def.type, level), 0) << "level " << level;
        }
        // A part that the type does not have is entered as maxLevel and so passes, which lets one
        // loop check just the lists that are there.
        const std::vector<std::size_t> lists{
            room->resourceRoom() ? room->resourceRoom()->levelConfigs().size() : maxLevel,
            room->storageRoom() ? room->storageRoom()->levelConfigs().size() : maxLevel,
            room->trainingRoom() ? room->trainingRoom()->trainingLevels().size() : maxLevel,
            room->livingRoom() ? room->livingRoom()->capacity().size() : maxLevel,
            room->clanHall() ? room->clanHall()->levelConfigs().size() : maxLevel,
            room->equipmentWorkshop() ? room->equipmentWorkshop()->levelConfigs().size() : maxLevel,
            room->throneRoom() ? room->throneRoom()->unitCapacity().size() : maxLevel};
        for (const std::size_t entries : lists) EXPECT_EQ(entries, maxLevel);
    }
}

TEST(CastleContentRules, EveryBuildableRoomIsUnlockedByThroneLevelEight) {
    CastleContent content;
    const auto rules = content.Rules();
    for (const RoomType type : rules.RoomTypes()) {
        if (type == RoomType::ThroneRoom) continue;
        // Level 8 can be asked for because the content is held to at least eight throne levels
        // above.
        EXPECT_GT(RoomRules::GetRoomCurrentMaxCount(rules, type, 8), 0) << ToString(type);
    }
}

// What a step asks for must fit one storage room of the highest level allowed at the throne level that allows the
// step, and the first storage level must not store less than an empty castle does.
TEST(CastleContentRules, NoStepAsksForMoreThanCanBeStored) {
    CastleContent content;
    const auto rules = content.Rules();
    const auto storable = [&](ResourceType resource, std::int64_t throneLevel) {
        // The search starts from what a castle holds without any storage room, which remains the
        // answer when no storage for the resource is allowed yet.
        std::int64_t most = rules.GetInitResourceCapacity(resource);
        for (const RoomType type : rules.RoomTypes()) {
            const auto* storage = rules.GetStorageRoomConfig(type);
            if (!storage || static_cast<ResourceType>(storage->resourceType()) != resource) continue;
            const auto& room = *rules.GetRoomConfig(type);
            if (RoomRules::GetRoomCurrentMaxCount(rules, type, static_cast<std::int32_t>(throneLevel)) == 0) continue;
            // Throne levels count from 1 and the list from 0.
            const auto allowed = room.throneRoomRestriction()[static_cast<std::size_t>(throneLevel - 1)];
            const auto& levels = storage->levelConfigs();
            EXPECT_GE(levels.front()->capacity(), rules.GetInitResourceCapacity(resource));
            // The highest allowed level picks the entry, so level 3 reads index 2. A 0 is raised
            // to 1 first, since it would otherwise give index -1.
            most = std::max(most, levels[static_cast<std::size_t>(std::max<std::int64_t>(allowed, 1) - 1)]->capacity());
        }
        return most;
    };
    for (const RoomType type : rules.RoomTypes()) {
        const auto& room = *rules.GetRoomConfig(type);
        for (std::int32_t level = 0; level < room.MaxLevel(); ++level) {
            // A new room is measured against the storage of throne level 1, even when its type is
            // unlocked later. An upgrade is measured at the throne level that allows it.
            const std::int64_t throneLevel =
                level == 0 ? 1 : std::max<std::int64_t>(1, rules.GetRequiredThroneRoomLevelForUpgrade(type, level));
            const auto costs = room.GetUpgradeCost(level, 0);
            for (const auto& cost : *costs) {
                EXPECT_LE(cost->amount(), storable(cost->ResourceType(), throneLevel))
                    << ToString(type) << " from level " << level;
            }
        }
    }
}

TEST(CastleContentRules, TheFirstMinutesMoveInSecondsAndMinutes) {
    CastleContent content;
    const auto rules = content.Rules();
    for (const RoomType type : rules.RoomTypes()) {
        const auto& room = *rules.GetRoomConfig(type);
        // Levels 0, 1 and 2 are the build and the first two upgrades; a room with fewer levels is
        // checked for those it has.
        for (std::int32_t level = 0; level < std::min(3, room.MaxLevel()); ++level) {
            const auto seconds = room.GetUpgradeDuration(level);
            EXPECT_GT(seconds, 0);
            EXPECT_LE(seconds, 180) << ToString(type) << " from level " << level;
        }
    }
}

TEST(CastleContentRules, CommonSettingsAreComplete) {
    CastleContent content;
    const auto& common = *content.common;
    EXPECT_GT(common.clientKeepaliveInterval(), 0);
    ASSERT_GE(common.builderPrice().size(), 2u);
    EXPECT_EQ(common.builderPrice().front(), 0);
    // A player owns one builder from the start, so the price of the second is the first one paid.
    EXPECT_GT(content.Rules().GetBuilderPrice(1), 0);
    ASSERT_GE(common.unitStarUpgradeCost().size(), 2u);
    EXPECT_EQ(common.unitStarUpgradeCost().front(), 0);
    // The exchange rates need one entry for each throne level.
    EXPECT_EQ(common.diamondToResource().size(), ThroneLevels(content));
    ASSERT_NE(common.premium(), nullptr);
    EXPECT_GT(common.premium()->roomUpgradeTime(), 0.0);
    const auto rules = content.Rules();
    for (const ResourceType type :
         {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber, ResourceType::Iron}) {
        // Without this capacity an empty castle could not hold the resource, and so could not pay
        // for its first rooms.
        EXPECT_GT(rules.GetInitResourceCapacity(type), 0) << ToString(type);
    }
}

}  // namespace
}  // namespace Vorn
