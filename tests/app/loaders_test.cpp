/*
 * Runs the loading steps for game data and server configuration against a service that answers at
 * once, then checks the lookups and prices of ServerConfigManager. RunLoader subscribes to a
 * loader and returns its answers, error text and completion; nothing has to wait, as the answers
 * come during the subscription. The fixture keeps pointers to the parts of one configuration, so a
 * test can fill them before the load or change them afterwards. It also gathers logged errors for
 * lookups that report a bad argument.
 */
#include <gtest/gtest.h>

#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/game_time.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "app_fakes.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "records/common_config.h"
#include "records/equipment_card_config.h"
#include "records/equipment_card_config_entry.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/player.h"
#include "records/server_config.h"
#include "records/server_equipment_config.h"
#include "records/server_room_config.h"
#include "records/server_unit_config.h"
#include "silent_game_service.h"

namespace Vorn {
namespace {

/// Answers the game data, the configuration and card pages of a fixed total at once.
class AnsweringGameService final : public Testing::SilentGameService {
public:
    Answer<GetGameData::response> GetGameData() override { return Answer<GetGameData::response>::Return(gameData); }
    Answer<GetServerConfig::response> GetServerConfig() override {
        return Answer<GetServerConfig::response>::Return(serverConfig);
    }
    Answer<GetEquipmentCardConfig::response> GetEquipmentCardConfig(std::int32_t offset) override {
        askedOffsets.push_back(offset);
        // A loader that never stopped asking would loop forever, as answers come at once; from the
        // eleventh request on it gets an empty Answer instead of a page.
        if (askedOffsets.size() > 10) return {};
        auto page = std::make_shared<GetEquipmentCardConfig::response>();
        page->set_offset(offset);
        page->set_total(cardTotal);
        // The page ends at the total: with the defaults, offset 20 gives ids 20 to 24. A pageSize
        // of 0 gives no cards but still names the total.
        for (std::int32_t id = offset; id < std::min(offset + pageSize, cardTotal); ++id) {
            auto card = std::make_shared<EquipmentCardConfig>();
            card->set_equipmentId(id);
            for (int level = 1; level <= 3; ++level) {
                auto entry = std::make_shared<EquipmentCardConfigEntry>();
                card->mutable_levelData().push_back(entry);
            }
            page->mutable_list().push_back(card);
        }
        return Answer<GetEquipmentCardConfig::response>::Return(page);
    }

    std::shared_ptr<GetGameData::response> gameData;
    std::shared_ptr<GetServerConfig::response> serverConfig;
    std::int32_t cardTotal = 25;
    std::int32_t pageSize = 10;
    std::vector<std::int32_t> askedOffsets;
};

struct Outcome {
    std::vector<bool> answers;
    std::string error;
    bool completed = false;
};

Outcome RunLoader(IGameLoader& loader) {
    // Shared with the callbacks, so that it stays valid for them even after this function has
    // returned a copy.
    auto outcome = std::make_shared<Outcome>();
    loader.Load().Subscribe([outcome](bool answer) { outcome->answers.push_back(answer); },
                            [outcome](std::exception_ptr error) {
                                try {
                                    std::rethrow_exception(error);
                                } catch (const std::exception& failure) {
                                    outcome->error = failure.what();
                                }
                            },
                            [outcome] { outcome->completed = true; });
    return *outcome;
}

// Both lists are read by throne level, the first entry being level 1: maxCount limits the number
// of such rooms, restriction their highest level.
std::shared_ptr<ServerRoomConfig::Room> Room(RoomType type, std::vector<std::int64_t> maxCount,
                                             std::vector<std::int64_t> restriction) {
    auto room = std::make_shared<ServerRoomConfig::Room>();
    room->set_type(static_cast<std::int64_t>(type));
    room->mutable_maxCount() = std::move(maxCount);
    room->mutable_throneRoomRestriction() = std::move(restriction);
    return room;
}

class LoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests provoke errors on purpose, so these are collected instead of echoed.
        Engine::Log::SetEcho(false);
        listener = Engine::Log::AddListener([this](const Engine::LogEntry& entry) {
            if (entry.level == Engine::LogLevel::Error) errors.push_back(entry.message);
        });
        auto config = std::make_shared<ServerConfig>();
        common = std::make_shared<CommonConfig>();
        config->set_commonConfig(common);
        rooms = std::make_shared<ServerRoomConfig>();
        config->set_roomConfig(rooms);
        unit = std::make_shared<ServerUnitConfig>();
        config->set_unitConfig(unit);
        service.serverConfig = std::make_shared<GetServerConfig::response>();
        service.serverConfig->set_serverConfig(config);
    }
    void TearDown() override {
        // The listener captures the fixture and must go with it; the echo would otherwise stay off
        // for later tests.
        Engine::Log::RemoveListener(listener);
        Engine::Log::SetEcho(true);
    }

