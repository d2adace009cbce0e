// Applying granted reward lists to a loaded game, and the daily login series and daily chests, against the sandbox.

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/events.h"
#include "app/game_info.h"
#include "protocol/messages/claim_daily_login_reward.h"
#include "protocol/messages/get_daily_chests_info.h"
#include "protocol/messages/get_daily_login_reward_data.h"
#include "protocol/messages/open_chest.h"
#include "protocol/messages/open_daily_chest.h"
#include "records/chest_entry.h"
#include "records/chest_reward.h"
#include "records/daily_login_reward.h"
#include "records/equipment_card_data.h"
#include "records/equipment_card_reward.h"
#include "records/game_resource.h"
#include "records/int_range.h"
#include "records/item_entry.h"
#include "records/resource_reward.h"
#include "records/reward_data.h"
#include "records/stored_item_data.h"
#include "sandbox/store.h"
#include "shop_game.h"
#include "support/app_driver.h"

namespace Vorn {
namespace {

/// The equipment of one rarity in the sandbox's content, which a chest's card of that rarity is drawn from.
std::vector<std::int64_t> EquipmentOfRarity(Rarity rarity) {
    const auto content =
        nlohmann::json::parse(std::ifstream(Testing::ContentPath("sandbox") / "equipment" / "equipments.json"));
    std::vector<std::int64_t> ids;
    for (const auto& equipment : content["equipments"]) {
        // The JSON holds the rarity as a number, so the enum is cast to its integer before
        // comparing. A rarity that no equipment has gives an empty list.
        if (equipment["rarity"] == static_cast<std::int64_t>(rarity)) ids.push_back(equipment["equipmentId"]);
    }
    return ids;
}

// Fills in the record that belongs to the type: diamonds for a resource, cards of equipment 7 for
// a card, a plain count for trophies. For other types, such as Equipment, Rune or Chest, the
// reward carries its type alone and amount is ignored.
std::shared_ptr<RewardData> Reward(RewardType type, std::int64_t amount, bool forPremium = false) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(type));
    if (forPremium) reward->set_forPremium(true);
    if (type == RewardType::Resource) {
        reward->set_resourceReward(MakeResource(ResourceType::Diamond, amount));
    } else if (type == RewardType::Card) {
        auto card = std::make_shared<EquipmentCardData>();
        card->set_equipmentId(7);
        card->set_amount(amount);
        reward->set_cardReward(card);
    } else if (type == RewardType::Trophy) {
        reward->set_trophies(amount);
    }
    return reward;
}

using Rewards = std::vector<std::shared_ptr<RewardData>>;

class RewardTest : public Testing::ShopTest {
protected:
    /// Puts a chest into the account's inventory while the sandbox is down, as a won reward would.
    void GiveChest(const std::shared_ptr<ChestEntry>& chest) {
        // The account is edited directly in the database file, so the server is stopped first and
        // cannot answer from, or write back, a state without the chest.
        server->Stop();
        {
            // The inner block ends the transaction and closes the store before a new server opens
            // the same folder.
            Sandbox::Store store((folder / "server" / "accounts.sqlite").string());
            Sandbox::Store::Transaction transaction(store);
            // The account has to exist by now: userId stays "new" until a first Play() replaces it
            // with the id of the account that was made.
            GameData data(*store.LoadGameData(userId));
            auto item = std::make_shared<StoredItemData>();
            item->set_id(41);
            item->set_count(1);
            item->set_item(std::make_shared<ItemEntry>());
            item->item()->set_type(static_cast<std::int64_t>(ItemType::ChestItem));
            item->item()->set_chestItem(chest);
            data.mutable_storedItems().push_back(item);
            store.SaveGameData(userId, data.EncodeToBytes());
            transaction.Commit();
        }
        // The new server finds the edited account because it is given the same folder. A ShopGame
        // copies the login port when it is built, so a test calls Play() again after this instead
        // of keeping an earlier game.
        server = std::make_unique<Sandbox::Server>(Testing::ShopSandboxOptions((folder / "server").string()));
        server->Start();
    }
};

