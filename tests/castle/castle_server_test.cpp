// A castle played against the sandbox over real sockets: every change is charged by the rules the client uses, and
// what the client counted is what the server finds again after a restart.

#include <gtest/gtest.h>

#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_stock.h"
#include "castle/rules/room_rules.h"
#include "played_sandbox.h"
#include "protocol/messages/get_server_config.h"
#include "protocol/messages/resource_collected.h"
#include "protocol/messages/room_build.h"
#include "protocol/messages/room_cancel.h"
#include "protocol/messages/room_layout_save.h"
#include "protocol/messages/room_link.h"
#include "protocol/messages/room_upgrade.h"
#include "protocol/messages/room_upgrade_complete.h"
#include "protocol/messages/room_upgrade_directly.h"
#include "protocol/messages/show_room_resource_collector.h"
#include "records/game_data.h"
#include "records/room_new_pos.h"
#include "records/room_production_holding.h"
#include "records/room_production_holding_indication.h"
#include "records/server_config.h"
#include "sandbox/handlers.h"

namespace Vorn {
namespace {

constexpr auto OK = static_cast<std::int64_t>(RpcResponse::OK);

/// The sandbox with the collector's pushes gathered and the castle's calls at hand.
class CastleServerTest : public PlayedSandbox {
protected:
    void OnConnected() override {
        player->client->Receiver.AddHandler(ShowRoomResourceCollector::Tag, [this](std::shared_ptr<Wire::Record> push) {
            for (const auto& room :
                 std::static_pointer_cast<ShowRoomResourceCollector::request>(push)->resourceRooms()) {
                pushed.push_back(room);
            }
            return nullptr;
        });
    }

    std::int64_t Complete(std::int64_t roomId, std::int32_t level, bool speedUp) {
        RoomUpgradeComplete::request request;
        request.set_gameTime(now);
        request.set_roomId(roomId);
        request.set_level(level);
        request.set_speedUp(speedUp ? 1 : 0);
        return player->Call<RoomUpgradeComplete>(request)->result();
    }

    std::int64_t Build(std::int64_t roomId, RoomType type, std::int32_t x) {
        RoomBuild::request request;
        request.set_gameTime(now);
        request.set_roomId(roomId);
        request.set_roomType(static_cast<std::int64_t>(type));
        request.set_gridIndex(GridIndex(x, 0, 0).ToRoomPos());
        return player->Call<RoomBuild>(request)->result();
    }
    std::int64_t Link(std::int64_t newRoomId, std::vector<std::int64_t> oldRoomIds) {
        RoomLink::request request;
        request.set_gameTime(now);
        request.set_newRoomId(newRoomId);
        request.set_oldRoomIds(std::move(oldRoomIds));
        return player->Call<RoomLink>(request)->result();
    }
    std::int64_t Collect(std::int64_t roomId, std::int64_t amount) {
        ResourceCollected::request request;
        request.set_gameTime(now);
        request.set_roomId(roomId);
        request.set_resourceType(static_cast<std::int64_t>(ResourceType::Gold));
        request.set_amount(amount);
        return player->Call<ResourceCollected>(request)->result();
    }
    static std::int32_t Gold(const GameData& data) {
        ResourceStock stock;
        stock.InitByGameData(data.resource());
        return stock.ResourceAmount(ResourceType::Gold);
    }

    std::vector<std::shared_ptr<RoomProductionHoldingIndication>> pushed;
};

/// The client's side of the game: its copy of the rooms and its stock, changed with the same rule functions.
struct ClientCastle {
    std::shared_ptr<ServerConfig> config;
    std::shared_ptr<GameData> data;
    std::unique_ptr<RecordCastleRules> rules;
    ResourceStock stock;