    AnsweringGameService service;
    EquipmentSettings equipmentSettings;
    BasicSettings basicSettings{"", "", "http://errors.example/"};
    // The service and both settings are declared first and so outlive the manager. A load can also
    // write to basicSettings, replacing its ErrorLogServer.
    ServerConfigManager manager{service, equipmentSettings, basicSettings};
    std::shared_ptr<CommonConfig> common;
    std::shared_ptr<ServerRoomConfig> rooms;
    std::shared_ptr<ServerUnitConfig> unit;
    std::vector<std::string> errors;
    int listener = 0;
};

TEST_F(LoadersTest, GameDataBecomesTheLiveModelAndSetsClockAndPlayer) {
    Engine::VirtualClock realTime;
    GameTime clock(realTime);
    clock.Initialize();
    GameInfo info;
    GameDataLoader loader(service, clock, info);

    service.gameData = std::make_shared<GetGameData::response>();
    auto record = std::make_shared<GameData>();
    record->set_time(123456);
    auto player = std::make_shared<Player>();
    player->set_id("p-1");
    record->set_player(player);
    service.gameData->set_gameData(record);

    const auto outcome = RunLoader(loader);
    EXPECT_EQ(outcome.answers, std::vector<bool>{true});
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(loader.Data(), record) << "the very record of the answer";
    EXPECT_EQ(clock.Time(), 123456);
    EXPECT_EQ(info.UserId.Value(), "p-1");
    EXPECT_FALSE(info.NewAccount);
}

TEST_F(LoadersTest, AnAnswerWithoutGameDataOrPlayerFailsTheStep) {
    Engine::VirtualClock realTime;
    GameTime clock(realTime);
    GameInfo info;
    GameDataLoader loader(service, clock, info);
    service.gameData = std::make_shared<GetGameData::response>();
    EXPECT_FALSE(RunLoader(loader).error.empty());
    // Now the game data is there but has no player. The step must fail again and Data stay null,
    // so that an incomplete record is not handed out.
    service.gameData->set_gameData(std::make_shared<GameData>());
    const auto outcome = RunLoader(loader);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_TRUE(outcome.answers.empty());
    EXPECT_EQ(loader.Data(), nullptr);
}

TEST_F(LoadersTest, CardsArePagedByTheRepliesOffsetAndTheLoadAnswersOnce) {
    const auto outcome = RunLoader(manager);
    // 25 cards in pages of 10: a request starts where the last page ended, and 20 + 5 reaches the
    // total. Card 24 is the last of the last page, so finding it shows that this page was taken in
    // too.
    EXPECT_EQ(service.askedOffsets, (std::vector<std::int32_t>{0, 10, 20}));
    EXPECT_EQ(outcome.answers, std::vector<bool>{true});
    EXPECT_TRUE(outcome.completed);
    ASSERT_NE(manager.GetEquipmentCardConfig(24, 1), nullptr);
}

TEST_F(LoadersTest, AnEmptyPageBeforeTheTotalEndsThePaging) {
    service.cardTotal = 25;
    // Without cards the next offset would be 0 again, so the loader has to take an empty page as
    // the end, although 25 were announced, and still answer true.
    service.pageSize = 0;
    const auto outcome = RunLoader(manager);
    EXPECT_EQ(service.askedOffsets, std::vector<std::int32_t>{0});
    EXPECT_EQ(outcome.answers, std::vector<bool>{true});
}

TEST_F(LoadersTest, AnAnswerWithoutItsConfigurationFailsTheStep) {
    service.serverConfig = std::make_shared<GetServerConfig::response>();
    const auto outcome = RunLoader(manager);
    EXPECT_TRUE(outcome.answers.empty());
    EXPECT_FALSE(outcome.error.empty());
}

TEST_F(LoadersTest, TheConfigurationNamesTheErrorLogAddressOnlyWhenItHasOne) {
    // An empty address counts as none, so the address from the settings stays.
    common->set_errorLogServer("");
    RunLoader(manager);
    EXPECT_EQ(basicSettings.ErrorLogServer, "http://errors.example/");
    EXPECT_EQ(manager.KeepaliveInterval(), 0);
    common->set_errorLogServer("http://127.0.0.1:9/log");
    common->set_clientKeepaliveInterval(15);
    manager.Reset();
    RunLoader(manager);
    EXPECT_EQ(basicSettings.ErrorLogServer, "http://127.0.0.1:9/log");
    EXPECT_EQ(manager.KeepaliveInterval(), 15);
}

