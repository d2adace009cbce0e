// Store purchases from the shop's button to the sandbox's grant and the store's confirmation, over real sockets,
// with the desktop store keeping its open purchases on disk across restarts of the game.

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "app/events.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/get_package_iap_packages.h"
#include "protocol/messages/process_purchase.h"
#include "records/game_data.h"
#include "records/iap_product.h"
#include "sandbox/store.h"
#include "shop_game.h"

namespace Vorn {
namespace {

class PurchaseTest : public Testing::ShopTest {
protected:
    /// Buys a package on offer and, as the gift bag does when the purchase completes, marks it bought in this run.
    std::string BuyPackage(Testing::ShopGame& game, const std::string& productId) {
        const auto& offers = *game.Iap().PackageProducts.Value();
        const auto offer =
            std::find_if(offers.begin(), offers.end(), [&](const auto& each) { return each.id == productId; });
        EXPECT_NE(offer, offers.end()) << productId << " is on offer";
        if (offer == offers.end()) return "not offered";
        const auto wrapper = *offer;
        Engine::CompositeDisposable listening;
        game.publisher.Receive<IAPCompletedEvent>()
            .Subscribe([&](const IAPCompletedEvent& event) {
                if (event.product && event.product->id() == productId) game.Iap().SuccessBuyPackageProduct(wrapper);
            })
            .AddTo(listening);
        return Buy(game, productId);
    }

    /// Buys the product and serves the main thread until the purchase has an outcome.
    std::string Buy(Testing::ShopGame& game, const std::string& productId) {
        std::string outcome;
        Engine::CompositeDisposable listening;
        game.publisher.Receive<IAPCompletedEvent>()
            .Subscribe([&](const IAPCompletedEvent& event) {
                outcome = "completed " + (event.product ? event.product->id() : std::string("nothing"));
            })
            .AddTo(listening);
        game.publisher.Receive<IAPRejectedEvent>()
            .Subscribe([&](const auto&) { outcome = "rejected"; })
            .AddTo(listening);
        game.publisher.Receive<IAPFailedEvent>().Subscribe([&](const auto&) { outcome = "failed"; }).AddTo(listening);
        game.Iap().OnPurchaseClicked(productId);
        EXPECT_TRUE(PumpUntil([&] { return !outcome.empty(); })) << "no outcome for " << productId;
        PumpFor(std::chrono::milliseconds(20));
        listening.Dispose();
        return outcome;
    }
};

TEST_F(PurchaseTest, TheShopOffersTheStoresTitlesAndPricesAndAPackGrantsItsBonusOnBothSides) {
    auto game = Play();
    ASSERT_TRUE(PumpUntil([&] { return game->Iap().ShopProducts.Value() != nullptr; }));
    const auto& shop = *game->Iap().ShopProducts.Value();
    ASSERT_EQ(shop.size(), 7u);
    EXPECT_EQ(shop[1].id, "vorn.diamonds.500");
    EXPECT_EQ(shop[1].iapInfo.title, "500 Diamonds (+50 bonus)");
    EXPECT_EQ(shop[1].iapInfo.priceText, "$4.99");
    EXPECT_EQ(game->Iap().PackageProducts.Value()->size(), 2u);
    EXPECT_EQ(*game->Iap().IAPPlatform(), "desktop");

    const auto before = game->Stock().ResourceAmount(ResourceType::Diamond);
    EXPECT_EQ(Buy(*game, "vorn.diamonds.500"), "completed vorn.diamonds.500");
    EXPECT_EQ(game->Stock().ResourceAmount(ResourceType::Diamond), before + 550);
    EXPECT_EQ(Buy(*game, "vorn.castle"), "failed") << "the server sells no such product";

    auto again = (game.reset(), Play());
    EXPECT_EQ(again->Stock().ResourceAmount(ResourceType::Diamond), before + 550);
}

TEST_F(PurchaseTest, ABoughtPackageLeavesTheOffersAndPremiumDaysAgreeWithTheServer) {
    auto game = Play();
    ASSERT_TRUE(PumpUntil([&] { return game->Iap().PackageProducts.Value() != nullptr; }));
    EXPECT_FALSE(game->Premium().IsPremium());
    EXPECT_EQ(BuyPackage(*game, "vorn.package.starter"), "completed vorn.package.starter");
    // The starter opens the hero's package, which the server tells of at once and offers after the others.
    ASSERT_TRUE(PumpUntil([&] { return game->Iap().PackageProducts.Value()->size() == 2; }));
    const auto& left = *game->Iap().PackageProducts.Value();
    EXPECT_EQ(left[0].id, "vorn.package.builder");
    EXPECT_EQ(left[1].id, "vorn.package.hero");
    EXPECT_TRUE(game->Premium().IsPremium());
    EXPECT_EQ(game->Premium().GetLeftTime(), 3 * 86400);
    const auto end = game->Data().premium()->endTime();

    // Both sides extend from their own clock's second, which may have turned over between them; after the restart the
    // client holds the server's.
    auto again = (game.reset(), Play());
    ASSERT_TRUE(again->Data().premium());
    EXPECT_NEAR(again->Data().premium()->endTime(), end, 1);
}

// The hero's package, opened by the starter, brings a dweller of its own: the server names it with an id no dweller of
// the account has, the game takes in that one, and it waits outside, once, after a restart.
TEST_F(PurchaseTest, ADwellerBoughtInAPackageJoinsOutsideWithAnIdOfItsOwn) {
    auto game = Play();
    ASSERT_TRUE(PumpUntil([&] { return game->Iap().PackageProducts.Value() != nullptr; }));
    std::vector<std::int64_t> ids;
    for (const auto& unit : game->Data().unitData()) ids.push_back(unit->id());
    EXPECT_EQ(BuyPackage(*game, "vorn.package.starter"), "completed vorn.package.starter");
    ASSERT_TRUE(PumpUntil([&] { return game->Iap().PackageProducts.Value()->size() == 2; })) << "the hero is offered";
    EXPECT_EQ(BuyPackage(*game, "vorn.package.hero"), "completed vorn.package.hero");
    ASSERT_EQ(game->roster.added.size(), 1u);
    const auto knight = game->roster.added[0];
    EXPECT_EQ(knight->name(), "Sir Oswin");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), knight->id()), 0) << "a fresh id";

    auto again = (game.reset(), Play());
    const auto& units = again->Data().unitData();
    const auto named =
        std::count_if(units.begin(), units.end(), [](const auto& unit) { return unit->name() == "Sir Oswin"; });
    ASSERT_EQ(named, 1);
    const auto held =
        *std::find_if(units.begin(), units.end(), [](const auto& unit) { return unit->name() == "Sir Oswin"; });
    EXPECT_EQ(held->id(), knight->id());
    EXPECT_TRUE(held->outside());
}

