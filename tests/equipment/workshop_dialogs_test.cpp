// The workshop's dialogs in the signed-in game over the sandbox: the card grid by tab and rarity, the half row a
// selected last-row tile adds, Make greyed while the slot is busy, finishing and crafting at once for diamonds, the
// craft and upgrade costs in the stock's colour, and an upgrade whose copies are spent even when the dialog closes.

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/dialog_manager.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "castle/rules/resource_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/view/equipment_card_craft_dialog.h"
#include "equipment/view/equipment_card_list_item_view.h"
#include "equipment/view/equipment_card_upgrade_dialog.h"
#include "equipment/view/equipment_workshop_room_dialog.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "shop/view/buy_missing_resources_dialog.h"
#include "support/game/home_life_game.h"
#include "support/game/workshop_content.h"

namespace Vorn::Testing {
namespace {

constexpr std::int64_t Sword = 1001, Staff = 1007, Vest = 2001, Ring = 3001;
constexpr std::int64_t Apron = 2101;  // an armour that makes food

using Tab = EquipmentWorkshopRoomDialog::EquipmentTypeTab;

/// A workshop at level 1 and thirteen cards: the ten weapons, rarest last in the list, the vest, the ring and the
/// chef's apron.
class WorkshopDialogs : public HomeLifeGame {
protected:
    WorkshopDialogs() {
        sandboxContent = SandboxWithWorkshop("workshop-dialogs", [](nlohmann::json& account) {
            for (auto& resource : account["resource"]) {
                if (resource["type"] == 5) resource["amount"] = 40;
            }
            account["equipmentCardData"] = nlohmann::json::array();
            for (std::int64_t id = Sword; id <= 1010; ++id)
                account["equipmentCardData"].push_back({{"equipmentId", id}, {"level", 1}, {"amount", 3}});
            account["equipmentCardData"].push_back({{"equipmentId", Vest}, {"level", 1}, {"amount", 0}});
            account["equipmentCardData"].push_back({{"equipmentId", Ring}, {"level", 2}, {"amount", 0}});
            account["equipmentCardData"].push_back({{"equipmentId", Apron}, {"level", 1}, {"amount", 0}});
        });
    }
    ~WorkshopDialogs() override { std::filesystem::remove_all(sandboxContent); }

    void Register(Engine::ComponentRegistry&) override {}

    DialogManager& Dialogs() { return *game->Dialogs(); }
    ResourceStock& Stock() { return Service<ResourceManager>().Stock(); }
    EquipmentWorkshopManager& Crafts() { return Scene<EquipmentWorkshopManager>(); }
    std::shared_ptr<EquipmentCardData> Card(std::int64_t id) { return Service<EquipmentCardManager>().GetCardData(id); }
    void SetStock(ResourceType type, std::int32_t amount) {
        Stock().ConsumeResource(type, Stock().ResourceAmount(type));
        Stock().AddResource(type, amount);
    }