TEST_F(LoadersTest, ThroneLevelLookups) {
    rooms->mutable_rooms() = {Room(RoomType::FoodProduction, {1, 1}, {1, 1, 2, 3}),
                              Room(RoomType::GoldProduction, {0, 2, 3}, {0, 2}),
                              Room(static_cast<RoomType>(11), {1, 2, 3}, {1, 2, 3})};
    RunLoader(manager);
    // At level 2 gold goes from 0 to 2 and is not listed; at level 3 it goes from 2 to 3 and is.
    // Type 11 grows at both levels but appears in neither list.
    EXPECT_TRUE(manager.GetNewRoomsForThroneRoomLevel(1).empty());
    EXPECT_TRUE(manager.GetNewRoomsForThroneRoomLevel(2).empty());
    EXPECT_EQ(manager.GetNewRoomsForThroneRoomLevel(3), std::vector<RoomType>{RoomType::GoldProduction});
    EXPECT_EQ(manager.GetUpgradeRoomsForThroneRoomLevel(1), std::vector<RoomType>{RoomType::FoodProduction});
    // Levels below 1 have no entry and give an empty list instead of reading before the start.
    EXPECT_TRUE(manager.GetNewRoomsForThroneRoomLevel(0).empty());
    EXPECT_TRUE(manager.GetUpgradeRoomsForThroneRoomLevel(-2).empty());
    // In {1, 1, 2, 3} the third entry is the first above room level 1, so the upgrade needs throne
    // level 3. No entry exceeds 5, which gives 0.
    EXPECT_EQ(manager.GetRequiredThroneRoomLevelForUpgrade(RoomType::FoodProduction, 1), 3);
    EXPECT_EQ(manager.GetRequiredThroneRoomLevelForUpgrade(RoomType::FoodProduction, 5), 0);
    EXPECT_EQ(manager.RoomMaxLevel(RoomType::Barracks), 0);
    EXPECT_EQ(manager.GetRoomConfig(RoomType::Barracks), nullptr);
}

TEST_F(LoadersTest, PricesAndLimitsWithTheirDefaults) {
    RunLoader(manager);
    EXPECT_FLOAT_EQ(manager.TimeToDiamond(), 1.0f);
    EXPECT_FLOAT_EQ(manager.ResourceToDiamond(ResourceType::Gold, 3), 1.0f);
    EXPECT_EQ(manager.GetBuilderPrice(2), 0);
    EXPECT_EQ(manager.GetMaxBuilders(), 1);
    EXPECT_EQ(manager.GetUpgradeStarDiamondNum(0), -1);
    EXPECT_EQ(manager.MaxTrainingLevelByStar(2), 0);

    // These changes come after the load, yet the answers below follow them: the manager keeps the
    // very records and works prices out when asked.
    common->set_diamondToTime(60);
    auto exchange = std::make_shared<CommonConfig::DiamondResourceExchange>();
    const auto gold = MakeResource(ResourceType::Gold, 500);
    exchange->mutable_resource().Set(gold->type(), gold);
    common->mutable_diamondToResource().push_back(exchange);
    common->mutable_builderPrice() = {100, 200};
    common->mutable_unitStarUpgradeCost() = {10, 20};
    unit->mutable_maxLevelByStar() = {5, 10, 15};
    EXPECT_FLOAT_EQ(manager.TimeToDiamond(), 1.0f / 60.0f);
    // A divisor of 0 or below gives no usable rate and counts as not set.
    for (const std::int64_t unusable : {0, -60}) {
        common->set_diamondToTime(unusable);
        EXPECT_FLOAT_EQ(manager.TimeToDiamond(), 1.0f) << unusable;
    }
    common->set_diamondToTime(60);
    // 500 gold to a diamond makes one gold 1/500 = 0.002. The amount, 9 or 0, does not change the
    // result; food has no exchange entry and gets 1.
    EXPECT_FLOAT_EQ(manager.ResourceToDiamond(ResourceType::Gold, 9), 0.002f);
    EXPECT_FLOAT_EQ(manager.ResourceToDiamond(ResourceType::Food, 1), 1.0f);
    EXPECT_FLOAT_EQ(manager.ResourceToDiamond(ResourceType::Gold, 0), 0.002f);
    // An index outside the list is clamped: 5 gives the last price, 200, and -1 the first, 100.
    // The number of prices also sets the number of builders, with 1 as the least.
    EXPECT_EQ(manager.GetBuilderPrice(5), 200);
    EXPECT_EQ(manager.GetBuilderPrice(-1), 100);
    EXPECT_EQ(manager.GetMaxBuilders(), 2);
    // Star costs are not clamped: index 2 is past {10, 20} and gives -1, whereas the training
    // limit for star 9 takes the last entry, 15.
    EXPECT_EQ(manager.GetUpgradeStarDiamondNum(2), -1);
    EXPECT_EQ(manager.GetUpgradeStarDiamondNum(1), 20);
    EXPECT_EQ(manager.MaxTrainingLevelByStar(0), 5);
    EXPECT_EQ(manager.MaxTrainingLevelByStar(9), 15);

    // Clamping needs at least one entry, so the empty list is a case of its own.
    common->mutable_builderPrice().clear();
    EXPECT_EQ(manager.GetBuilderPrice(0), 0) << "an empty price list is no price at all";
    EXPECT_EQ(manager.GetMaxBuilders(), 1);
}