std::shared_ptr<ChestReward> ChestLine(ResourceType type, std::int64_t amount, std::int64_t weight = 0) {
    auto line = std::make_shared<ChestReward>();
    line->set_rewardType(static_cast<std::int64_t>(RewardType::Resource));
    line->set_weight(weight);
    line->set_resourceReward(std::make_shared<ResourceReward>());
    line->resourceReward()->set_resourceType(static_cast<std::int64_t>(type));
    line->resourceReward()->set_range(std::make_shared<IntRange>());
    // Minimum and maximum are equal, which leaves the server's draw a single possible amount and
    // lets a test expect exact sums.
    line->resourceReward()->range()->set_min(amount);
    line->resourceReward()->range()->set_max(amount);
    return line;
}

TEST_F(RewardTest, AGrantedListChangesStockTrophiesAndCardsAndAsksOnceForTheInventory) {
    auto game = Play();
    Engine::CompositeDisposable listening;
    int refreshes = 0;
    game->publisher.Receive<InventoryRefreshDataEvent>().Subscribe([&](const auto&) { ++refreshes; }).AddTo(listening);

    struct Case {
        const char* what;
        Rewards rewards;
        bool premium;
        std::int32_t diamonds;
        std::int64_t trophies;
        int refreshes;
        std::size_t cards = 0;
    };
    // Says it is a resource but has no resource record. The last case puts it beside a null entry,
    // and the list must pass without changing anything.
    const auto resourceWithoutRecord = std::make_shared<RewardData>();
    resourceWithoutRecord->set_rewardType(static_cast<std::int64_t>(RewardType::Resource));
    // The expected values are changes, not totals. In the mixed case one resource gives 5
    // diamonds, the trophies add up to 5 + 7 = 12, and the single card reward makes one entry in
    // the collection whatever its amount of 3. Three equipments and a rune still ask for just one
    // refresh.
    const Case cases[] = {
        {"premium-only for a player without premium", {Reward(RewardType::Resource, 40, true)}, false, 0, 0, 0},
        {"premium-only for a premium player", {Reward(RewardType::Resource, 40, true)}, true, 40, 0, 0},
        {"a premium-only chest alone", {Reward(RewardType::Chest, 1, true)}, false, 0, 0, 0},
        {"items ask for the inventory once",
         {Reward(RewardType::Equipment, 1), Reward(RewardType::Equipment, 1), Reward(RewardType::Rune, 1),
          Reward(RewardType::Equipment, 1)},
         false,
         0,
         0,
         1},
        {"resources, cards and trophies",
         {Reward(RewardType::Resource, 5), Reward(RewardType::Card, 3), Reward(RewardType::Trophy, 5),
          Reward(RewardType::Trophy, 7)},
         false,
         5,
         12,
         0,
         1},
        {"a reward without its record", {resourceWithoutRecord, nullptr}, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The cases share one game, so the premium granted for the second case has to be taken
        // away again, or the premium-only chest after it would meet a premium player.
        game->Data().set_premium(nullptr);
        if (c.premium) game->Premium().SetPremium(1);
        // Stock and trophies add up from case to case, so they are compared with their values just
        // before the call. The refresh counter and the recorded cards are emptied instead.
        const auto diamonds = game->Stock().ResourceAmount(ResourceType::Diamond);
        const auto trophies = game->gameInfo.Trophies.Value();
        const auto stored = game->Data().trophies();
        refreshes = 0;
        game->cards.added.clear();
        game->Rewards().RewardHander(c.rewards);
        EXPECT_EQ(game->cards.added.size(), c.cards) << c.what;
        EXPECT_EQ(game->Stock().ResourceAmount(ResourceType::Diamond) - diamonds, c.diamonds) << c.what;
        EXPECT_EQ(game->gameInfo.Trophies.Value() - trophies, c.trophies) << c.what;
        EXPECT_EQ(game->Data().trophies() - stored, c.trophies) << c.what << ": the game data keeps them too";
        EXPECT_EQ(refreshes, c.refreshes) << c.what;
    }
    // Nothing is reset before this call: the last case left no refresh and no card, so both checks
    // show that a null list adds none. A case that leaves either, if placed last, would need a
    // reset here.
    game->Rewards().RewardHander(nullptr);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(game->cards.added, (std::vector<std::pair<std::int64_t, std::int64_t>>{}));
}

TEST_F(RewardTest, TheDailyLoginSeriesIsPaidOncePerDayUpToTheStreak) {
    auto game = Play();
    const auto& login = game->Rewards().DailyLoginRewards();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->rewards.size(), 7u);
    EXPECT_EQ(login->consecutiveDays, 1);
    // The checks through login come first, since after the reset the service answers null for the
    // series until it is loaded again.
    game->Rewards().Reset();
    EXPECT_EQ(game->Rewards().DailyLoginRewards(), nullptr);

    // A second session of the same account sends the raw messages, so the answers are the server's
    // own and no rule of the client can stop a claim first.
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, userId));
    // Days count from zero, and 0 is the answer for success. With a streak of 1 just day 0 can be
    // claimed: day 1 lies ahead and day -1 before the series.
    const auto claim = [&](std::int64_t day) {
        ClaimDailyLoginReward::request request;
        request.set_day(day);
        return player.Call<ClaimDailyLoginReward>(request)->result();
    };
    // The refused claims go first, which also shows that a refusal does not use up the claim of
    // day 0.
    EXPECT_EQ(claim(1), 1) << "tomorrow's reward";
    EXPECT_EQ(claim(-1), 1);
    EXPECT_EQ(claim(0), 0);
    EXPECT_EQ(claim(0), 1) << "claimed already";

    // The running game loaded its series before the claim, so it is ended and a new one asks the
    // server for the current state.
    game.reset();
    auto again = Play();
    ASSERT_NE(again->Rewards().DailyLoginRewards(), nullptr);
    const auto& rewards = again->Rewards().DailyLoginRewards()->rewards;
    EXPECT_TRUE(rewards[0]->claimed());
    EXPECT_FALSE(rewards[1]->claimed());
}

