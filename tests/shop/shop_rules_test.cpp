// The shop's plain rules: premium time, the daily chests of a reply, and the content that the sandbox sells.

#include <gtest/gtest.h>

#include "engine/platform/store.h"
#include "protocol/messages/get_package_iap_packages.h"
#include "protocol/messages/get_shop_iap_products.h"
#include "records/game_data.h"
#include "records/iap_product.h"
#include "records/premium_data.h"
#include "shop/rules/premium_rules.h"
#include "shop/rules/reward_manager.h"
#include "shop_game.h"
#include "wire/json.h"

namespace Vorn {
namespace {

TEST(PremiumRules, DaysCountOnFromTheEndWhilePremiumAndFromNowAfterwards) {
    struct Case {
        std::int64_t end, now, days, newEnd;
    };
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
    EXPECT_FALSE(PremiumRules::IsPremium(nullptr, 10));
    EXPECT_FALSE(PremiumRules::IsPremium(&data, 10));
    PremiumRules::Extend(data, 100, 1);
    ASSERT_TRUE(data.premium());
    EXPECT_EQ(data.premium()->endTime(), 86'500);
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
    GetPackageIAPPackages::response packages;
    Wire::ReadJson(packages, Testing::ReadText(Testing::ShopContent("packages.json")));
    auto products = shop.products();
    products.insert(products.end(), packages.products().begin(), packages.products().end());
    ASSERT_FALSE(shop.products().empty());
    for (const auto& product : products) {
        const auto listed = std::find_if(catalogue.begin(), catalogue.end(),
                                         [&](const Engine::StoreProduct& entry) { return entry.id == product->id(); });
        ASSERT_NE(listed, catalogue.end()) << product->id();
        EXPECT_FALSE(listed->title.empty()) << product->id();
        EXPECT_GT(listed->price, 0.0f) << product->id();
        EXPECT_FALSE(product->items().empty()) << product->id();
    }
}

}  // namespace
}  // namespace Vorn