    EquipmentWorkshopRoomDialog& OpenWorkshop() {
        auto& dialog = *Dialogs().GetDialog<EquipmentWorkshopRoomDialog>();
        Dialogs().ShowDialog(&dialog);
        app.RunFor(std::chrono::milliseconds(500));
        return dialog;
    }
    std::vector<EquipmentCardListItemView*> Tiles(EquipmentWorkshopRoomDialog& dialog) {
        return dialog.Object().GetComponentsInChildren<EquipmentCardListItemView>();
    }
    float GridHeight(EquipmentWorkshopRoomDialog& dialog) {
        return dialog.Object()
            .Find("Frame/Panel/Grid/Viewport/Content")
            ->GetComponent<Engine::RectTransform>()
            ->SizeDelta()
            .y;
    }
    template <typename T>
    T& Open(const std::function<void(T&)>& init) {
        auto& dialog = *Dialogs().GetDialog<T>();
        init(dialog);
        Dialogs().ShowDialog(&dialog);
        app.RunFor(std::chrono::milliseconds(400));
        return dialog;
    }
    static glm::vec4 CostColour(Dialog& dialog) {
        return dialog.Object().Find("Frame/Panel/CostTime/Cost/Number")->GetComponent<Engine::Label>()->Colour();
    }
};

TEST_F(WorkshopDialogs, TabsFilterTheCardsAndSortThemByRarityKeepingTheirOrderWithin) {
    auto& dialog = OpenWorkshop();
    const auto ids = [&](Tab tab) {
        std::vector<std::int64_t> found;
        for (const auto& card : dialog.GetByType(tab)) found.push_back(card->equipmentId());
        return found;
    };
    // Rarities: 1001 and 1002 common, 1003 and 1004 uncommon, 1005 and 1006 rare, 1008 and 1009 epic, 1007 and 1010
    // legendary; the vest, the ring and the apron common.
    EXPECT_EQ(ids(Tab::Weapon),
              (std::vector<std::int64_t>{1007, 1010, 1008, 1009, 1005, 1006, 1003, 1004, 1001, 1002}));
    EXPECT_EQ(ids(Tab::Armor), (std::vector<std::int64_t>{Vest, Apron}));
    EXPECT_EQ(ids(Tab::Accessories), (std::vector<std::int64_t>{Ring}));
    EXPECT_EQ(ids(Tab::Product), (std::vector<std::int64_t>{Apron}));
    EXPECT_EQ(ids(Tab::All).size(), 13u);
    EXPECT_EQ(ids(Tab::All).back(), Apron);

    EXPECT_EQ(Tiles(dialog).size(), 13u) << "the dialog opens on All";
    EXPECT_EQ(dialog.GetCanCraftEquipmentCardItem()->CardData()->equipmentId(), Staff);
}

TEST_F(WorkshopDialogs, ASelectedTileOfTheLastRowAddsHalfARowAndASelectionElsewhereTakesItBack) {
    auto& dialog = OpenWorkshop();
    dialog.OnTabSelected(Tab::Weapon);  // ten cards: two full rows
    dialog.OnCardClick(nullptr);
    const float rows = GridHeight(dialog);
    EXPECT_FLOAT_EQ(rows, (1 + 1 + 0.08f) * dialog.cardItem_V);
    auto tiles = Tiles(dialog);
    ASSERT_EQ(tiles.size(), 10u);

    tiles[7]->SelectItem();
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(GridHeight(dialog), rows + 0.5f * dialog.cardItem_V);
    EXPECT_EQ(&tiles[7]->Object(), &tiles[7]->Object().Parent()->Child(tiles[7]->Object().Parent()->ChildCount() - 1))
        << "a selected tile is drawn over its neighbours";
    tiles[8]->SelectItem();
    EXPECT_FLOAT_EQ(GridHeight(dialog), rows + 0.5f * dialog.cardItem_V) << "still the last row";
    EXPECT_FALSE(tiles[7]->Selected());
    tiles[1]->SelectItem();
    EXPECT_FLOAT_EQ(GridHeight(dialog), rows);
    const auto selected = std::count_if(tiles.begin(), tiles.end(), [](auto* tile) { return tile->Selected(); });
    EXPECT_EQ(selected, 1);

    // The sword holds 3 of the 2 copies for level 2: Make and Upgrade; the vest 0 of 2: Make and Info.
    EXPECT_TRUE(tiles[1]->Object().Find("Select/Upgrade")->ActiveSelf());
    dialog.OnTabSelected(Tab::Armor);
    auto& vest = *Tiles(dialog).front();
    vest.SelectItem();
    EXPECT_FALSE(vest.Object().Find("Select/Upgrade")->ActiveSelf());
    EXPECT_TRUE(vest.Object().Find("Select/Info")->ActiveSelf());
    EXPECT_EQ(vest.Object().Find("Progress/Bar/Text")->GetComponent<Engine::Label>()->Text(), "0/2");
}

TEST_F(WorkshopDialogs, MakeIsGreyWhileTheSlotIsBusyAndFinishingNeedsTheDiamonds) {
    auto& dialog = OpenWorkshop();
    dialog.OnTabSelected(Tab::Armor);
    auto& vest = *Tiles(dialog).front();
    vest.SelectItem();
    auto& make = *vest.Object().Find("Select/Make")->GetComponent<ButtonSwitch>();
    EXPECT_TRUE(make.Enabled());
    Crafts().EquipmentCraft(*Card(Vest));
    app.RunFor(std::chrono::seconds(4));  // the hammer's swings, then the panel
    EXPECT_TRUE(vest.Object().Find("Select/Make/Gray")->ActiveSelf());
    EXPECT_FALSE(make.Enabled()) << "a grey Make cannot be pressed";
    EXPECT_TRUE(dialog.Object().Find("Frame/Panel/Crafting")->ActiveSelf());

    SetStock(ResourceType::Diamond, 0);
    dialog.FinishClick();
    app.RunFrames(2);
    app.FindByText("Not enough diamonds!");
    ASSERT_NE(Crafts().GetEquipmentCraftData(), nullptr);
    EXPECT_TRUE(Crafts().GetEquipmentCraftData()->crafting()) << "nothing was finished";

    SetStock(ResourceType::Diamond, 50);
    dialog.FinishClick();
    app.RunFor(std::chrono::seconds(1));
    EXPECT_LT(Stock().ResourceAmount(ResourceType::Diamond), 50);
    EXPECT_TRUE(dialog.Object().Find("Frame/Panel/Crafting/Claim")->ActiveSelf());
    EXPECT_TRUE(dialog.Object().Find("Frame/Panel/Crafting/Ring")->ActiveSelf());

    // Hiding the workshop closes the craft result it showed and forgets which cards were new.
    dialog.ClaimClick();
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(Dialogs().HasDialogByName(EquipmentCarftFinishDialog::DialogName)->IsShown());
    Service<EquipmentCardManager>().AddCardData(4001, 1);
    dialog.Hide();
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_TRUE(Dialogs().HasDialogByName(EquipmentCarftFinishDialog::DialogName)->IsHidden());
    EXPECT_TRUE(Service<EquipmentCardManager>().GetNewEquipmentCardData().empty());
}

TEST_F(WorkshopDialogs, TheCraftDialogOffersToBuyWhatIsMissingOrCraftsAtOnceForDiamonds) {
    OpenWorkshop();
    auto& craft = Open<EquipmentCardCraftDialog>([&](auto& d) { d.Init(Card(Staff)); });  // 110 iron, 40 held
    EXPECT_EQ(craft.Object().Find("Frame/Panel/CostTime/Time")->GetComponent<Engine::Label>()->Text(), "2m 30s");
    EXPECT_EQ(craft.Object().Find("Frame/Panel/CostTime/PremiumInactive/Text")->GetComponent<Engine::Label>()->Text(),
              "-20%");
    EXPECT_TRUE(craft.Object().Find("Frame/Panel/CostTime/PremiumInactive")->ActiveSelf());
    craft.CraftClick();
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_TRUE(Dialogs().HasDialogByName(BuyMissingResourcesDialog::DialogName)->IsShown());
    EXPECT_TRUE(craft.IsShown()) << "the question comes over the craft dialog, which stays for the next tap";
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Iron), 40) << "nothing is charged";
    EXPECT_EQ(Crafts().GetEquipmentCraftData(), nullptr);
    Dialogs().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));

    OpenWorkshop();
    auto& again = Open<EquipmentCardCraftDialog>([&](auto& d) { d.Init(Card(Sword)); });
    const std::int32_t diamonds = Stock().ResourceAmount(ResourceType::Diamond);
    again.FinishNowClick();
    app.RunFor(std::chrono::milliseconds(600));
    EXPECT_LT(Stock().ResourceAmount(ResourceType::Diamond), diamonds);
    EXPECT_EQ(Crafts().GetEquipmentCraftData(), nullptr) << "the workshop claims a craft made at once";
    EXPECT_TRUE(Dialogs().HasDialogByName(EquipmentCarftFinishDialog::DialogName)->IsShown());
    EXPECT_FALSE(
        Dialogs().GetDialog<EquipmentWorkshopRoomDialog>()->Object().Find("Frame/Panel/Crafting")->ActiveSelf());
}