TEST_F(LoadersTest, CardLevelsOutOfRangeAreLoggedAndClamped) {
    RunLoader(manager);
    // The service gives levels 1 to 3, so 4 must return the very entry of 3, and 0 that of 1. An
    // unknown id has nothing to clamp to and returns null.
    const auto third = manager.GetEquipmentCardConfig(3, 3);
    EXPECT_EQ(manager.GetEquipmentCardConfig(3, 4), third);
    EXPECT_EQ(errors.back(), "[GetEquipmentCardConfig] level is wrong. 4");
    EXPECT_EQ(manager.GetEquipmentCardConfig(3, 0), manager.GetEquipmentCardConfig(3, 1));
    EXPECT_EQ(manager.GetEquipmentCardConfig(99, 1), nullptr);
    EXPECT_EQ(errors.back(), "[GetEquipmentCardConfig] can't find config. 99");
}

TEST_F(LoadersTest, ServerEquipmentGapsAreFilledFromTheClientsDefinitions) {
    // Server values win where present: 7 keeps its name key and takes the client's icon and skin.
    // 8 takes its name as well, but the client's icon is empty, so it stays without one.
    equipmentSettings.entries = {{7, "client_name", "sword_icon", "sword_skin"}, {8, "other", "", "axe_skin"}};
    equipmentSettings.AfterLoad();
    auto equipment = std::make_shared<ServerEquipmentConfig::Equipment>();
    equipment->set_equipmentId(7);
    equipment->set_nameKey("server_name");
    auto axe = std::make_shared<ServerEquipmentConfig::Equipment>();
    axe->set_equipmentId(8);
    auto config = service.serverConfig->serverConfig();
    config->set_equipmentConfig(std::make_shared<ServerEquipmentConfig>());
    // The manager fills these same records in place, so the results can be read from equipment and
    // axe after the load.
    config->equipmentConfig()->mutable_equipments() = {equipment, axe};
    RunLoader(manager);
    EXPECT_EQ(equipment->nameKey(), "server_name");
    EXPECT_EQ(equipment->icon(), "sword_icon");
    EXPECT_EQ(equipment->skin(), "sword_skin");
    EXPECT_FALSE(axe->HasIcon()) << "no sprite, no icon";
    EXPECT_EQ(axe->nameKey(), "other");
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

std::shared_ptr<ServerRoomConfig::Room> RoomOf(RoomType type, std::vector<std::int64_t> maxCount) {
    auto room = std::make_shared<ServerRoomConfig::Room>();
    room->set_type(static_cast<std::int64_t>(type));
    room->set_maxCount(std::move(maxCount));
    return room;
}

TEST_F(LoadersTest, RoomsKeepTheConfiguredOrderAndALaterEntryReplacesAnEarlierInItsPlace) {
    const auto replacement = RoomOf(RoomType::ThroneRoom, {1, 1});
    rooms->set_rooms({RoomOf(RoomType::ThroneRoom, {1}), RoomOf(static_cast<RoomType>(3), {1, 2}),
                      RoomOf(static_cast<RoomType>(1), {1, 3}), replacement});
    manager.Init(*service.serverConfig->serverConfig());
    // The order is that of first appearance, not of the type's number: 3 stays before 1, and the
    // replacing throne room keeps the first place.
    const std::vector<RoomType> configured{RoomType::ThroneRoom, static_cast<RoomType>(3), static_cast<RoomType>(1)};
    EXPECT_EQ(manager.Tables().RoomTypes(), configured);
    EXPECT_EQ(manager.GetRoomConfig(RoomType::ThroneRoom), replacement);
    // The limits of 3 and 1 rise from 1 to 2 and from 1 to 3; the throne room stays at {1, 1} and
    // is not listed.
    EXPECT_EQ(manager.GetNewRoomsForThroneRoomLevel(2),
              (std::vector<RoomType>{static_cast<RoomType>(3), static_cast<RoomType>(1)}));

    // A configuration without a room table leaves the rooms as they were; a reset empties them.
    auto withoutRooms = std::make_shared<ServerConfig>();
    withoutRooms->set_commonConfig(common);
    manager.Init(*withoutRooms);
    EXPECT_EQ(manager.Tables().RoomTypes(), configured);
    manager.Reset();
    EXPECT_TRUE(manager.GetRoomConfigList().empty());
    EXPECT_EQ(manager.GetRoomConfig(RoomType::ThroneRoom), nullptr);
}

}  // namespace
}  // namespace Vorn
