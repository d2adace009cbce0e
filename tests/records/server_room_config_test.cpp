/*
 * Parses small JSON texts into room configuration records and checks the figures they give for a
 * room. Each test reads its config with Read, then runs a table of cases through the getters under
 * test. Apart from the upgrade test, which passes level and link as plain numbers, the cases go in
 * as records built by Room. The tables share a pattern: ordinary levels, levels with nothing
 * configured, and, where merging counts, a link of 2.
 */
#include "records/server_room_config.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "records/game_resource.h"
#include "records/room_data.h"
#include "wire/json.h"

namespace Vorn {
namespace {

// Records are not copied: the helpers hand out shared ones.
std::shared_ptr<RoomData> Room(std::int64_t level, std::optional<std::int64_t> link = std::nullopt) {
    // A link that is not given stays unset on the record, which is different from storing 0, so
    // the cases without one also cover the absent field.
    auto room = std::make_shared<RoomData>();
    room->set_level(level);
    if (link) room->set_link(*link);
    return room;
}

// Fields missing from the JSON stay unset, so "{}" gives a config without any tables, which the
// tests use for the unconfigured case.
template <typename Config>
std::shared_ptr<Config> Read(const std::string& json) {
    auto config = std::make_shared<Config>();
    Wire::ReadJson(*config, json);
    return config;
}

TEST(RoomConfig, UpgradeStepsGiveTheHighestLevelAndCostsScaledByTheMergedWidth) {
    // Two upgrade steps make 2 the highest level. The step at index n is the price of leaving
    // level n, so level 0 pays the two-part cost and level 1 pays 25.
    const auto config = Read<ServerRoomConfig::Room>(
        R"({"upgrade":[{"cost":[{"type":1,"amount":10},{"type":2,"amount":4}]},{"cost":[{"type":1,"amount":25}]}]})");
    EXPECT_EQ(config->MaxLevel(), 2);
    EXPECT_EQ(Read<ServerRoomConfig::Room>("{}")->MaxLevel(), 0);

    struct Case {
        std::int32_t level;
        std::int64_t link;
        std::vector<std::pair<std::int64_t, std::int64_t>> costs;  // type, amount; nothing past the last step
        bool exists;
    };
    // The width is link + 1, so level 1 with link 2 costs 25 * 3 = 75. Level 2 is already the
    // highest and -1 is below the first step: both give no value at all, not an empty list.
    const Case cases[] = {
        {0, 0, {{1, 10}, {2, 4}}, true},
        {1, 0, {{1, 25}}, true},
        {1, 2, {{1, 75}}, true},
        {2, 0, {}, false},
        {-1, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " link " << c.link);
        const auto costs = config->GetUpgradeCost(c.level, c.link);
        ASSERT_EQ(costs.has_value(), c.exists);
        // An absent cost has been checked by now and must not be dereferenced below.
        if (!costs) continue;
        std::vector<std::pair<std::int64_t, std::int64_t>> got;
        for (const auto& cost : *costs) got.emplace_back(cost->type(), cost->amount());
        EXPECT_EQ(got, c.costs);
    }
    // A merged room's costs are new records: the configured ones stay as they were.
    EXPECT_EQ(config->upgrade()[1]->cost()[0]->amount(), 25);
    // The build cost has two entries, as the step from level 0 does; the step from level 1 has
    // only one.
    ASSERT_TRUE(config->GetBuildCost());
    EXPECT_EQ(config->GetBuildCost()->size(), 2u);
}

TEST(RoomConfig, StorageReadsTheTableByLevelAndCountsEveryMergedRoom) {
    const auto config = Read<ServerRoomConfig::Room>(
        R"({"storageRoom":{"resourceType":2,"levelConfigs":[{"capacity":100},{"capacity":250}]}})");
    struct Case {
        std::int64_t level;
        std::optional<std::int64_t> link;
        std::int32_t capacity;
    };
    // Levels count from 1, so level 1 reads the first entry and level 0 holds nothing. Level 7 is
    // past the table and keeps the last entry's 250. Level 2 with link 2 holds 250 * 3 = 750.
    const Case cases[] = {{0, {}, 0}, {1, {}, 100}, {2, {}, 250}, {7, {}, 250}, {2, 2, 750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        const auto storage = config->GetStorageRoomCapacity(*Room(c.level, c.link));
        EXPECT_EQ(storage.type, ResourceType(2));
        EXPECT_EQ(storage.capacity, c.capacity);
    }
    // Without a storage table even a built room reports no type and no capacity.
    const auto none = Read<ServerRoomConfig::Room>("{}")->GetStorageRoomCapacity(*Room(1));
    EXPECT_EQ(none.type, ResourceType::None);
    EXPECT_EQ(none.capacity, 0);
}

TEST(ResourceRoomConfig, ProductionAndHoldingFollowTheLevelAndTheMergedWidth) {
    const auto config = Read<ServerRoomConfig::ResourceRoom>(
        R"({"resourceType":3,"levelConfigs":[{"productionPerHour":360,"capacity":50},)"
        R"({"productionPerHour":720,"capacity":80}]})");
    EXPECT_EQ(config->ResourceType(), ResourceType(3));
    struct Case {
        std::int64_t level;
        std::optional<std::int64_t> link;
        float perSecond;
        std::int32_t capacity;
    };
    // The rate is configured per hour and read per second: 360 / 3600 = 0.1. Level 3 falls back to
    // the second entry, 720 / 3600 = 0.2. Link 2 triples both figures of level 1, to 0.3 and 150.
    const Case cases[] = {{0, {}, 0.0f, 0}, {1, {}, 0.1f, 50}, {3, {}, 0.2f, 80}, {1, 2, 0.3f, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        const auto room = Room(c.level, c.link);
        const auto production = config->GetRoomProductionAndCapacity(room.get());
        // Division and scaling in floating point may be off in the last bits, so an exact
        // comparison would be too strict.
        EXPECT_FLOAT_EQ(production.perSecond, c.perSecond);
        EXPECT_EQ(production.capacity, c.capacity);
        // Capacity can be asked for in two ways, and both must agree for every case.
        EXPECT_EQ(config->GetRoomCapacity(room.get()), c.capacity);
    }
    EXPECT_EQ(config->GetRoomCapacity(nullptr), 0);
}

TEST(TrainingRoomConfig, TrainsForTheTimeOfTheFirstOfferedStepAboveTheValue) {
    const auto config = Read<ServerRoomConfig::TrainingRoom>(
        R"({"trainingType":2,"trainingLevels":[{"levelInfos":[{"level":10,"time":60},{"level":20,"time":120}]},)"
        R"({"levelInfos":[{"level":30,"time":300}]}]})");
    EXPECT_EQ(config->TrainingStat(), UnitStat::Agility);
    struct Case {
        std::int64_t roomLevel;
        std::int32_t value;
        std::optional<std::int64_t> time;
    };
    // A step counts only when its level is strictly above the value: in a level 1 room, value 10
    // skips the step at 10 and takes 120, and value 20 has no step left. Room level 5 uses the
    // last list, while 0 and -1 offer nothing.
    const Case cases[] = {
        {1, 0, 60}, {1, 10, 120}, {1, 20, {}}, {2, 25, 300}, {2, 30, {}}, {5, 25, 300}, {0, 0, {}}, {-1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room level " << c.roomLevel << " value " << c.value);
        EXPECT_EQ(config->GetTrainingInfo(*Room(c.roomLevel), c.value), c.time);
    }
}

TEST(ClanHallConfig, OffersTheRequestsOfItsLevelAndTheLastLevelsAbove) {
    const auto config = Read<ServerRoomConfig::ClanHall>(
        R"({"levelConfigs":[{"requestResources":[{"resourceType":1,"requestAmount":100,"donatedAmountEachTime":10}]},)"
        R"({"requestResources":[{"resourceType":1},{"resourceType":2}]}]})");
    struct Case {
        std::int64_t level;
        std::size_t options;  // 0 for none
    };
    // Level 9 is past the two configured levels and gets the two requests of the last one.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // The room is a temporary that is gone after this statement, so the options read below
        // must not depend on it.
        const auto* options = config->GetRequestResourceInfo(*Room(c.level));
        EXPECT_EQ(options ? options->size() : 0u, c.options);
        // A level without requests gives a null pointer, which the size check alone could not tell
        // from an empty list.
        EXPECT_EQ(options != nullptr, c.options != 0);
    }
    const auto* first = config->GetRequestResourceInfo(*Room(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)[0]->requestAmount(), 100);
    EXPECT_EQ((*first)[0]->donatedAmountEachTime(), 10);
    EXPECT_EQ(Read<ServerRoomConfig::ClanHall>("{}")->GetRequestResourceInfo(*Room(1)), nullptr);
}

}  // namespace
}  // namespace Vorn
