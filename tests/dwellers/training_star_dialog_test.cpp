// Buying stars, which raise how far a dweller may train: the dialog shows the stars and the price, charges the
// diamonds, and the server keeps what was bought.

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "dwellers/view/buy_upgrade_star_dialog.h"
#include "engine/scene/template_library.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

// Opens the star dialog in a running game and reads its labels and stars by their scene paths,
// while the purchases go through to the server.
class StarPurchase : public HomeLifeGame {
protected:
    void Register(Engine::ComponentRegistry& registry) override {
        registry.Add<BuyUpgradeStarDialog>("BuyUpgradeStarDialog");
    }

    // The dweller is set before the dialog is shown, so the first look at it already has his stars
    // and price.
    BuyUpgradeStarDialog& Open(std::int64_t unitId) {
        BindDialog<BuyUpgradeStarDialog>("HomeScene/UpgradeStarDialog");
        auto* dialog = game->Dialogs()->GetDialog<BuyUpgradeStarDialog>();
        dialog->SetUnit(Unit(unitId));
        return ShowDialog<BuyUpgradeStarDialog>();
    }
    std::int32_t Diamonds() { return Service<ResourceManager>().Stock().ResourceAmount(ResourceType::Diamond); }
    // Counts the lit pictures Star0 to Star4 as the player sees them, not the number on the
    // record.
    int LitStars() {
        int lit = 0;
        for (int i = 0; i < 5; ++i)
            lit += app.IsShown("BuyUpgradeStarDialog/Frame/Panel/Stars/Star" + std::to_string(i) + "/Lit");
        return lit;
    }
};

TEST_F(StarPurchase, EachStarCostsItsPriceAndTheServerKeepsIt) {
    std::vector<std::int32_t> announced;
    // The event carries the number of stars reached, so two purchases from none announce 1 and
    // then 2.
    Service<Publisher>().Receive<UnitStarUpgradeEvent>().Subscribe(
        [&](const UnitStarUpgradeEvent& event) { announced.push_back(event.starNum); });
    const std::int32_t diamonds = Diamonds();
    Open(1);
    EXPECT_EQ(LitStars(), 0);
    // The first star of a newcomer costs nothing, and the button says so instead of showing a diamond.
    EXPECT_EQ(app.LabelText("BuyUpgradeStarDialog/Frame/Upgrade/Price"), "Free");
    EXPECT_FALSE(app.IsShown("BuyUpgradeStarDialog/Frame/Upgrade/Price/Diamond"));
    ASSERT_TRUE(app.Tap("BuyUpgradeStarDialog/Frame/Upgrade"));
    EXPECT_EQ(LitStars(), 1);
    EXPECT_EQ(app.LabelText("BuyUpgradeStarDialog/Frame/Upgrade/Price"), "20");
    EXPECT_TRUE(app.IsShown("BuyUpgradeStarDialog/Frame/Upgrade/Price/Diamond"));
    // This 20 is the training limit of one star; the 20 on the button above is the price of the
    // second.
    EXPECT_EQ(app.LabelText("BuyUpgradeStarDialog/Frame/Panel/Description"),
              "At 1 stars, the base stats can be trained to a total of 20.");
    app.SaveShot("star_dialog");
    ASSERT_TRUE(app.Tap("BuyUpgradeStarDialog/Frame/Upgrade"));
    EXPECT_EQ(Unit(1)->Stars(), 2);
    // Two stars were bought and 20 diamonds are gone, since the first was free.
    EXPECT_EQ(Diamonds(), diamonds - 20);
    EXPECT_EQ(announced, (std::vector<std::int32_t>{1, 2}));

    // The dweller and the diamonds are looked up anew after the reload, so the values come from
    // what was kept.
    Reload();
    EXPECT_EQ(Unit(1)->Stars(), 2);
    EXPECT_EQ(Diamonds(), diamonds - 20);
}

TEST_F(StarPurchase, ShortDiamondsBuyNothingAndTheLastStarHasNoButton) {
    Unit(1)->set_stars(3);
    auto& stock = Service<ResourceManager>().Stock();
    // Leaves exactly 10 diamonds, too few for the 120 that the fourth star costs.
    stock.ConsumeResource(ResourceType::Diamond, stock.ResourceAmount(ResourceType::Diamond) - 10);
    Open(1);
    EXPECT_EQ(app.LabelText("BuyUpgradeStarDialog/Frame/Upgrade/Price"), "120");
    // The button can still be tapped without the means; the refusal comes as a single toast, and
    // neither stars nor diamonds change.
    ASSERT_TRUE(app.Tap("BuyUpgradeStarDialog/Frame/Upgrade"));
    app.RunFrames(1);
    EXPECT_EQ(Unit(1)->Stars(), 3);
    EXPECT_EQ(Diamonds(), 10);
    EXPECT_EQ(Toasts(), std::vector<std::string>{*Service<ILocalization>().Get("not_enough_diamond")});

    Unit(1)->set_stars(5);
    // The record was written directly, past the purchase, so the open dialog has to be drawn again
    // before it shows five stars.
    game->Dialogs()->GetDialog<BuyUpgradeStarDialog>()->InitLayer();
    EXPECT_EQ(LitStars(), 5);
    EXPECT_FALSE(app.IsShown("BuyUpgradeStarDialog/Frame/Upgrade"));
}

}  // namespace
}  // namespace Vorn::Testing