// A reply without its list of packages offers none and still lets the game start; a confirmed product without items
// completes and changes nothing here (the next load brings what the server granted).
TEST_F(PurchaseTest, AReplyWithoutItsListOffersNoneOfItAndAProductWithoutItemsChangesNothingHere) {
    server->Reshape(GetPackageIAPPackages::Tag, [](Wire::Record& answer) {
        static_cast<GetPackageIAPPackages::response&>(answer).DecodeAt(
            GetPackageIAPPackages::response().EncodeToBytes());
    });
    server->Reshape(ProcessPurchase::Tag, [](Wire::Record& answer) {
        auto& validated = static_cast<ProcessPurchase::response&>(answer);
        if (!validated.product()) return;
        auto bare = std::make_shared<IAPProduct>();
        bare->set_id(validated.product()->id());
        validated.set_product(bare);
    });
    auto game = Play();
    ASSERT_TRUE(PumpUntil([&] { return game->Iap().PackageProducts.Value() != nullptr; }));
    EXPECT_TRUE(game->Iap().PackageProducts.Value()->empty());
    EXPECT_EQ(game->Iap().ShopProducts.Value()->size(), 7u);

    const auto before = game->Stock().ResourceAmount(ResourceType::Diamond);
    EXPECT_EQ(Buy(*game, "vorn.diamonds.80"), "completed vorn.diamonds.80");
    EXPECT_EQ(game->Stock().ResourceAmount(ResourceType::Diamond), before);
}

