// The workshop, the cards, the inventory and worn items as the sandbox keeps them, over real sockets and across
// a restart of the server on the same accounts file.

#include <atomic>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "equipment_account.h"
#include "net/sandbox_fixture.h"
#include "protocol/messages/equipment_card_upgrade.h"
#include "protocol/messages/equipment_craft.h"
#include "protocol/messages/equipment_craft_claim.h"
#include "protocol/messages/equipment_craft_complete.h"
#include "protocol/messages/equipment_craft_directly.h"
#include "protocol/messages/get_equipment_card_config.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/get_inventory_data.h"
#include "protocol/messages/get_server_config.h"
#include "protocol/messages/inventory_item_disenchant.h"
#include "protocol/messages/inventory_item_update.h"
#include "protocol/messages/unit_equip.h"
#include "protocol/messages/unit_unequip.h"
#include "records/equipment_ability_parameter.h"
#include "records/equipment_card_config.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "records/equipment_entry.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/room_data.h"
#include "records/server_config.h"
#include "records/server_equipment_config.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"

namespace Vorn {
namespace {

using Testing::PhoenixStaff;
using Testing::Sword;

// Runs a real server and one connected player over a seeded account in its own data directory.
// Tests move the server's clock by adding to now instead of waiting, and judge the outcome by
// asking the server again, often after Restart, so that what they read has come back from the
// accounts file.
class EquipmentSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        dataDir = Testing::SeedCrafter();
        StartServer();
    }
    // The client goes before the server it is connected to, and the data directory goes last, once
    // the server that keeps its accounts there has stopped.
    void TearDown() override {
        player.client.reset();
        // A set-up that failed before the server came leaves none to stop.
        if (server) server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        std::filesystem::remove_all(dataDir);
    }

    // Uses the same dataDir and now each time, so a new server finds the accounts the last one
    // left and the clock where the test has moved it. The session is replaced as well, so nothing
    // held by an earlier connection can answer for the server.
    void StartServer() {
        server = std::make_unique<Sandbox::Server>(ClockedSandboxOptions(now, dataDir));
        server->Start();
        player = {};
        ASSERT_TRUE(player.Connect(*server, "crafter"));
    }
    void Restart() {
        player.client.reset();
        server->Stop();
        StartServer();
    }

    // Message names a request and a response type. Without a fill the request goes out with its
    // default values, which is enough for messages such as GetGameData.
    template <typename Message>
    std::shared_ptr<typename Message::response> Call(std::function<void(typename Message::request&)> fill = {}) {
        typename Message::request request;
        if (fill) fill(request);
        return player.Call<Message>(request);
    }
    /// A one-way message, followed by a call that shows it has been handled.
    template <typename Message>
    void Send(std::function<void(typename Message::request&)> fill) {
        typename Message::request request;
        fill(request);
        // The sender gets no word of a refusal, so a test has to look at the state afterwards to
        // learn whether the message was accepted.
        player.client->Sender.Send<typename Message::request>(request, nullptr);
        State();
    }

    std::shared_ptr<GameData> State() { return Call<GetGameData>()->gameData(); }
    // Asks the server afresh on each call. A resource the account doesn't list counts as 0.
    std::int64_t Stock(ResourceType type) {
        // Held in a local to keep the records alive while the loop walks them.
        const auto state = State();
        for (const auto& resource : state->resource()) {
            if (resource->type() == static_cast<std::int64_t>(type)) return resource->amount();
        }
        return 0;
    }
    std::vector<std::int64_t> ItemIds() {
        std::vector<std::int64_t> ids;
        const auto inventory = Call<GetInventoryData>();
        for (const auto& item : inventory->data()) ids.push_back(item->id());
        return ids;
    }
    // Returns the server's result: 0 means the craft was started, anything else that it was
    // refused.
    std::int64_t Craft(std::int64_t equipmentId) {
        return Call<EquipmentCraft>([&](auto& r) {
                   r.set_equipmentId(equipmentId);
                   r.set_gameTime(now);
               })
            ->result();
    }
    // The request carries no time, so whether the craft has run out is for the server to judge by
    // its own clock.
    std::shared_ptr<EquipmentCraftClaim::response> Claim(std::int64_t equipmentId) {
        return Call<EquipmentCraftClaim>([&](auto& r) { r.set_equipmentId(equipmentId); });
    }

    std::filesystem::path dataDir;
    // Declared before the server so that it outlives it: members are destroyed in reverse order.
    std::atomic<std::int64_t> now = Testing::SandboxStart;
    std::unique_ptr<Sandbox::Server> server;
    PlayerSession player;
};