TEST_F(RewardTest, ADailyChestOpensOncePerPeriodAndPaysOnTheServer) {
    auto game = Play();
    ASSERT_TRUE(game->Rewards().DailyChestInfos());
    const auto chests = *game->Rewards().DailyChestInfos();
    ASSERT_EQ(chests.size(), 3u);
    EXPECT_EQ(chests[2].chestType, ChestType::Gold);
    EXPECT_EQ(chests[2].period, 259200);
    EXPECT_LE(chests[2].expiredTime, server->Now()) << "free at once";
    // Taken before the chest is opened, as the base for both the client's sum and the one loaded
    // later from the server.
    const auto diamonds = game->Stock().ResourceAmount(ResourceType::Diamond);

    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, userId));
    OpenDailyChest::request open;
    open.set_chestType(static_cast<std::int64_t>(ChestType::Gold));
    const auto opened = player.Call<OpenDailyChest>(open);
    EXPECT_EQ(opened->result(), 0);
    EXPECT_EQ(opened->rewards().size(), 3u);
    // The free chest's tile applies what the server granted: the card reaches the collection at once.
    game->Rewards().RewardHander(opened->rewards());
    EXPECT_EQ(game->cards.added, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1005, 1}}));
    EXPECT_EQ(game->Stock().ResourceAmount(ResourceType::Diamond), diamonds + 25);
    EXPECT_EQ(player.Call<OpenDailyChest>(open)->result(), 1) << "not before its period has passed";
    const auto info = player.Call<GetDailyChestsInfo>(GetDailyChestsInfo::request());
    ASSERT_EQ(info->expiredTime().size(), 3u);
    // The new expiry is the opening time plus the period, while Now() is read a little later. The
    // 5 allows for that gap: opened at t and checked at t + 2, the expiry t + 259200 is still
    // above t + 259197.
    EXPECT_GE(info->expiredTime()[2], server->Now() + 259200 - 5);

    game.reset();
    auto again = Play();
    // The first game added its 25 diamonds on the client. This one loads the account from the
    // server, so it shows that the server paid as well, and that the two payments do not add up to
    // 50.
    EXPECT_EQ(again->Stock().ResourceAmount(ResourceType::Diamond), diamonds + 25);
    EXPECT_EQ(again->Data().trophies(), 10);
    // Beside the new account's own card, the server's one, granted once.
    std::vector<std::int64_t> granted;
    // Gathers the amounts of all entries for the card, so a second entry fails the check just as
    // an amount of 2 would.
    for (const auto& card : again->Data().equipmentCardData()) {
        if (card->equipmentId() == 1005) granted.push_back(card->amount());
    }
    EXPECT_EQ(granted, std::vector<std::int64_t>{1}) << "the server granted the card once";
}

