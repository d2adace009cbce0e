// Premium from the player's portrait on the home screen: the bonuses, the time left and the store's offers.

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/server_config_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "home_ui/dialogs/premium_info_dialog.h"
#include "home_ui/rules/home_screen_rules.h"
#include "records/iap_product.h"
#include "shop/rules/iap_manager.h"
#include "shop/rules/premium_account_manager.h"

namespace Vorn {
namespace {

class Premium : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
        app.RunFrames(5);
    }
    PremiumInfoDialog* Open() {
        EXPECT_TRUE(app.Tap("HomeScreen/Left/MyInfo/Portrait/Open"));
        app.RunFor(std::chrono::milliseconds(500));
        return game->Dialogs()->GetDialog<PremiumInfoDialog>();
    }
    template <typename T>
    T& Service() {
        return game->Project().Resolve<T>();
    }
    static constexpr std::string_view Frame = "PremiumInfoDialog/Frame/";
};

TEST_F(Premium, ThePortraitOpensTheBonusesAndTheOffersOfTheStore) {
    EXPECT_FALSE(app.IsShown("HomeScreen/Left/MyInfo/Portrait/Vip"));
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(app.IsShown(std::string(Frame) + "Status/Left"));

    auto& config = Service<ServerConfigManager>();
    const auto bonuses = HomeScreenRules::PremiumBonuses(
        config.PremiumPVPProtectionResources(), config.PremiumRoomUpgradeTimeMultiplier(),
        config.PremiumEquipmentCraftTimeMultiplier(), config.PremiumPVEResourceAddition(),
        config.PremiumPVPProtectionTime());
    auto& texts = Service<ILocalization>();
    EXPECT_EQ(app.LabelText(std::string(Frame) + "Panel/Bonuses/Three/Text"),
              texts.Get(bonuses[1].key, {bonuses[1].argument}));

    // One offer a product whose first item grants premium days.
    const auto products = Service<IAPManager>().ShopProducts.Value();
    std::size_t premiumOffers = 0;
    if (products) {
        for (const auto& product : *products) {
            const auto& items =
                product.productInfo ? product.productInfo->items() : std::vector<std::shared_ptr<IAPProduct_Item>>{};
            premiumOffers += !items.empty() && items.front() && items.front()->premium();
        }
    }
    EXPECT_EQ(app.IsShown(std::string(Frame) + "Waiting"), !products);
    std::size_t shown = 0;
    auto& offers = app.Find(std::string(Frame) + "Offers");
    for (std::size_t i = 0; i < offers.ChildCount(); ++i) shown += offers.Child(i).ActiveSelf();
    EXPECT_EQ(shown, premiumOffers);
    // The desktop's store names and prices each offer from its catalogue, never by its product id.
    for (std::size_t i = 0; i < offers.ChildCount(); ++i) {
        if (!offers.Child(i).ActiveSelf()) continue;
        EXPECT_EQ(offers.Child(i).Find("Title")->GetComponent<Engine::Label>()->VisibleText(), "Premium");
        EXPECT_TRUE(offers.Child(i).Find("Price")->GetComponent<Engine::Label>()->VisibleText().starts_with("$"));
    }
    app.SaveShot("premium_dialog");

    // An offer buys through the store and closes the dialog.
    if (premiumOffers == 0) return;
    ASSERT_TRUE(app.TapObject(offers.Child(1)));
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(dialog->IsHidden());
}

TEST_F(Premium, APremiumPlayerSeesTheTimeLeftAndTheBadge) {
    Service<PremiumAccountManager>().SetPremium(30);
    // The badge is drawn as the screen comes: a new visit of the home scene shows it.
    app.World().LoadScene(HomeSceneName);
    app.RunFrames(5);
    EXPECT_TRUE(app.IsShown("HomeScreen/Left/MyInfo/Portrait/Vip"));
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(app.IsShown(std::string(Frame) + "Status/Premium"));
    // Written once as the dialog opens: thirty days, less the moments the test has played since.
    const std::string left = app.LabelText(std::string(Frame) + "Status/Left");
    EXPECT_TRUE(left == "30d 0h" || left == "29d 23h") << left;
}

}  // namespace
}  // namespace Vorn
