// The client's workshop, cards and inventory against the sandbox over real sockets: after each action and a
// restart of the server, a fresh load shows what the client holds, and nothing is given twice.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/clock.h"
#include "engine/inject/container.h"
#include "engine/reactive/scheduler.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/rules/unit_equipment_container.h"
#include "equipment/rules/worn_equipment_flows.h"
#include "equipment_account.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"
#include "net/sandbox_fixture.h"
#include "protocol/messages/equipment_card_upgrade.h"
#include "protocol/messages/equipment_craft.h"
#include "protocol/messages/get_server_config.h"
#include "records/data_helper.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "records/equipment_entry.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/server_config.h"
#include "records/server_equipment_config.h"
#include "records/server_room_config.h"
#include "records/server_unit_config.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"
#include "wire/json.h"

namespace Vorn {
namespace {

/// The stream's last value, running the main thread's work until it ends; none when it fails or hangs.
template <typename T>
std::optional<T> Pumped(const Engine::Observable<T>& stream) {
    std::optional<T> value;
    bool ended = false;
    // Three callbacks feed the two locals: a value replaces the one before, while an error or the
    // end sets the flag that the pump waits for.
    const auto subscription = stream.Subscribe([&](const T& next) { value = next; },
                                               [&](std::exception_ptr error) {
                                                   // The error is recorded as a test failure and also
                                                   // ends the wait, so a failed stream does not sit out
                                                   // the time limit.
                                                   ADD_FAILURE() << Engine::ErrorMessage(error);
                                                   ended = true;
                                               },
                                               [&] { ended = true; });
    // A stream that never ends gives no value, even if some arrived, so a caller comparing with
    // true takes it for a failure.
    if (!PumpUntil([&] { return ended; })) return std::nullopt;
    return value;
}

/// One client: the connection, the app's services it needs, and the equipment's services under test.
struct Client {
    explicit Client(std::uint16_t loginPort) : address("127.0.0.1:" + std::to_string(loginPort)) {
        container.BindInstance<IGameService>(service);
        container.BindInstance(gameTime);
        container.BindInstance(gameData);
        container.BindInstance(config);
        container.BindInstance(publisher);
        container.BindInstance(bootstrap);
        container.Bind<GameManager>();
        container.Bind<ResourceManager>();
        container.Bind<InventoryManager>();
        container.Bind<EquipmentCardManager>();
        container.Bind<EquipmentWorkshopManager>();
        // Start comes after the last binding, when everything the managers may ask for is known to
        // the container.
        container.Start();
    }
    // A destructor's body runs before its members are destroyed, so the managers are disposed of
    // while the network, the publisher and the clock still exist.
    ~Client() { container.Dispose(); }

    /// The start-up steps that these services stand on, then the inventory's own.
    bool StartUp() {
        // The service is loaded only if the network came up, as || stops at the first failure. An
        // empty result also differs from true, so a time-out is handled like a refusal.
        if (Await(network.Load()).value != true || Await(service.Load()).value != true) {
            ADD_FAILURE() << "no session";
            return false;
        }
        if (Pumped(gameData.Load()) != true) {
            ADD_FAILURE() << "no game data";
            return false;
        }
        if (Pumped(config.Load()) != true) {
            ADD_FAILURE() << "no rules";
            return false;
        }
        // The order matters: the resource manager starts once the game data and the rules are
        // there, and the inventory is loaded after it.
        Resolve<ResourceManager>().OnGameReady();
        if (Pumped(Resolve<InventoryManager>().Load()) != true) {
            ADD_FAILURE() << "no inventory";
            return false;
        }
        // Set by hand and last, so whatever waits for Ready finds every earlier step done.
        bootstrap.Ready.SetValue(true);
        return true;
    }

    template <typename T>
    T& Resolve() {
        return container.Resolve<T>();
    }
    /// Moves the game's clock on, one tick at a time as frames would.
    void Play(std::int64_t seconds) {
        // Steps of one second let a countdown report each second instead of jumping to its end.
        // Pending work runs before each step and once more after the last, so what the final tick
        // queued is also done on return.
        for (std::int64_t i = 0; i < seconds; ++i) {
            Engine::MainThread::RunPending();
            clock.Advance(1.0);
            gameTime.Tick();
        }
        Engine::MainThread::RunPending();
    }
    std::int32_t Stock(ResourceType type) { return Resolve<ResourceManager>().Stock().ResourceAmount(type); }