// Lists of unequal length give as many chests as the shortest; a missing list gives none, and a login series
// without its rewards is no series.
TEST_F(RewardTest, UnevenOrMissingDailyListsCountAsShortOrEmpty) {
    const auto dropExpiry = [](Wire::Record& answer) {
        static_cast<GetDailyChestsInfo::response&>(answer).mutable_expiredTime().pop_back();
    };
    // Copies the two other lists into a fresh response and decodes that over the answer, so the
    // periods were never set in what the client reads, rather than set and then emptied.
    const auto dropPeriods = [](Wire::Record& answer) {
        auto& chests = static_cast<GetDailyChestsInfo::response&>(answer);
        GetDailyChestsInfo::response withoutPeriods;
        withoutPeriods.set_chestType(chests.chestType());
        withoutPeriods.set_expiredTime(chests.expiredTime());
        chests.DecodeAt(withoutPeriods.EncodeToBytes());
    };
    struct Case {
        const char* what;
        std::function<void(Wire::Record&)> change;
        std::vector<ChestType> chests;
    };
    // Three types and three periods with two expiries give two chests, and the last one, Gold,
    // drops out. Without periods the shortest length is 0.
    const Case cases[] = {
        {"one expiry short", dropExpiry, {ChestType::Common, ChestType::Silver}},
        {"no periods", dropPeriods, {}},
    };
    for (const auto& c : cases) {
        // Set before Play(), because the reward service fetches the chest lists while the game
        // starts.
        server->Reshape(GetDailyChestsInfo::Tag, c.change);
        auto game = Play();
        // The infos must be present even when they hold no chests: an empty list is a loaded
        // answer, not a missing one.
        ASSERT_TRUE(game->Rewards().DailyChestInfos()) << c.what;
        std::vector<ChestType> types;
        for (const auto& chest : *game->Rewards().DailyChestInfos()) types.push_back(chest.chestType);
        EXPECT_EQ(types, c.chests) << c.what;
    }

    server->Reshape(GetDailyLoginRewardData::Tag, [](Wire::Record& answer) {
        auto& series = static_cast<GetDailyLoginRewardData::response&>(answer);
        GetDailyLoginRewardData::response withoutRewards;
        withoutRewards.set_consecutiveDays(series.consecutiveDays());
        series.DecodeAt(withoutRewards.EncodeToBytes());
    });
    // Play() also expects the start to succeed, so a series without rewards must leave the service
    // without one and still not stop the game from loading.
    EXPECT_EQ(Play()->Rewards().DailyLoginRewards(), nullptr);
}

