// The shop's plain rules: premium time, the daily chests of a reply, resource packs, chest layouts, package
// pictures, and the content that the sandbox sells.

#include <gtest/gtest.h>

#include "engine/platform/store.h"
#include "protocol/messages/get_package_iap_packages.h"
#include "protocol/messages/get_shop_iap_products.h"
#include "records/chest_reward.h"
#include "records/equipment_card_reward.h"
#include "records/game_data.h"
#include "records/iap_product.h"
#include "records/premium_data.h"
#include "shop/rules/chest_rules.h"
#include "shop/rules/package_rules.h"
#include "shop/rules/premium_rules.h"
#include "shop/rules/resource_pack_rules.h"
#include "shop/rules/reward_manager.h"
#include "shop_game.h"
#include "wire/json.h"

namespace Vorn {
namespace {

// ExtendedEnd adds whole days of 86,400 seconds to the later of the stored end and the present
// time, so buying early loses nothing and lapsed time is not paid for.
TEST(PremiumRules, DaysCountOnFromTheEndWhilePremiumAndFromNowAfterwards) {
    struct Case {
        std::int64_t end, now, days, newEnd;
    };
    // Thirty days are 2,592,000 seconds. With the end still ahead they count from 1,000,000 and
    // give 3,592,000; once it has passed they count from 1,100,000 and give 3,692,000. At the end
    // itself both bases are the same, and an end of 0 simply lies in the past.
    const Case cases[] = {
        {1'000'000, 900'000, 30, 3'592'000},
        {1'000'000, 1'100'000, 30, 3'692'000},
        {1'000'000, 1'000'000, 1, 1'086'400},
        {0, 5, 2, 172'805},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PremiumRules::ExtendedEnd(c.end, c.now, c.days), c.newEnd) << c.end << " " << c.now;
    }
}

TEST(PremiumRules, PremiumEndsAtItsEndTimeAndNeedsARecord) {
    GameData data;
    // Neither a null game record nor one without premium data is an error: both mean no premium.
    EXPECT_FALSE(PremiumRules::IsPremium(nullptr, 10));
    EXPECT_FALSE(PremiumRules::IsPremium(&data, 10));
    // The record has no premium yet, so Extend has to create it and count from the given time: 100
    // + 86,400 = 86,500.
    PremiumRules::Extend(data, 100, 1);
    ASSERT_TRUE(data.premium());
    EXPECT_EQ(data.premium()->endTime(), 86'500);
    // The end is exclusive. One second before it premium still holds with 1 second left; at 86,500
    // it is over and the time left is 0. IsPremium and LeftTime must agree on this boundary.
    EXPECT_TRUE(PremiumRules::IsPremium(&data, 86'499));
    EXPECT_EQ(PremiumRules::LeftTime(&data, 86'499), 1);
    EXPECT_FALSE(PremiumRules::IsPremium(&data, 86'500));
    EXPECT_EQ(PremiumRules::LeftTime(&data, 86'500), 0);
}

TEST(DailyChests, AReplyGivesOneChestPerIndexOfItsShortestList) {
    using Lists = std::vector<std::int64_t>;
    struct Case {
        Lists types, times, periods;
        std::vector<DailyChestInfo> chests;
    };
    // The three lists are parallel, so index i of each describes one chest. In the second case
    // three types and three periods meet a single time and only chest 0 is complete; in the third
    // an empty list of periods leaves no chest at all.
    const Case cases[] = {
        {{1, 3}, {10, 20}, {100, 200}, {{ChestType::Common, 10, 100}, {ChestType::Gold, 20, 200}}},
        {{1, 2, 3}, {10}, {100, 200, 300}, {{ChestType::Common, 10, 100}}},
        {{1, 2}, {10, 20}, {}, {}},
        {{}, {}, {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadDailyChests(c.types, c.times, c.periods), c.chests);
}

TEST(ShopContent, TheDesktopStoreListsEveryProductThatTheSandboxSells) {
    const auto catalogue = Engine::DesktopStore::ReadCatalogue(Testing::ShopContent("store_catalogue.tsv"));
    GetShopIAPProducts::response shop;
    Wire::ReadJson(shop, Testing::ReadText(Testing::ShopContent("shop_products.json")));
    // This is a copy, so the packages appended below do not hide an empty shop list from the check
    // on shop.products() further down.
    auto products = shop.products();
    for (const std::string file : {"packages.json", "later_packages.json"}) {
        GetPackageIAPPackages::response packages;
        Wire::ReadJson(packages, Testing::ReadText(Testing::ShopContent(file)));
        products.insert(products.end(), packages.products().begin(), packages.products().end());
        for (const auto& package : packages.products()) {
            // IconSprite answers an unknown name with an empty string, so a package added to the
            // content also needs its icon name among those the rules know.
            EXPECT_FALSE(PackageRules::IconSprite(package->icon()).empty()) << package->id() << " has art of its own";
        }
    }
    // Without this an empty product file would let the loop below pass with nothing checked.
    ASSERT_FALSE(shop.products().empty());
    for (const auto& product : products) {
        // The product id is the key that ties the server's content to the store catalogue: the
        // same id must stand in both.
        const auto listed = std::find_if(catalogue.begin(), catalogue.end(),
                                         [&](const Engine::StoreProduct& entry) { return entry.id == product->id(); });
        // The check has to stop the test here, because the next lines read through the iterator.
        ASSERT_NE(listed, catalogue.end()) << product->id();
        EXPECT_FALSE(listed->title.empty()) << product->id();
        EXPECT_GT(listed->price, 0.0f) << product->id();
        EXPECT_FALSE(product->items().empty()) << product->id();
    }
}

// A package's picture is one the game ships, never a path that the server's name would make.
TEST(PackageRules, OnlyAKnownPictureNameIsTaken) {
    EXPECT_EQ(PackageRules::IconSprite("starter"), "gift_bag_starter");
    // The match is exact and minds the case: a known name inside a longer path, or in capitals,
    // counts as unknown.
    for (const std::string name : {"", "../../settings/localization", "starter/../hero", "STARTER", "unknown"}) {
        EXPECT_EQ(PackageRules::IconSprite(name), "") << name;
    }
}

TEST(ResourcePackRules, APackIsAShareOfTheStorageOrWhatFillsItUp) {
    struct Case {
        std::int32_t capacity, stock;
        double percent;
        ResourcePackRules::Pack pack;
    };
    // A percent of 0 or more is a share of the capacity, whatever the stock: 0.1 of 10,000 is
    // 1,000. A negative one asks for what is missing: 10,000 - 2,500 = 7,500. A pack is available
    // only if it is above zero and fits, so 1,000 on top of 9,500 is refused while the fill-up of
    // 500 is sold. In the last row 0.29 * 100 comes out just under 29 in binary floating point,
    // hence the 28 shown beside the full amount of 2,900.
    const Case cases[] = {
        {10000, 2500, 0.1, {1000, false, 10, true}},
        {10000, 2500, -1, {7500, true, 0, true}},
        {10000, 9500, 0.1, {1000, false, 10, false}},
        {10000, 9500, -1, {500, true, 0, true}},
        {10000, 10000, 0.5, {5000, false, 50, false}},
        {10000, 10000, -1, {0, true, 0, false}},
        // A stock above the capacity, as a reward may leave it, sells no negative fill-up.
        {10000, 12000, -1, {0, true, 0, false}},
        {10000, 0, 0.29, {2900, false, 28, true}},
    };
    for (const auto& c : cases) {
        const auto pack = ResourcePackRules::PackFor(c.capacity, c.stock, c.percent);
        EXPECT_EQ(pack.amount, c.pack.amount) << c.stock << " " << c.percent;
        EXPECT_EQ(pack.fillsUp, c.pack.fillsUp);
        EXPECT_EQ(pack.percentShown, c.pack.percentShown) << "the share is truncated";
        EXPECT_EQ(pack.available, c.pack.available) << c.stock << " " << c.percent;
    }
}

TEST(ResourcePackRules, TheDiscountTruncatesButNeverGivesSomethingForNothing) {
    // The first argument is the part of the price that is still paid, not the part taken off. 0.8
    // * 26 = 20.8 is cut to 20. 0.8 * 1 would be cut to 0 and is raised to 1, while a price that
    // was 0 from the start stays 0.
    EXPECT_EQ(ResourcePackRules::Price(0.8, 25), 20);
    EXPECT_EQ(ResourcePackRules::Price(0.8, 26), 20);
    EXPECT_EQ(ResourcePackRules::Price(1.0, 26), 26);
    EXPECT_EQ(ResourcePackRules::Price(0.8, 1), 1);
    EXPECT_EQ(ResourcePackRules::Price(0.8, 0), 0);
}

TEST(ChestRules, RowsStandCentredForUpToSixCardsAndThreeResources) {
    // Each further card moves the start of the row 100 to the left: -90 for one, -290 for three,
    // -590 for six. Counts outside 1 to 6 have no layout and give nullopt, so a caller must check
    // before it dereferences.
    EXPECT_EQ(ChestRules::CardRowX(1), -90.0f);
    EXPECT_EQ(ChestRules::CardRowX(3), -290.0f);
    EXPECT_EQ(ChestRules::CardRowX(6), -590.0f);
    EXPECT_EQ(ChestRules::CardRowX(7), std::nullopt);
    EXPECT_EQ(ChestRules::CardRowX(0), std::nullopt);
    // Each further resource moves the row 60 to the left, starting from 0 for a single one.
    EXPECT_EQ(ChestRules::ResourceRowX(1), 0.0f);
    EXPECT_EQ(ChestRules::ResourceRowX(2), -60.0f);
    EXPECT_EQ(ChestRules::ResourceRowX(3), -120.0f);
    EXPECT_EQ(ChestRules::ResourceRowX(4), std::nullopt);
    // Three cards: slots at -200, 0 and 200.
    for (int slot = 0; slot < 3; ++slot) {
        // With the row at -290, the first slot's offset must be 90 and the spacing 200 to give
        // -200, 0 and 200. These are whole numbers that a float holds exactly, so comparing for
        // equality works.
        EXPECT_EQ(*ChestRules::CardRowX(3) + ChestRules::CardFirstSlot + ChestRules::CardSpacing * slot,
                  -200.0f + 200.0f * slot);
    }
}

TEST(ChestRules, RangesReadAsOneAmountOrFromTo) {
    // Equal ends collapse into one amount behind the prefix; a true range is written without one
    // here.
    EXPECT_EQ(ChestRules::FormatRange(5, 5, "x"), "x5");
    EXPECT_EQ(ChestRules::FormatRange(5, 10), "5-10");
    EXPECT_EQ(ChestRules::RarityKey(5), "legendary_card");
    // A rarity outside the table gives an empty key instead of failing.
    EXPECT_EQ(ChestRules::RarityKey(9), "");
}

// Builds one preview row. The rarity matters for cards only and is ignored for the other types.
std::shared_ptr<ChestReward> Line(RewardType type, std::int64_t rarity = 0) {
    auto line = std::make_shared<ChestReward>();
    line->set_rewardType(static_cast<std::int64_t>(type));
    if (type == RewardType::Card) {
        auto card = std::make_shared<EquipmentCardReward>();
        card->set_rarity(rarity);
        line->set_equipmentCardReward(card);
    }
    return line;
}

// Cards before resources, the rarest card first; a row of an unlisted kind first, a missing row last.
TEST(ChestRules, ThePreviewListsCardsByRarityThenResources) {
    const auto gold = Line(RewardType::Resource);
    const auto rare = Line(RewardType::Card, 3);
    const auto legendary = Line(RewardType::Card, 5);
    const auto trophy = Line(RewardType::Trophy);
    std::vector<std::shared_ptr<ChestReward>> rows = {gold, nullptr, rare, legendary, trophy};
    // The rows start out with the gold first and the missing one in the middle, so the sort has to
    // move cards forward and also cope with a null pointer while comparing.
    ChestRules::SortPreview(rows);
    const std::vector<std::shared_ptr<ChestReward>> expected = {trophy, legendary, rare, gold, nullptr};
    // Shared pointers compare by address, so this checks that the very same rows were reordered,
    // not merely equal ones.
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace Vorn