    ClientCastle(std::shared_ptr<ServerConfig> serverConfig, std::shared_ptr<GameData> gameData)
        : config(std::move(serverConfig)), data(std::move(gameData)) {
        rules = std::make_unique<RecordCastleRules>(config->roomConfig(), config->commonConfig());
        stock.RefreshAllResourceCapacity(*rules, data->roomData());
        stock.InitByGameData(data->resource());
    }
    RoomData& Room(std::int64_t id) { return *RoomRules::FindRoom(data->mutable_roomData(), id); }
    std::int32_t ThroneLevel() const { return RoomRules::ThroneLevel(data->roomData()); }
    RoomRules::UpgradeStart At(std::int64_t time) const {
        RoomRules::UpgradeStart how;
        how.now = time;
        return how;
    }
};

TEST_F(CastleServerTest, BuildUpgradeFinishAndCancelAsTheClientCountsThemAcrossARestart) {
    const auto config = player->Call<GetServerConfig>({})->serverConfig();
    ASSERT_TRUE(config && config->roomConfig() && config->commonConfig());
    ClientCastle client(config, Load());
    ASSERT_EQ(client.data->roomData().size(), 6u);
    ASSERT_EQ(client.data->globalRoomId(), 7);

    // A gold store, built by the one builder; a second building finds no builder free and costs nothing.
    RoomBuild::request build;
    build.set_gameTime(now);
    build.set_roomId(7);
    build.set_roomType(static_cast<std::int64_t>(RoomType::GoldStorage));
    build.set_gridIndex(GridIndex(10, 0, 0).ToRoomPos());
    ASSERT_EQ(player->Call<RoomBuild>(build)->result(), OK);
    ASSERT_TRUE(RoomRules::BuildRoom(*client.rules, client.stock, client.data->mutable_roomData(),
                                     RoomType::GoldStorage, GridIndex(10, 0, 0), 7, client.ThroneLevel(),
                                     client.At(now)));
    build.set_roomId(8);
    build.set_gridIndex(GridIndex(13, 0, 0).ToRoomPos());
    EXPECT_EQ(player->Call<RoomBuild>(build)->result(), static_cast<std::int64_t>(RpcResponse::RoomStatusInvalid));

    // The server does not take an end before its time, but for a client whose clock runs a few seconds ahead of its
    // own, as a trained point's.
    EXPECT_NE(Complete(7, 1, false), OK);
    now += client.Room(7).upgradeTotalTime() - Sandbox::ClientClockLag - 1;
    EXPECT_NE(Complete(7, 1, false), OK);
    now += 1;
    ASSERT_EQ(Complete(7, 1, false), OK);
    client.Room(7).set_upgrading(0);
    client.Room(7).set_level(1);

    // The throne room rises and is finished at once for the diamonds of the time left beyond the free allowance.
    RoomUpgrade::request upgrade;
    upgrade.set_gameTime(now);
    upgrade.set_roomId(1);
    upgrade.set_level(2);
    ASSERT_EQ(player->Call<RoomUpgrade>(upgrade)->result(), OK);
    ASSERT_TRUE(
        RoomRules::StartUpgrade(*client.rules, client.stock, client.Room(1), client.ThroneLevel(), client.At(now)));
    now += 5;
    const auto price = RoomRules::SpeedUpDiamonds(
        *client.rules, client.ThroneLevel(), client.Room(1).upgradeStartTime(), client.Room(1).upgradeTotalTime(), now);
    EXPECT_GT(price, 0);
    ASSERT_EQ(Complete(1, 2, true), OK);
    client.stock.ConsumeResource(ResourceType::Diamond, price);
    client.Room(1).set_upgrading(0);
    client.Room(1).set_level(2);

    // A cancelled upgrade keeps its level and its charge, and frees the builder.
    upgrade.set_gameTime(now);
    upgrade.set_roomId(3);
    ASSERT_EQ(player->Call<RoomUpgrade>(upgrade)->result(), OK);
    ASSERT_TRUE(
        RoomRules::StartUpgrade(*client.rules, client.stock, client.Room(3), client.ThroneLevel(), client.At(now)));
    RoomCancel::request cancel;
    cancel.set_gameTime(now);
    cancel.set_roomId(3);
    ASSERT_EQ(player->Call<RoomCancel>(cancel)->result(), OK);
    client.Room(3).set_upgrading(0);
    EXPECT_NE(player->Call<RoomCancel>(cancel)->result(), OK);

    // The gold store rises at once for diamonds: the step's costs and its full time.
    RoomUpgradeDirectly::request direct;
    direct.set_roomId(7);
    direct.set_level(2);
    player->client->Sender.Send(direct, {});
    Load();  // answered after the one-way message, in order
    RoomRules::UpgradeStart instant;
    instant.useDiamonds = true;
    instant.direct = true;
    const auto diamondsBefore = client.stock.ResourceAmount(ResourceType::Diamond);
    ASSERT_TRUE(RoomRules::StartUpgrade(*client.rules, client.stock, client.Room(7), client.ThroneLevel(), instant));
    EXPECT_LT(client.stock.ResourceAmount(ResourceType::Diamond), diamondsBefore);

    Restart();
    const auto stored = Load();
    EXPECT_EQ(stored->globalRoomId(), 8);
    ASSERT_EQ(stored->roomData().size(), client.data->roomData().size());
    for (const auto& expected : client.data->roomData()) {
        const auto room = RoomRules::FindRoom(stored->roomData(), expected->id());
        ASSERT_TRUE(room) << expected->id();
        EXPECT_EQ(room->Level(), expected->Level()) << expected->id();
        EXPECT_EQ(room->upgrading(), expected->upgrading()) << expected->id();
        EXPECT_EQ(room->type(), expected->type()) << expected->id();
    }
    ResourceStock serverStock;
    serverStock.InitByGameData(stored->resource());
    for (const ResourceType type : {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber,
                                    ResourceType::Iron, ResourceType::Diamond}) {
        EXPECT_EQ(serverStock.ResourceAmount(type), client.stock.ResourceAmount(type)) << ToString(type);
    }
    EXPECT_EQ(serverStock.ResourceAmount(ResourceType::Food), 2000 - 70 - 420 - 100);
    EXPECT_EQ(RoomRules::FindRoom(stored->roomData(), 7)->Level(), 2);
}

TEST_F(CastleServerTest, ProductionAccruesOfflineAndSurvivesMergesCollectionsAndLayouts) {
    const auto fresh = Load();
    const auto mine = RoomRules::FindRoom(fresh->roomData(), 3);
    ASSERT_TRUE(mine && mine->productionHolding());
    EXPECT_EQ(mine->productionHolding()->amount(), 0.0);

    // Ten minutes with the server down: the gold mine makes 600 an hour, and the first call after the restart
    // pushes the hundred it made.
    Stop();
    now += 600;
    Start("u1");
    const auto back = Load();
    EXPECT_NEAR(RoomRules::FindRoom(back->roomData(), 3)->productionHolding()->amount(), 100.0, 0.01);
    ASSERT_TRUE(PumpUntil([&] { return !pushed.empty(); }));
    EXPECT_EQ(pushed.back()->id(), 3);
    EXPECT_TRUE(pushed.back()->productionHolding()->showIndicator());

    // A collection takes what the room holds and no more; every collection is answered.
    EXPECT_EQ(Collect(3, 101), static_cast<std::int64_t>(RpcResponse::NotEnoughResources));
    EXPECT_EQ(Collect(3, 100), OK);
    EXPECT_EQ(Gold(*Load()), 2100);
    EXPECT_NE(Collect(3, 1), OK);

    // A whole day fills the mine to its capacity and no further.
    now += 24 * 3600;
    EXPECT_NEAR(RoomRules::FindRoom(Load()->roomData(), 3)->productionHolding()->amount(), 500.0, 0.01);

    // Three mines side by side become one; what the first held passes to the merged room.
    ASSERT_EQ(Build(7, RoomType::GoldProduction, 10), OK);
    now += 10;
    ASSERT_EQ(Complete(7, 1, false), OK);
    EXPECT_NE(Link(8, {7}), OK);
    EXPECT_NE(Link(3, {3, 7}), OK);
    ASSERT_EQ(Link(8, {3, 7}), OK);
    ASSERT_EQ(Build(9, RoomType::GoldProduction, 13), OK);
    now += 10;
    ASSERT_EQ(Complete(9, 1, false), OK);
    ASSERT_EQ(Link(10, {8, 9}), OK);

    // The upper stair moves up a floor; a later save that also names a missing room moves nothing at all.
    RoomLayoutSave::request layout;
    auto move = std::make_shared<RoomNewPos>();
    move->set_id(6);
    move->set_pos(GridIndex(6, 2, 0).ToRoomPos());
    layout.mutable_changedRooms().push_back(move);
    player->client->Sender.Send(layout, {});
    RoomLayoutSave::request broken;
    auto stray = std::make_shared<RoomNewPos>();
    stray->set_id(99);
    stray->set_pos(GridIndex(20, 0, 0).ToRoomPos());
    auto stair = std::make_shared<RoomNewPos>();
    stair->set_id(6);
    stair->set_pos(GridIndex(30, 0, 0).ToRoomPos());
    broken.mutable_changedRooms().push_back(stair);
    broken.mutable_changedRooms().push_back(stray);
    player->client->Sender.Send(broken, {});
    // The connection answers in order: once this is answered, both saves have been dealt with.
    Load();

    Restart();
    const auto stored = Load();
    EXPECT_EQ(stored->globalRoomId(), 11);
    ASSERT_EQ(stored->roomData().size(), 6u);
    const auto merged = RoomRules::FindRoom(stored->roomData(), 10);
    ASSERT_TRUE(merged && merged->productionHolding());
    EXPECT_EQ(merged->Link(), 2);
    EXPECT_EQ(merged->gridIndex()->x(), 7);
    EXPECT_GE(merged->productionHolding()->amount(), 500.0);
    EXPECT_EQ(GridIndex::FromRoomPos(*RoomRules::FindRoom(stored->roomData(), 6)->gridIndex()), GridIndex(6, 2, 0));
}

TEST_F(CastleServerTest, NoPushAfterACollectionsAnswerOffersWhatItTook) {
    // Six seconds make a gold in the mine, and no call has counted the minute since this load.
    Load();
    now += 60;
    ResourceCollected::request take;
    take.set_gameTime(now);
    take.set_roomId(3);
    take.set_resourceType(static_cast<std::int64_t>(ResourceType::Gold));
    take.set_amount(10);
    std::shared_ptr<ResourceCollected::response> answer;
    std::size_t pushedByTheAnswer = 0;
    player->client->Sender.Send(take, [&](std::shared_ptr<Wire::Record> record) {
        answer = std::static_pointer_cast<ResourceCollected::response>(record);
        pushedByTheAnswer = pushed.size();
    });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));
    ASSERT_EQ(answer->result(), OK);
    Load();
    PumpFor(std::chrono::milliseconds(100));
    // A push that came after the answer and still offered the ten would have the client take them twice.
    for (std::size_t i = pushedByTheAnswer; i < pushed.size(); ++i) {
        if (pushed[i]->id() == 3) {
            EXPECT_LT(pushed[i]->productionHolding()->amount(), 1.0) << "push " << i;
        }
    }
    EXPECT_LT(RoomRules::FindRoom(Load()->roomData(), 3)->productionHolding()->amount(), 1.0);
}

}  // namespace
}  // namespace Vorn