// A product's builders come all or none: a package of two brings both to a player two below the most that the rules
// allow, and none to a player one below it.
TEST_F(PurchaseTest, BuildersComeAllOrNone) {
    const auto content = folder / "content";
    std::filesystem::copy(SandboxContent(), content, std::filesystem::copy_options::recursive);
    std::string packages = Testing::ReadText((content / "shop" / "packages.json").string());
    const std::string one = R"({"builders": 1})";
    packages.replace(packages.find(one), one.size(), R"({"builders": 2})");
    std::ofstream(content / "shop" / "packages.json") << packages;
    const auto restart = [&](const std::function<void(GameData&)>& change) {
        server->Stop();
        if (change) {
            Sandbox::Store store((folder / "server" / "accounts.sqlite").string());
            GameData account;
            account.DecodeAt(*store.LoadGameData(userId));
            change(account);
            store.SaveGameData(userId, account.EncodeToBytes());
        }
        auto options = Testing::ShopSandboxOptions((folder / "server").string());
        options.contentDir = content.string();
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
    };
    restart({});
    for (const auto& [owned, after] : {std::pair<std::int64_t, std::int64_t>{3, 5}, {4, 4}}) {
        userId = "new";
        Play().reset();
        restart([owned = owned](GameData& account) { account.set_builders(owned); });
        auto game = Play();
        ASSERT_TRUE(PumpUntil([&] { return game->Iap().PackageProducts.Value() != nullptr; }));
        EXPECT_EQ(Buy(*game, "vorn.package.builder"), "completed vorn.package.builder") << owned;
        game.reset();
        EXPECT_EQ(Play()->Data().builders(), after) << owned;
    }
}

TEST_F(PurchaseTest, APurchaseCutOffBeforeItsConfirmationIsGrantedOnceAfterARestart) {
    std::int32_t before = 0;
    {
        // The server grants, but the game ends before the store hears of it: the purchase stays open.
        auto game = Play(true);
        ASSERT_TRUE(PumpUntil([&] { return game->Iap().ShopProducts.Value() != nullptr; }));
        before = game->Stock().ResourceAmount(ResourceType::Diamond);
        EXPECT_EQ(Buy(*game, "vorn.diamonds.80"), "completed vorn.diamonds.80");
    }
    auto game = Play();
    // The store hands the open purchase in again; the server knows the receipt, confirms it and grants nothing.
    std::string outcome;
    auto listening = game->publisher.Receive<IAPCompletedEvent>().Subscribe(
        [&](const IAPCompletedEvent&) { outcome = "completed"; });
    ASSERT_TRUE(PumpUntil([&] { return !outcome.empty(); }));
    listening.Dispose();
    EXPECT_EQ(game->Stock().ResourceAmount(ResourceType::Diamond), before + 80);

    auto last = (game.reset(), Play());
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(last->Stock().ResourceAmount(ResourceType::Diamond), before + 80) << "granted once";
    EXPECT_EQ(std::filesystem::file_size(folder / "store_pending"), 0u) << "and closed in the store";
}

// The game ends while a busy server still has its purchase to handle, and the next game has loaded by the time the
// server grants it: the answer is lost with the first game, and the next one, which loaded without the goods, gets
// them when the store hands the receipt in again. A game loaded after the grant gets nothing more.
TEST_F(PurchaseTest, APurchaseGrantedAfterTheNextGameLoadedGivesThatGameItsGoods) {
    std::int32_t before = 0;
    server->Defer(ProcessPurchase::Tag);
    {
        auto game = Play();
        ASSERT_TRUE(PumpUntil([&] { return game->Iap().ShopProducts.Value() != nullptr; }));
        before = game->Stock().ResourceAmount(ResourceType::Diamond);
        game->Iap().OnPurchaseClicked("vorn.diamonds.80");
        ASSERT_TRUE(PumpUntil([&] { return server->Deferred() == 1; })) << "the server took the purchase";
    }
    auto game = Play();
    EXPECT_EQ(game->Stock().ResourceAmount(ResourceType::Diamond), before) << "loaded before the grant";
    std::string outcome;
    auto listening = game->publisher.Receive<IAPCompletedEvent>().Subscribe(
        [&](const IAPCompletedEvent& event) { outcome = event.product ? event.product->id() : "nothing"; });
    server->HandleDeferred(ProcessPurchase::Tag);
    ASSERT_TRUE(PumpUntil([&] { return !outcome.empty(); }));
    listening.Dispose();
    EXPECT_EQ(outcome, "vorn.diamonds.80");
    EXPECT_EQ(game->Stock().ResourceAmount(ResourceType::Diamond), before + 80) << "as the server holds it";

    auto last = (game.reset(), Play());
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(last->Stock().ResourceAmount(ResourceType::Diamond), before + 80) << "granted once";
    EXPECT_EQ(std::filesystem::file_size(folder / "store_pending"), 0u) << "and closed in the store";
}

