/*
 * Tests the desktop store, push messaging and social network, together with the device identifier
 * and the text form of analytics events. The services take a callback or listener and answer
 * through the main-thread queue, so a test makes its calls, runs the queue with RunPending and
 * then looks at what was heard. The fixture gives each test an empty data folder and an empty
 * queue, since both are shared by the whole process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/main_thread.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/push_messaging.h"
#include "engine/platform/social_network.h"
#include "engine/platform/store.h"

namespace Vorn::Engine {
namespace {

class Services : public testing::Test {
protected:
    void SetUp() override {
        MainThread::BindToThisThread();
        MainThread::Clear();
        // The process id keeps test programs running side by side apart; a folder left by an
        // earlier process with the same id is removed first.
        folder = std::filesystem::temp_directory_path() / ("platform_services_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        Files::SetDataFolder(folder);
    }
    void TearDown() override {
        MainThread::Clear();
        Files::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

// Writes down each callback as one line, so a test can compare content and order at once. The
// products are kept too, because ConfirmPurchase needs the one that was delivered.
struct Shopper : StoreListener {
    std::vector<std::string> heard;
    std::vector<StoreProduct> bought;

    void OnInitialized(const std::vector<StoreProduct>& products) override {
        heard.push_back("initialized " + std::to_string(products.size()));
    }
    void OnInitializeFailed(StoreInitializationFailure failure) override {
        heard.push_back("initialize failed " + std::string(ToString(failure)));
    }
    void OnPurchased(const StoreProduct& product) override {
        heard.push_back("purchased " + product.id);
        bought.push_back(product);
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure failure) override {
        heard.push_back("failed " + product.id + " " + std::string(ToString(failure)));
    }
};

// Three stores in turn share one pending file, as successive runs of the game would. The first
// leaves its purchase unconfirmed, the second hears of it again without buying and confirms it,
// and the third hears of no purchase.
TEST_F(Services, AnUnconfirmedPurchaseComesBackAfterARestartUntilItIsConfirmed) {
    const std::filesystem::path pending = folder / "store_pending";
    {
        Shopper shopper;
        DesktopStore store(pending);
        store.Initialize({"diamonds_100", "premium_30"}, shopper);
        store.Purchase("diamonds_100");
        // The first purchase is not confirmed yet, so a second of the same product is refused;
        // "castle" fails because it was not among the products given to Initialize.
        store.Purchase("diamonds_100");
        store.Purchase("castle");
        MainThread::RunPending();
        EXPECT_EQ(shopper.heard, (std::vector<std::string>{"initialized 2", "purchased diamonds_100",
                                                           "failed diamonds_100 ExistingPurchasePending",
                                                           "failed castle ProductUnavailable"}));
        ASSERT_EQ(shopper.bought.size(), 1u);
        EXPECT_FALSE(shopper.bought[0].receipt.empty());
    }
    Shopper again;
    DesktopStore restarted(pending);
    restarted.Initialize({"diamonds_100"}, again);
    MainThread::RunPending();
    ASSERT_EQ(again.heard, (std::vector<std::string>{"initialized 1", "purchased diamonds_100"}));
    restarted.ConfirmPurchase(again.bought[0]);

    Shopper last;
    DesktopStore confirmed(pending);
    // With no products the store reports a failed start, and the confirmed purchase does not turn
    // up beside it.
    confirmed.Initialize({}, last);
    MainThread::RunPending();
    EXPECT_EQ(last.heard, (std::vector<std::string>{"initialize failed NoProductsAvailable"}));
}

TEST_F(Services, AnswersOfAServiceThatIsGoneAreDropped) {
    bool answered = false;
    {
        DesktopPushMessaging push("0123abcd-4567-89ef-0123-456789abcdef");
        // The answer is still queued when push goes out of scope. The flag outlives it, so a late
        // callback would show up as true.
        push.CheckAvailability([&](PushAvailability) { answered = true; });
    }
    MainThread::RunPending();
    EXPECT_FALSE(answered);
}

TEST_F(Services, TheDesktopStandInsAnswerLaterOnTheMainThread) {
    DesktopPushMessaging push("0123abcd-4567-89ef-0123-456789abcdef");
    std::vector<std::string> tokens;
    std::optional<PushAvailability> availability;
    push.CheckAvailability([&](PushAvailability answer) { availability = answer; });
    push.Listen([&](const std::string& token) { tokens.push_back(token); }, nullptr);
    // Nothing is answered inside the call itself; a caller can finish its own setup before the
    // callback comes.
    EXPECT_FALSE(availability);
    MainThread::RunPending();
    EXPECT_EQ(availability, PushAvailability::Available);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0], "desktop-0123abcd-4567-89ef-0123-456789abcdef");

    DesktopSocialNetwork social("0123abcd-4567-89ef-0123-456789abcdef");
    std::optional<SocialLogin> login;
    // No callback is given; IsInitialized shows the outcome instead. Initialize and LogIn are both
    // answered by the single RunPending below.
    social.Initialize(nullptr);
    social.LogIn({"public_profile"}, [&](const SocialLogin& answer) { login = answer; });
    MainThread::RunPending();
    EXPECT_TRUE(social.IsInitialized());
    ASSERT_TRUE(login && login->succeeded);
    EXPECT_EQ(login->accountId, social.AccountId());
    // The account takes only the first eight characters of the identifier, while the push token
    // above carries it whole.
    EXPECT_EQ(social.AccountId(), "desktop-0123abcd");
}

// Each data folder is a device: its identifier is made once, kept there, and never another folder's.
TEST_F(Services, EachDataFolderKeepsAnIdentifierOfItsOwn) {
    const std::string first = Device::UniqueIdentifier(folder / "a");
    // 36 characters is the length of a UUID written with hyphens.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(Device::UniqueIdentifier(folder / "a"), first);
    EXPECT_NE(Device::UniqueIdentifier(folder / "b"), first);
    // Spoils the stored identifier of "b". The replacement must be written back too, or the second
    // call below would make yet another one.
    Files::WriteAtomically(folder / "b" / "device_id", "not an identifier\n");
    const std::string remade = Device::UniqueIdentifier(folder / "b");
    EXPECT_EQ(remade.size(), 36u);
    EXPECT_EQ(Device::UniqueIdentifier(folder / "b"), remade) << "an unreadable one is replaced and kept";
}

TEST_F(Services, EventsAreDescribedWithTheirParametersOrNone) {
    // Given as type, level, share, but described in order of name, which keeps the text the same
    // however the parameters were listed.
    const AnalyticsParameters room{
        {"room_type", std::string("FoodProduction")}, {"room_level", std::int64_t{2}}, {"share", 0.1}};
    const AnalyticsParameters none;
    EXPECT_EQ(DescribeEvent("room_upgrade_click", &room),
              "room_upgrade_click room_level=2 room_type=FoodProduction share=0.1");
    // A null pointer and an empty set both give the bare name, with no trailing space.
    EXPECT_EQ(DescribeEvent("story_start", nullptr), "story_start");
    EXPECT_EQ(DescribeEvent("story_start", &none), "story_start");
}

}  // namespace
}  // namespace Vorn::Engine