    // Members are built in the order they are declared, and later ones are handed earlier ones:
    // the game time takes the clock, the service takes the network, the loaders take the service.
    // Moving one above something it takes would pass on an object that is not built yet. The
    // container is last, so it is destroyed first.
    std::string address;
    NetworkService network{{[this] { return address; }, [] { return TestIdentity("crafter"); }, [] {}}};
    Engine::VirtualClock clock;
    GameTime gameTime{clock};
    RemoteGameService service{network, [this] { return gameTime.Time(); }};
    GameInfo gameInfo;
    GameDataLoader gameData{service, gameTime, gameInfo};
    EquipmentSettings equipmentSettings;
    BasicSettings basicSettings;
    ServerConfigManager config{service, equipmentSettings, basicSettings};
    Publisher publisher;
    GameBootstrap bootstrap{{}, Engine::MainThreadScheduler()};
    Engine::Container container;
};

class EquipmentClient : public ::testing::Test {
protected:
    // The thread is bound before any client exists, since the client's streams deliver on the main
    // thread. The account is seeded before the server opens the folder.
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        dataDir = Testing::SeedCrafter();
        content = WithDwellerRules(dataDir);
        StartServer();
    }

    /// The sandbox's content with the dwellers' table that the configuration step insists on, present or not.
    static std::filesystem::path WithDwellerRules(const std::filesystem::path& folder) {
        // The copy lies inside the data folder, so removing that folder in TearDown removes both.
        const auto copy = folder / "content";
        std::filesystem::copy(SandboxContent(), copy, std::filesystem::copy_options::recursive);
        ServerConfig rules;
        std::ifstream in(copy / "server_config.json");
        std::stringstream text;
        // The whole text is taken into memory first, because opening the same path for writing
        // below empties the file.
        text << in.rdbuf();
        Wire::ReadJson(rules, text.str());
        // Rules that already have the table keep it. Otherwise an empty one is enough for the
        // configuration step.
        if (!rules.unitConfig()) rules.set_unitConfig(std::make_shared<ServerUnitConfig>());
        std::ofstream(copy / "server_config.json") << Wire::WriteJson(rules);
        return copy;
    }
    void TearDown() override {
        // The client goes first, while its server still runs. The folder is removed last, after
        // the server has stopped and the remaining main-thread work has run or been dropped.
        client.reset();
        // A set-up that failed before the server came leaves none to stop.
        if (server) server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        std::filesystem::remove_all(dataDir);
    }
    void StartServer() {
        // The same data folder and content are used on every start, so a restarted server has only
        // what the earlier one stored.
        server = std::make_unique<Sandbox::Server>(ClockedSandboxOptions(now, dataDir, content));
        server->Start();
        client = std::make_unique<Client>(server->LoginPort());
        ASSERT_TRUE(client->StartUp());
    }
    /// Waits until the server has handled every one-way message the client sent, then starts the server and a
    /// fresh client again. The server answers one connection's messages in order, so an answered call comes after
    /// them all; a fixed pause would lose the last of them on a busy machine.
    void Restart() {
        EXPECT_TRUE(Pumped(client->service.GetGameData()).has_value()) << "the server did not catch up";
        // Destroys every manager of the old client. References and records taken from it must be
        // fetched again after a restart, or they refer to objects that are gone or no longer in
        // use.
        client.reset();
        server->Stop();
        StartServer();
    }
    void Play(std::int64_t seconds) {
        // The server's time moves to the end in one step before the client's seconds pass one by
        // one, so the server is not behind when the client reports that something is finished.
        now += seconds;
        client->Play(seconds);
    }

    // Gives the manager's own record, not a copy, so a change to its amount is a change to the
    // held card. It is null for a card the player does not hold.
    std::shared_ptr<EquipmentCardData> Card(std::int64_t id) {
        return client->Resolve<EquipmentCardManager>().GetCardData(id);
    }
    // Keeps the inventory's order, so comparisons with this list check the order of the items as
    // well as their ids.
    std::vector<std::int64_t> ItemIds() {
        std::vector<std::int64_t> ids;
        for (const auto& item : *client->Resolve<InventoryManager>().InventoryData) ids.push_back(item->id());
        return ids;
    }