// A tap that starts a craft while the craft dialog is still opening closes it too: left open, its "Finish now" began a
// second craft for diamonds that the server refused, as the slot was busy, and the player paid for an item never made.
TEST_F(WorkshopDialogs, ACraftStartedWhileTheCraftDialogOpensClosesItAndNoSecondCraftFollows) {
    OpenWorkshop();
    auto& craft = *Dialogs().GetDialog<EquipmentCardCraftDialog>();
    craft.Init(Card(Sword));  // 30 iron, 40 held
    Dialogs().ShowDialog(&craft);
    app.RunFrames(1);
    ASSERT_TRUE(craft.IsShowing());
    craft.CraftClick();
    app.RunFor(std::chrono::milliseconds(600));
    EXPECT_TRUE(craft.IsHidden()) << "the craft closes the dialog that started it";
    ASSERT_NE(Crafts().GetEquipmentCraftData(), nullptr);
    EXPECT_TRUE(Crafts().GetEquipmentCraftData()->crafting());

    const std::int32_t diamonds = Stock().ResourceAmount(ResourceType::Diamond);
    craft.FinishNowClick();
    app.RunFor(std::chrono::milliseconds(600));
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), diamonds) << "no second craft";
    EXPECT_TRUE(Crafts().GetEquipmentCraftData()->crafting());
}