TEST_F(EquipmentSandbox, ACraftThatRanOutOfflineIsClaimedWithoutCompletionAndKeptAcrossARestart) {
    ASSERT_EQ(Craft(Sword), 0);
    // The seeded account holds 2000 Iron, and the sword takes its 30 when the craft starts, not
    // when it is claimed.
    EXPECT_EQ(Stock(ResourceType::Iron), 2000 - 30);
    EXPECT_NE(Craft(PhoenixStaff), 0) << "the slot holds one craft";
    EXPECT_NE(Claim(Sword)->result(), 0) << "a running craft cannot be claimed";

    // Long enough for the sword to finish. No completion is sent, so the claim has to rest on the
    // stored start time and duration alone.
    now += 31;
    Restart();
    const auto claimed = Claim(Sword);
    ASSERT_EQ(claimed->result(), 0);
    const auto& entry = claimed->storedEquipment()->item()->equipmentItem();
    EXPECT_EQ(claimed->storedEquipment()->id(), 4) << "the largest held id plus 1";
    EXPECT_EQ(entry->craftLevel(), 1);
    ASSERT_EQ(entry->resources().size(), 1u);
    EXPECT_EQ(entry->resources()[0]->amount(), 15) << "half the craft's 30 Iron comes back";
    EXPECT_NE(Claim(Sword)->result(), 0) << "a claim is granted once";

    Restart();
    // Id 3 is the chest the account starts with, 4 the claimed sword.
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3, 4}));
    EXPECT_TRUE(State()->equipmentCraftData().empty());
}

TEST_F(EquipmentSandbox, AnEarlyCompletionIsASpeedUpPaidInDiamonds) {
    ASSERT_EQ(Craft(PhoenixStaff), 0);
    // The staff takes 150 s, so 120 s remain, and two minutes cost 2 diamonds.
    now += 30;
    // 120 s left at one diamond a minute.
    Send<EquipmentCraftComplete>([&](auto& r) {
        r.set_equipmentId(PhoenixStaff);
        r.set_gameTime(now);
    });
    EXPECT_EQ(Stock(ResourceType::Diamond), 500 - 2);
    // Finishing clears the crafting flag but leaves the record in place, since the claim still has
    // to find it.
    EXPECT_FALSE(State()->equipmentCraftData()[0]->crafting());
    EXPECT_EQ(Claim(PhoenixStaff)->result(), 0);

    // A second completion of a finished craft costs nothing more; a claimed one cannot be finished at all.
    Send<EquipmentCraftComplete>([&](auto& r) {
        r.set_equipmentId(PhoenixStaff);
        r.set_gameTime(now);
    });
    EXPECT_EQ(Stock(ResourceType::Diamond), 500 - 2);
}

TEST_F(EquipmentSandbox, ACompletionClaimingAFutureMomentIsTakenAsNow) {
    ASSERT_EQ(Craft(PhoenixStaff), 0);
    Send<EquipmentCraftComplete>([&](auto& r) {
        r.set_equipmentId(PhoenixStaff);
        // Taken at its word, this time would leave nothing to pay. The server holds it to its own
        // clock, and the full 150 s, two and a half minutes, are charged as 3 diamonds.
        r.set_gameTime(now + 150);
    });
    EXPECT_EQ(Stock(ResourceType::Diamond), 500 - 3) << "150 s left are paid in full";
}

TEST_F(EquipmentSandbox, CardUpgradesStopAtTheWorkshopsCapAndAreCharged) {
    const auto upgrade = [&] {
        return Call<EquipmentCardUpgrade>([](auto& r) { r.set_equipmentId(Sword); })->result();
    };
    // The sword's card starts at level 1 with 5 copies; this step takes 2 copies and 200 Gold.
    EXPECT_EQ(upgrade(), 0);
    EXPECT_NE(upgrade(), 0) << "a workshop of level 1 allows level 2";
    EXPECT_NE(Call<EquipmentCardUpgrade>([](auto& r) { r.set_equipmentId(PhoenixStaff); })->result(), 0) << "no copies";
    // The figures below are read back after the restart. One charge, not two, also shows that the
    // refused upgrade took nothing.
    Restart();
    const auto state = State();
    const auto& card = state->equipmentCardData()[0];
    EXPECT_EQ(card->level(), 2);
    EXPECT_EQ(card->amount(), 5 - 2);
    EXPECT_EQ(Stock(ResourceType::Gold), 2500 - 200);
}