// The server draws what a held chest gives and pays it once; the reward service applies the same list on the client.
TEST_F(RewardTest, AHeldChestOpensOnceAndBothSidesGainWhatTheServerDrew) {
    auto chest = std::make_shared<ChestEntry>();
    chest->set_chestType(static_cast<std::int64_t>(ChestType::Silver));
    auto cards = std::make_shared<ChestReward>();
    cards->set_rewardType(static_cast<std::int64_t>(RewardType::Card));
    cards->set_equipmentCardReward(std::make_shared<EquipmentCardReward>());
    // The line names a rarity and no equipment, so the server picks the card. The test therefore
    // checks the drawn id against the content's list instead of a fixed id.
    cards->equipmentCardReward()->set_rarity(static_cast<std::int64_t>(Rarity::Rare));
    cards->equipmentCardReward()->set_range(std::make_shared<IntRange>());
    cards->equipmentCardReward()->range()->set_min(2);
    cards->equipmentCardReward()->range()->set_max(2);
    chest->set_definitelyRewards({ChestLine(ResourceType::Diamond, 7), cards});
    // The weights make the draw certain: Food has 0 of the total of 3 and Diamond has 3, so the 5
    // diamonds come out and the 1000 food cannot.
    chest->set_probablyRewards({ChestLine(ResourceType::Food, 1000, 0), ChestLine(ResourceType::Diamond, 5, 3)});
    chest->set_premiumRewards({ChestLine(ResourceType::Diamond, 100)});
    (void)Play();
    GiveChest(chest);

    auto game = Play();
    ASSERT_EQ(game->Data().storedItems().size(), 1u);
    // A copy of the shared pointer, so the same item can be sent a second time after the server
    // has given it up.
    const auto held = game->Data().storedItems()[0];
    const auto diamonds = game->Stock().ResourceAmount(ResourceType::Diamond);
    const auto open = [&] {
        std::shared_ptr<OpenChest::response> answer;
        game->service.OpenChest(held).Subscribe([&](const auto& reply) { answer = reply; });
        EXPECT_TRUE(PumpUntil([&] { return answer != nullptr; }));
        return answer;
    };
    const auto opened = open();
    ASSERT_EQ(opened->result(), 0);
    ASSERT_EQ(opened->rewards().size(), 3u) << "both sure rewards, the one possible reward with a weight, no premium";
    // The sure rewards come first and in their order, so the card stands at index 1. The reference
    // points into the answer, not into the game, and stays valid after the game is reset below.
    const auto& card = opened->rewards()[1]->cardReward();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->amount(), 2);
    const std::vector<std::int64_t> rare = EquipmentOfRarity(Rarity::Rare);
    EXPECT_NE(std::find(rare.begin(), rare.end(), card->equipmentId()), rare.end())
        << "a rare equipment's card, not " << card->equipmentId();
    game->Rewards().RewardHander(opened->rewards());
    // 7 sure diamonds and 5 drawn ones make 12. The 100 of the premium line would show here if the
    // server had granted it to a player without premium.
    EXPECT_EQ(game->Stock().ResourceAmount(ResourceType::Diamond), diamonds + 12);
    EXPECT_EQ(game->cards.added, (std::vector<std::pair<std::int64_t, std::int64_t>>{{card->equipmentId(), 2}}));
    EXPECT_EQ(open()->result(), static_cast<std::int64_t>(RpcResponse::InventoryItemInValid)) << "opened once";

    // The comma runs the reset first, so the old game is gone before the next one starts and loads
    // the account from the server.
    auto again = (game.reset(), Play());
    EXPECT_EQ(again->Stock().ResourceAmount(ResourceType::Diamond), diamonds + 12);
    EXPECT_TRUE(again->Data().storedItems().empty());
    const auto& owned = again->Data().equipmentCardData();
    const auto kept = std::find_if(owned.begin(), owned.end(),
                                   [&](const auto& entry) { return entry->equipmentId() == card->equipmentId(); });
    ASSERT_NE(kept, owned.end());
    EXPECT_EQ((*kept)->amount(), 2);
    // Both copies of the drawn card share one entry with amount 2, so the chest adds a single
    // entry to the collection.
    EXPECT_EQ(owned.size(), 2u) << "the new account's own card and the chest's";
}

}  // namespace
}  // namespace Vorn