// Each opening follows the stock of its own cost only: a cost shown before must not paint the one shown now.
TEST_F(WorkshopDialogs, ACostFollowsOnlyItsOwnStockHoweverOftenTheDialogsOpen) {
    const glm::vec4 white = Service<ColorSettings>().textColorWhite, red = Service<ColorSettings>().textColorRed;
    const auto check = [&](auto opener, std::int64_t before, std::int64_t now, ResourceType earlier) {
        auto& first = opener(before);
        first.Hide();
        app.RunFor(std::chrono::milliseconds(300));
        auto& dialog = opener(now);
        EXPECT_EQ(CostColour(dialog), white);
        SetStock(earlier, 0);
        app.RunFrames(1);
        EXPECT_EQ(CostColour(dialog), white) << "the earlier cost's stock still paints the view";
        dialog.Hide();
        app.RunFor(std::chrono::milliseconds(300));
        SetStock(earlier, 1000);
    };
    SetStock(ResourceType::Iron, 500);
    // The ring crafts for gold, the sword for iron; the vest upgrades for lumber, the sword for gold.
    check(
        [&](std::int64_t id) -> Dialog& { return Open<EquipmentCardCraftDialog>([&](auto& d) { d.Init(Card(id)); }); },
        Ring, Sword, ResourceType::Gold);
    check(
        [&](std::int64_t id) -> Dialog& {
            return Open<EquipmentCardUpgradeDialog>([&](auto& d) { d.Init(Card(id), false); });
        },
        Vest, Sword, ResourceType::Lumber);
    SetStock(ResourceType::Gold, 10);
    auto& upgrade = Open<EquipmentCardUpgradeDialog>([&](auto& d) { d.Init(Card(Sword), false); });
    EXPECT_EQ(CostColour(upgrade), red) << "10 gold of the 200 needed";
}

TEST_F(WorkshopDialogs, AnUpgradeSpendsItsCopiesAtOnceEvenWhenTheDialogClosesDuringTheCount) {
    OpenWorkshop();
    auto& dialog = Open<EquipmentCardUpgradeDialog>([&](auto& d) { d.Init(Card(Sword), false); });
    EXPECT_EQ(dialog.Object().Find("Frame/Ribbon/Title")->GetComponent<Engine::Label>()->Text(), "Upgrade item");
    const std::int32_t gold = Stock().ResourceAmount(ResourceType::Gold);
    dialog.UpgradeCard();
    EXPECT_EQ(dialog.ShownAmount(), 2) << "the number on show rolls down a copy a frame";
    app.RunFrames(1);
    EXPECT_EQ(dialog.ShownAmount(), 1);
    dialog.HideImmediately();
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(Card(Sword)->level(), 2);
    EXPECT_EQ(Card(Sword)->amount(), 1) << "the copies are spent although the count was cut short";
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), gold - 200);
    Reload();
    EXPECT_EQ(Card(Sword)->amount(), 1) << "the server counts alike";
    EXPECT_EQ(Card(Sword)->level(), 2);

    // Level 2 is the cap of a level-1 workshop: the dialog asks for workshop level 2 in place of the button.
    OpenWorkshop();
    auto& capped = Open<EquipmentCardUpgradeDialog>([&](auto& d) { d.Init(Card(Sword), false); });
    EXPECT_TRUE(capped.Object().Find("Frame/Cap")->ActiveSelf());
    EXPECT_FALSE(capped.Object().Find("Frame/UpgradeButton")->ActiveSelf());
    EXPECT_EQ(capped.Object().Find("Frame/Cap/Text")->GetComponent<Engine::Label>()->Text(),
              "Upgrade the Equipment Workshop to level 2 to go further.");
    capped.Hide();
    app.RunFor(std::chrono::milliseconds(300));

    // Opened only to look: the card's title and a grey button, however many copies it holds.
    auto& look = Open<EquipmentCardUpgradeDialog>([&](auto& d) { d.Init(Card(1002), true); });
    EXPECT_EQ(look.Object().Find("Frame/Ribbon/Title")->GetComponent<Engine::Label>()->Text(), "Card info");
    EXPECT_TRUE(look.Object().Find("Frame/UpgradeButton/Gray")->ActiveSelf());
    EXPECT_FALSE(look.Object().Find("Frame/UpgradeButton")->GetComponent<ButtonSwitch>()->Enabled())
        << "a grey button cannot be pressed";
}

}  // namespace
}  // namespace Vorn::Testing