// Without a workshop, or with one whose first level is still being built, a card stays at its first level.
TEST_F(EquipmentSandbox, WithoutABuiltWorkshopNoCardRisesAboveItsFirstLevel) {
    // Has to match the text of the seeded account exactly. If it isn't found, replace throws, so a
    // changed seed fails the test instead of running it with the workshop still in place.
    const std::string built = R"("roomData": [{"id": 1, "type": 69, "level": 1}])";
    for (const std::string rooms : {R"("roomData": [])", R"("roomData": [{"id": 1, "type": 69, "level": 0}])"}) {
        // The server is stopped before the test writes to the accounts file itself, so the new
        // account can't be mixed with what a running server holds.
        player.client.reset();
        server->Stop();
        std::string text = Testing::CrafterAccount;
        text.replace(text.find(built), built.size(), rooms);
        GameData account;
        Wire::ReadJson(account, text);
        // The store is a temporary and is closed at the end of this statement, before StartServer
        // opens the same file.
        Sandbox::Store((dataDir / "accounts.sqlite").string()).SaveGameData("crafter", account.EncodeToBytes());
        StartServer();
        // The same card with the same copies and Gold can be upgraded when the workshop stands, so
        // the refusal comes from the room alone.
        EXPECT_NE(Call<EquipmentCardUpgrade>([](auto& r) { r.set_equipmentId(Sword); })->result(), 0) << rooms;
        EXPECT_EQ(State()->equipmentCardData()[0]->level(), 1) << rooms;
        EXPECT_EQ(Stock(ResourceType::Gold), 2500) << rooms;
    }
}

TEST_F(EquipmentSandbox, WornItemsMoveThroughTheInventoryWithFreshIds) {
    ASSERT_EQ(Craft(Sword), 0);
    now += 31;
    ASSERT_EQ(Claim(Sword)->result(), 0);  // id 4
    const auto equip = [&](std::int64_t itemId, EquipmentType type) {
        Send<UnitEquip>([&](auto& r) {
            r.set_unitId(7);
            r.set_equipType(static_cast<std::int64_t>(type));
            r.set_inventoryItemId(itemId);
        });
    };
    // A refused equip brings no answer, so the unchanged inventory is the evidence. Both wrong
    // pairings are tried before the right one, while items 3 and 4 are still held.
    equip(4, EquipmentType::ArmorEquipment);
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3, 4})) << "a sword is no armour";
    equip(3, EquipmentType::WeaponEquipment);
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3, 4})) << "a chest is no weapon";

    // Wearing moves the item: it leaves the inventory and sits in the unit's slot, so it exists in
    // one place at a time.
    equip(4, EquipmentType::WeaponEquipment);
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(State()->unitData()[0]->slots()[0]->equipment()->equipmentId(), Sword);

    Send<UnitUnequip>([](auto& r) {
        r.set_unitId(7);
        r.set_equipType(static_cast<std::int64_t>(EquipmentType::WeaponEquipment));
    });
    Restart();
    const auto inventory = Call<GetInventoryData>();
    const auto& items = inventory->data();
    ASSERT_EQ(items.size(), 2u);
    // The sword gets a new id on its way back, the largest held plus 1. With the chest's 3 left
    // behind, that comes to 4 again.
    EXPECT_EQ(items[1]->id(), 4);
    // An item taken off comes back marked as seen.
    EXPECT_EQ(items[1]->reviewed(), 1);
    // The slot itself stays on the unit, with no equipment in it.
    EXPECT_FALSE(State()->unitData()[0]->slots()[0]->equipment());
}

TEST_F(EquipmentSandbox, ADisenchantRefundsOnce) {
    ASSERT_EQ(Craft(Sword), 0);
    now += 31;
    ASSERT_EQ(Claim(Sword)->result(), 0);
    const auto disenchant = [&](std::int64_t itemId) {
        return Call<InventoryItemDisenchant>([&](auto& r) {
            r.set_itemId(itemId);
            r.set_gameTime(now);
        });
    };
    // The first call removes the item, so the second finds no id 4 and is refused. Without that
    // the Iron below would be refunded twice.
    EXPECT_EQ(disenchant(4)->result(), 0);
    EXPECT_NE(disenchant(4)->result(), 0);
    EXPECT_NE(disenchant(3)->result(), 0) << "a chest is opened, not disenchanted";
    Restart();
    // 2000 - 30 + 15 = 1985, one craft paid and half of it returned.
    EXPECT_EQ(Stock(ResourceType::Iron), 2000 - 30 + 15);
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3}));
}