    std::filesystem::path dataDir, content;
    std::atomic<std::int64_t> now = Testing::SandboxStart;
    std::unique_ptr<Sandbox::Server> server;
    std::unique_ptr<Client> client;
};

TEST_F(EquipmentClient, ATimedCraftCompletesClaimsAndDisenchantsAlikeOnBothSides) {
    auto& workshop = client->Resolve<EquipmentWorkshopManager>();
    std::vector<std::int64_t> countdown;
    int completions = 0;
    client->publisher.Receive<EquipmentCraftCompleteEvent>().Subscribe(
        [&](const EquipmentCraftCompleteEvent&) { ++completions; });

    // The sword takes 30 seconds. The countdown reaches 0 at second 30, and the craft completes
    // only at second 31, which is why the time is played in two parts.
    workshop.EquipmentCraft(*Card(Testing::Sword));
    workshop.GetCraftingObservable(Testing::Sword).Subscribe([&](const auto& left) {
        countdown.push_back(left.first);
    });
    Play(30);
    ASSERT_FALSE(countdown.empty());
    EXPECT_EQ(countdown.back(), 0) << "the end second still counts down";
    EXPECT_EQ(completions, 0);
    Play(1);
    EXPECT_EQ(completions, 1);
    ASSERT_FALSE(workshop.GetEquipmentCraftData()->crafting());

    std::vector<std::shared_ptr<StoredItemData>> results;
    workshop.CraftResults().Subscribe([&](const auto& item) { results.push_back(item); });
    workshop.EquipmentCraftClaim(workshop.GetEquipmentCraftData());
    ASSERT_EQ(results.size(), 1u);
    // The seeded chest has id 3, so the next item gets 4. The client numbers it without asking,
    // and the reload below shows that the server chose the same.
    EXPECT_EQ(results[0]->id(), 4);
    EXPECT_EQ(workshop.GetEquipmentCraftData(), nullptr);
    const auto ironAfterCraft = client->Stock(ResourceType::Iron);
    EXPECT_EQ(ironAfterCraft, 2000 - 30);

    Restart();
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3, 4}));
    EXPECT_EQ(client->Stock(ResourceType::Iron), ironAfterCraft);

    // Resolved again, because the restart replaced the client and all its managers.
    auto& inventory = client->Resolve<InventoryManager>();
    int ran = 0;
    // A copy of the shared pointer, which keeps the record alive after the first call has taken it
    // out of the inventory.
    const auto sword = inventory.InventoryData->back();
    inventory.DisenchantItem(sword, [&] { ++ran; });
    // The second call for the same item must do nothing: its callback does not run and the 15 Iron
    // is paid once, giving 1985 and not 2000.
    inventory.DisenchantItem(sword, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(client->Stock(ResourceType::Iron), 2000 - 30 + 15);

    Restart();
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(client->Stock(ResourceType::Iron), 2000 - 30 + 15);
}

TEST_F(EquipmentClient, ASpeedUpShowsOnlyAsAnEarlyCompletionAndCostsTheSameOnBothSides) {
    auto& workshop = client->Resolve<EquipmentWorkshopManager>();
    workshop.EquipmentCraft(*Card(Testing::PhoenixStaff));
    // 30 of the staff's 150 seconds have passed, so the speed-up pays for the remaining 120, which
    // costs 2 diamonds.
    Play(30);
    workshop.SpeedUpCraftingEquipment(workshop.GetEquipmentCraftData());
    EXPECT_EQ(client->Stock(ResourceType::Diamond), 500 - 2);
    workshop.EquipmentCraftClaim(workshop.GetEquipmentCraftData());
    Restart();
    // The reloaded stock comes from the server, so equal numbers show that it charged the same
    // price as the client.
    EXPECT_EQ(client->Stock(ResourceType::Diamond), 500 - 2);
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3, 4}));
}

TEST_F(EquipmentClient, ACraftThatEndedWhileAwayIsClaimableAtOnceAfterARestart) {
    auto& workshop = client->Resolve<EquipmentWorkshopManager>();
    workshop.EquipmentCraft(*Card(Testing::Sword));
    // Only the server's time moves on, as for a player who is away. 120 seconds are well past the
    // 30 that the sword needs.
    now += 120;
    Restart();
    auto& resumed = client->Resolve<EquipmentWorkshopManager>();
    ASSERT_NE(resumed.GetEquipmentCraftData(), nullptr);
    EXPECT_FALSE(resumed.IsEquipmentCrafting(Testing::Sword));
    bool ended = false;
    // For a craft that is already over, the stream ends during the subscription itself, so the
    // flag is checked without any pumping.
    resumed.GetCraftingObservable(Testing::Sword)
        .Subscribe([](const auto&) {}, [](std::exception_ptr) {}, [&] { ended = true; });
    EXPECT_TRUE(ended);
    resumed.EquipmentCraftClaim(resumed.GetEquipmentCraftData());
    Restart();
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3, 4}));
    // The claim must also remove the craft from the stored account, or the next load would offer
    // it again.
    EXPECT_TRUE(client->gameData.Data()->equipmentCraftData().empty());
}

