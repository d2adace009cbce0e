// The client reads the castle's rules through its configuration service, the sandbox straight from the records it
// serves; over the sandbox's own rules both must give every answer alike, or the two would charge differently.

#include <gtest/gtest.h>

#include "../app/silent_game_service.h"
#include "../net/sandbox_fixture.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/castle_rules.h"
#include "castle/rules/configured_castle_rules.h"
#include "engine/inject/container.h"
#include "records/server_config.h"
#include "sandbox/handlers.h"

namespace Vorn {
namespace {

// Gives one set of loaded records to both readers, the configuration manager behind
// ConfiguredCastleRules and RecordCastleRules directly, then puts the same questions to each and
// compares the answers. It holds no expected values of its own, so changed content passes as long
// as both sides read it alike.
TEST(CastleRulesAgreement, TheClientAndTheSandboxReadTheSameRules) {
    const auto content = Sandbox::Content::Load(SandboxContent());
    const auto& config = *content.serverConfig;
    Testing::SilentGameService service;
    EquipmentSettings equipment;
    BasicSettings basic;
    ServerConfigManager manager(service, equipment, basic);
    // The manager has to take in the configuration before the client's rules are asked anything.
    manager.Init(config);
    Engine::Container container;
    container.BindInstance<ServerConfigManager>(manager);
    // ConfiguredCastleRules is created without arguments and depends on the container for its
    // manager, so the binding and this scope must come before it.
    Engine::InjectionScope scope(container);
    const ConfiguredCastleRules client;
    const RecordCastleRules sandbox(config.roomConfig(), config.commonConfig());

    // With no types the loop below would compare nothing and still pass.
    ASSERT_FALSE(sandbox.RoomTypes().empty());
    // The build menu lists the types in the configuration's order on both sides.
    EXPECT_EQ(client.RoomTypes(), sandbox.RoomTypes());
    for (const RoomType type : sandbox.RoomTypes()) {
        SCOPED_TRACE(ToString(type));
        // The configs are compared as pointers, so both sides must hand out the very same record
        // and not an equal copy. This works only because both were given the records of one
        // configuration.
        EXPECT_EQ(client.GetRoomConfig(type), sandbox.GetRoomConfig(type));
        EXPECT_EQ(client.GetResourceRoomConfig(type), sandbox.GetResourceRoomConfig(type));
        EXPECT_EQ(client.GetStorageRoomConfig(type), sandbox.GetStorageRoomConfig(type));
        EXPECT_EQ(client.RoomMaxLevel(type), sandbox.RoomMaxLevel(type));
        // Level 0 stands for the build itself. Where a room ends before level 11, both sides must
        // also agree on the levels it does not have.
        for (std::int32_t level = 0; level <= 11; ++level) {
            EXPECT_EQ(client.GetRequiredThroneRoomLevelForUpgrade(type, level),
                      sandbox.GetRequiredThroneRoomLevelForUpgrade(type, level))
                << level;
        }
    }
    // Throne level 0 is included, so the two must also answer alike below the first real level.
    for (std::int32_t throne = 0; throne <= 11; ++throne) {
        EXPECT_EQ(client.GetNewRoomsForThroneRoomLevel(throne), sandbox.GetNewRoomsForThroneRoomLevel(throne))
            << throne;
        for (const ResourceType resource : {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir,
                                            ResourceType::Lumber, ResourceType::Iron, ResourceType::Diamond}) {
            EXPECT_EQ(client.ResourceToDiamond(resource, throne), sandbox.ResourceToDiamond(resource, throne))
                << ToString(resource) << " at " << throne;
        }
    }
    for (const ResourceType resource :
         {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber, ResourceType::Iron}) {
        EXPECT_EQ(client.GetInitResourceCapacity(resource), sandbox.GetInitResourceCapacity(resource));
    }
    // The same small number serves as a count of builders and as a star level.
    for (std::int32_t count = 0; count <= 7; ++count) {
        EXPECT_EQ(client.GetBuilderPrice(count), sandbox.GetBuilderPrice(count)) << count;
        EXPECT_EQ(client.GetUpgradeStarDiamondNum(count), sandbox.GetUpgradeStarDiamondNum(count)) << count;
    }
    EXPECT_EQ(client.TimeToDiamond(), sandbox.TimeToDiamond());
    EXPECT_EQ(client.GetRoomUpgradeFreeTime(), sandbox.GetRoomUpgradeFreeTime());
    EXPECT_EQ(client.GetMaxBuilders(), sandbox.GetMaxBuilders());
    EXPECT_EQ(client.PremiumRoomUpgradeTimeMultiplier(), sandbox.PremiumRoomUpgradeTimeMultiplier());
}

}  // namespace
}  // namespace Vorn