TEST_F(PurchaseTest, AReceiptTheServerRefusesGrantsNothingAndStaysOpenInTheStore) {
    auto made = Play();
    made.reset();
    Testing::ShopGame game(*server, userId, folder / "store_pending", false, "a store the server does not trust");
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(PumpUntil([&] { return game.Iap().ShopProducts.Value() != nullptr; }));
    const auto before = game.Stock().ResourceAmount(ResourceType::Diamond);
    EXPECT_EQ(Buy(game, "vorn.diamonds.80"), "rejected");
    EXPECT_EQ(game.Stock().ResourceAmount(ResourceType::Diamond), before);
    EXPECT_GT(std::filesystem::file_size(folder / "store_pending"), 0u) << "left open for the next initialisation";
}

TEST_F(PurchaseTest, APurchaseMadeDuringTheStartUpWaitsForTheGame) {
    auto game = Play();
    const auto before = game->Stock().ResourceAmount(ResourceType::Diamond);
    game->bootstrap.Ready.SetValue(false);
    game->desktopStore.Purchase("vorn.diamonds.80");
    game->desktopStore.Purchase("vorn.diamonds.500");
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(game->Stock().ResourceAmount(ResourceType::Diamond), before) << "held until the game is ready";

    game->bootstrap.Ready.SetValue(true);
    ASSERT_TRUE(PumpUntil([&] { return game->Stock().ResourceAmount(ResourceType::Diamond) == before + 630; }));
    PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(std::filesystem::file_size(folder / "store_pending"), 0u);
}

TEST_F(PurchaseTest, TheSandboxGrantsOnlyReceiptsThatTheStoreSignedForThatProduct) {
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, "new"));
    // Loaded twice, so that the account's loads run ahead of another's.
    for (int load = 0; load < 2; ++load) ASSERT_NE(player.Call<GetGameData>({}), nullptr);
    const auto real = Engine::DesktopStore::Receipt(Testing::StoreKey, "vorn.diamonds.80", "42");
    struct Case {
        std::string platform, productId, receipt;
        std::int64_t result;
        bool granted;
    };
    const Case cases[] = {
        {"desktop", "vorn.diamonds.80", "desktop:vorn.diamonds.80:42:00", 2, false},
        {"desktop", "vorn.diamonds.80", Engine::DesktopStore::Receipt("another key", "vorn.diamonds.80", "42"), 2,
         false},
        {"desktop", "vorn.diamonds.6500", real, 2, false},
        {"android", "vorn.diamonds.80", real, 2, false},
        {"desktop", "vorn.diamonds.80", "", 2, false},
        {"desktop", "vorn.diamonds.80", real, 1, true},
        {"desktop", "vorn.diamonds.80", real, 1, false},
    };
    for (const auto& c : cases) {
        ProcessPurchase::request request;
        request.set_platform(c.platform);
        request.set_productId(c.productId);
        request.set_receipt(c.receipt);
        const auto answer = player.Call<ProcessPurchase>(request);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->result(), c.result) << c.productId << " " << c.receipt;
        EXPECT_EQ(answer->product() != nullptr, c.granted) << c.productId << " " << c.receipt;
    }

    // Another account that hands in the same receipt has it confirmed, so that its store closes it, and gets nothing.
    PlayerSession other;
    ASSERT_TRUE(other.Connect(*server, "new"));
    ASSERT_NE(other.Call<GetGameData>({}), nullptr);
    ProcessPurchase::request request;
    request.set_platform("desktop");
    request.set_productId("vorn.diamonds.80");
    request.set_receipt(real);
    const auto answer = other.Call<ProcessPurchase>(request);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->result(), 1);
    EXPECT_EQ(answer->product(), nullptr);
}

}  // namespace
}  // namespace Vorn