TEST_F(EquipmentClient, ACardUpgradeAndTheCopiesItSpendsSurviveARestart) {
    auto& workshop = client->Resolve<EquipmentWorkshopManager>();
    auto card = Card(Testing::Sword);
    // The call raises the level but leaves copies and gold alone, so the lines below spend them,
    // and all three have to reach the server.
    ASSERT_TRUE(workshop.EquipmentCardUpgrade(*card));
    // The dialog's share of the upgrade: copies and cost.
    card->set_amount(card->amount() - workshop.GetCardUpgradeDataLevelAmount(Testing::Sword, 2));
    client->Resolve<ResourceManager>().Stock().ConsumeResource(ResourceType::Gold, 200);
    Restart();
    EXPECT_EQ(Card(Testing::Sword)->level(), 2);
    // 5 copies less the 2 that level 2 asks for.
    EXPECT_EQ(Card(Testing::Sword)->amount(), 3);
    EXPECT_EQ(client->Stock(ResourceType::Gold), 2500 - 200);
}

TEST_F(EquipmentClient, ACraftBoughtAtOnceCostsTheSameOnBothSides) {
    auto& workshop = client->Resolve<EquipmentWorkshopManager>();
    int bought = 0;
    // The claim is made inside the handler. The count is checked straight after the call, with no
    // pumping, so the event has to be published before the call returns.
    client->publisher.Receive<EquipmentCraftDirectlyEvent>().Subscribe([&](const EquipmentCraftDirectlyEvent& event) {
        ++bought;
        workshop.EquipmentCraftClaim(event.CraftProgressData);
    });
    workshop.EquipmentCraftDirectly(*Card(Testing::PhoenixStaff));
    ASSERT_EQ(bought, 1);
    const auto diamonds = client->Stock(ResourceType::Diamond);
    // Checks only that something was paid. The exact price matters after the restart, when both
    // sides must agree on it.
    EXPECT_LT(diamonds, 500);
    Restart();
    EXPECT_EQ(client->Stock(ResourceType::Diamond), diamonds);
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3, 4}));
}