TEST_F(EquipmentSandbox, ACraftOfAnUnownedOrUnknownEquipmentChangesNothingAndSeenMarksAreKept) {
    const auto direct = [&](std::int64_t equipmentId) {
        return Call<EquipmentCraftDirectly>([&](auto& r) {
                   r.set_equipmentId(equipmentId);
                   r.set_gameTime(now);
               })
            ->result();
    };
    EXPECT_NE(direct(2005), 0) << "no card of it";
    EXPECT_NE(Craft(9999), 0) << "no such equipment";
    // Sent before the restart, so the mark read at the end has been through the accounts file.
    Send<InventoryItemUpdate>([](auto& r) {
        r.set_itemId(3);
        r.set_reviewed(0);
    });
    Restart();
    EXPECT_TRUE(State()->equipmentCraftData().empty());
    // The seeded amount, so the refused direct craft cost no diamonds.
    EXPECT_EQ(Stock(ResourceType::Diamond), 500);
    // Both crafts were refused, so the chest with id 3 is still the first item.
    EXPECT_EQ(Call<GetInventoryData>()->data()[0]->reviewed(), 0) << "the seen mark is kept";
}

TEST_F(EquipmentSandbox, CardLevelsArePagedToTheEnd) {
    std::vector<std::int64_t> seen;
    std::int64_t offset = 0, total = 0;
    do {
        const auto page = Call<GetEquipmentCardConfig>([&](auto& r) { r.set_offset(offset); });
        // Also keeps the loop finite: an empty page before the total is reached would leave offset
        // where it is, and the same request would be repeated.
        ASSERT_FALSE(page->list().empty());
        for (const auto& card : page->list()) {
            seen.push_back(card->equipmentId());
            EXPECT_EQ(card->levelData().size(), 10u) << card->equipmentId();
        }
        // Moves on by what the page really held, so the test doesn't depend on the server's page
        // size.
        offset = page->offset() + static_cast<std::int64_t>(page->list().size());
        total = page->total();
    } while (offset < total);
    EXPECT_GE(seen.size(), 24u);
    // An offset past the end is answered with an empty page, not with the last cards again.
    EXPECT_TRUE(Call<GetEquipmentCardConfig>([&](auto& r) { r.set_offset(total + 5); })->list().empty());
}

// The served equipment covers every type and every rarity, each card level costs one resource to craft and one to
// upgrade, and each ability that a fight carries out comes on a weapon.
TEST_F(EquipmentSandbox, TheEquipmentCoversEveryTypeAndRarityAndEachAbilityThatFightsComesOnAWeapon) {
    const auto served = Call<GetServerConfig>();
    const auto& rules = served->serverConfig();
    ASSERT_TRUE(rules && rules->equipmentConfig());
    // The cards carry an equipment id but their type is read from the server config, so the ids of
    // the weapons are gathered first and looked up when the abilities are walked.
    std::set<std::int64_t> types, rarities, weapons;
    for (const auto& equipment : rules->equipmentConfig()->equipments()) {
        types.insert(equipment->equipmentType());
        rarities.insert(equipment->rarity());
        if (equipment->equipmentType() == static_cast<std::int64_t>(EquipmentType::WeaponEquipment)) {
            weapons.insert(equipment->equipmentId());
        }
    }
    EXPECT_EQ(types, (std::set<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rarities, (std::set<std::int64_t>{1, 2, 3, 4, 5}));

    std::set<AbilityType> onWeapons;
    const auto cards = Call<GetEquipmentCardConfig>([](auto& r) { r.set_offset(0); });
    // Steps by 10, which relies on a page holding at least ten cards. Cards met twice on larger
    // pages do no harm, since the abilities go into a set.
    for (std::int64_t offset = 0; offset < cards->total(); offset += 10) {
        const auto page = Call<GetEquipmentCardConfig>([&](auto& r) { r.set_offset(offset); });
        for (const auto& card : page->list()) {
            for (const auto& level : card->levelData()) {
                EXPECT_EQ(level->craftCost().size(), 1u) << card->equipmentId() << " level " << level->level();
                // A card begins at level 1, so there is no upgrade to that level to pay for.
                if (level->level() > 1) {
                    EXPECT_EQ(level->upgradeCost().size(), 1u) << card->equipmentId() << " level " << level->level();
                }
                for (const auto& ability : level->abilityParameters()) {
                    // An ability found on other equipment is passed over here, so one that appears
                    // on armour alone fails the check below.
                    if (weapons.count(card->equipmentId())) onWeapons.insert(static_cast<AbilityType>(ability->type()));
                }
            }
        }
    }
    for (const auto ability : {AbilityType::RestoreHealth, AbilityType::Healing, AbilityType::Revive,
                               AbilityType::SplashDamage, AbilityType::Poison, AbilityType::Stun}) {
        EXPECT_EQ(onWeapons.count(ability), 1u) << ToString(ability);
    }
}

}  // namespace
}  // namespace Vorn