// A refused craft or upgrade is announced as the "server_error" toast and undoes nothing here.
TEST_F(EquipmentClient, ARefusedCraftOrUpgradeAnnouncesTheServersErrorAndKeepsWhatWasDone) {
    auto& workshop = client->Resolve<EquipmentWorkshopManager>();
    std::vector<std::string> toasts;
    workshop.Toasts().Subscribe([&](const std::string& key) { toasts.push_back(key); });
    // Both refusals are set before anything is sent, so the first request of each kind already
    // meets one.
    server->Refuse(EquipmentCraft::Tag);
    server->Refuse(EquipmentCardUpgrade::Tag);
    workshop.EquipmentCraft(*Card(Testing::Sword));
    // The staff's card holds no copies and the call still succeeds: comparing copies with the
    // requirement is left to the caller.
    ASSERT_TRUE(workshop.EquipmentCardUpgrade(*Card(Testing::PhoenixStaff)));
    // The client has acted already, and the refusals arrive later over the socket, so the test
    // waits for both of them.
    ASSERT_TRUE(PumpUntil([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts, (std::vector<std::string>{"server_error", "server_error"}));
    EXPECT_NE(workshop.GetEquipmentCraftData(), nullptr) << "nothing is rolled back";
    // The level raised ahead of the server's answer also stays.
    EXPECT_EQ(Card(Testing::PhoenixStaff)->level(), 2);
}

TEST_F(EquipmentClient, CopiesOfANewCardMakeItNewOnce) {
    auto& cards = client->Resolve<EquipmentCardManager>();
    cards.AddCardData(2001, 3);
    cards.AddCardData(2001, 2);
    // Copies of a held card are added up, 5 + 4 = 9, and do not mark it as new. The unheld 2001
    // gets 3 + 2 = 5 and is listed as new once, although it was added twice.
    cards.AddCardData(Testing::Sword, 4);
    EXPECT_EQ(cards.GetCardData(2001)->level(), 1);
    EXPECT_EQ(cards.GetCardData(2001)->amount(), 5);
    EXPECT_EQ(cards.GetCardData(Testing::Sword)->amount(), 9);
    ASSERT_EQ(cards.GetNewEquipmentCardData().size(), 1u);
    EXPECT_EQ(cards.GetNewEquipmentCardData()[0]->equipmentId(), 2001);
    // The two seeded cards and the new one.
    EXPECT_EQ(cards.GetCardDataCount(), 3);
    EXPECT_EQ(cards.GetCardDataCountByRarity(Rarity::Common), 2) << "the sword and the leather vest";
}

TEST_F(EquipmentClient, ADwellerPutsOnAndTakesOffAlikeOnBothSides) {
    auto& workshop = client->Resolve<EquipmentWorkshopManager>();
    workshop.EquipmentCraft(*Card(Testing::Sword));
    // 30 seconds of crafting and the one after, in which the craft completes.
    Play(31);
    workshop.EquipmentCraftClaim(workshop.GetEquipmentCraftData());

    // Builds the worn equipment from the loaded game data of the only seeded dweller. After a
    // restart it therefore shows what the server stored, not what the test did locally.
    const auto dress = [&] {
        auto worn = std::make_shared<UnitEquipmentContainer>();
        worn->Load(client->gameData.Data()->unitData()[0]);
        return worn;
    };
    auto worn = dress();
    auto& inventory = client->Resolve<InventoryManager>();
    // The cast gives null for an item of another kind, such as the chest. The pointer does not own
    // the item, which belongs to the inventory.
    const auto sword = dynamic_cast<StoredEquipment*>(inventory.Items.back().get());
    ASSERT_NE(sword, nullptr);
    ASSERT_TRUE(WornEquipmentFlows::Equip(*worn, *sword, inventory, client->service));
    // Worn equipment leaves the inventory, so only the chest remains, and the restart must not
    // bring the sword back there.
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3}));

    Restart();
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3}));
    worn = dress();
    ASSERT_EQ(worn->Count(), 1);
    WornEquipmentFlows::Unequip(*worn, worn->UnitEquipmentList()[0], client->Resolve<InventoryManager>(),
                                client->service);
    // The sword is numbered anew when it comes back. With only the chest's 3 left, it gets 4
    // again.
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3, 4}));
    Restart();
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{3, 4}));
    EXPECT_EQ(dress()->Count(), 0);
}

TEST_F(EquipmentClient, InventoryRecordsAreMatchedByIdSoNoGhostIsLeftAndSwapsNumberBeforeTheyRemove) {
    auto& inventory = client->Resolve<InventoryManager>();
    int changes = 0;
    client->publisher.Receive<InventoryItemsOnChangedEvent>().Subscribe(
        [&](const InventoryItemsOnChangedEvent&) { ++changes; });

    // A record of the chest as a dialog kept it from before the reload: another object with the same id.
    auto stale = std::make_shared<StoredItemData>();
    stale->set_id(3);
    inventory.RemoveItem(stale, true);
    // Both views of the inventory, the records and the items made from them, must lose the chest.
    // Comparing object addresses would have missed it, since the stale record is another object.
    EXPECT_TRUE(inventory.InventoryData->empty());
    EXPECT_TRUE(inventory.Items.empty());

    auto sword = std::make_shared<StoredItemData>();
    sword->set_item(std::make_shared<ItemEntry>());
    sword->item()->set_type(static_cast<std::int64_t>(ItemType::EquipmentItem));
    sword->item()->set_equipmentItem(std::make_shared<EquipmentEntry>());
    inventory.AddItem(sword, false);
    // Numbering starts at 1 in an empty inventory.
    EXPECT_EQ(sword->id(), 1);
    inventory.AddItem(sword, true);
    EXPECT_EQ(inventory.Items.size(), 1u) << "a held id is not added twice";

    auto takenOff = std::make_shared<StoredItemData>();
    takenOff->set_item(sword->item());
    inventory.ChangeItem(sword, takenOff);
    // The incoming record is numbered while the sword still holds 1, so it gets 2. Removing the
    // sword first would hand out 1 again, and a record kept from before would then match the wrong
    // item.
    EXPECT_EQ(ItemIds(), (std::vector<std::int64_t>{2}));
    // The four inventory calls above raise the event twice in all, so a swap or a repeated add
    // that announced itself more often would show here.
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace Vorn
