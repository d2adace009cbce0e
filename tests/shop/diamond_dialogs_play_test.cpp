// Paying diamonds in the home scene: the part of a cost the stock lacks, and builders.

#include <gtest/gtest.h>

#include "../home_ui/room_actions_game.h"
#include "castle/view/build_manager.h"
#include "client/home_scene.h"
#include "engine/inject/container.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "records/game_resource.h"
#include "shop/view/buy_builder_dialog.h"
#include "shop/view/buy_missing_resources_dialog.h"

namespace Vorn {
namespace {

using DiamondDialogsPlay = Testing::RoomActionsGame;

// The starting castle holds 2000 gold and 1000 lumber, 50 diamonds, and buys 20 of a resource for a diamond.
TEST_F(DiamondDialogsPlay, TheMissingPartOfACostIsBoughtBeforeTheActionRuns) {
    int ran = 0;
    auto& dialog = Dialogs().GetDialog<BuyMissingResourcesDialog>()->Set(
        {MakeResource(ResourceType::Gold, 2500), MakeResource(ResourceType::Lumber, 800)}, [&ran] { ++ran; });
    Dialogs().ShowDialog(&dialog);
    app.RunFor(std::chrono::milliseconds(400));
    const std::string frame = "BuyMissingResourcesDialog/Frame/";
    EXPECT_EQ(app.LabelText(frame + "Panel/Missing/Resources/Resource1/Number"), "500");
    EXPECT_FALSE(app.IsShown(frame + "Panel/Missing/Resources/Resource2"));
    EXPECT_EQ(app.LabelText(frame + "ConfirmButton/Price"), "25");
    app.SaveShot("buy_missing_resources");

    Press(frame + "ConfirmButton");
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(dialog.IsHidden());
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), 2500);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), 25);
}

// A room the stock cannot pay for is offered with what is missing, and placing it begins once that is bought.
TEST_F(DiamondDialogsPlay, TheBuildMenuOffersWhatARoomLacksAndGoesOnToPlaceIt) {
    Stock().ConsumeResource(ResourceType::Food, Stock().ResourceAmount(ResourceType::Food));
    Dialogs().ShowDialog("BuildRoomDialog");
    app.RunFor(std::chrono::milliseconds(400));
    Press("GoldStorage");
    auto* dialog = Shown<BuyMissingResourcesDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->MissingResources().size(), 1u);
    EXPECT_EQ(dialog->MissingResources()[0]->ResourceType(), ResourceType::Food);
    EXPECT_EQ(dialog->MissingResources()[0]->amount(), 70);

    Press("BuyMissingResourcesDialog/Frame/ConfirmButton");
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Food), 70);
    EXPECT_TRUE(Scene<BuildManager>().IsBuildingNewRoom.Value());
}

// What the stock gained meanwhile is not bought; a shortage of diamonds or a cost past the storage stops the
// purchase with a toast and keeps the dialog.
TEST_F(DiamondDialogsPlay, ThePurchaseIsCountedAgainAtTheTap) {
    int ran = 0;
    const std::string confirm = "BuyMissingResourcesDialog/Frame/ConfirmButton";
    auto* dialog = Dialogs().GetDialog<BuyMissingResourcesDialog>();
    Dialogs().ShowDialog(&dialog->Set({MakeResource(ResourceType::Gold, 2200)}, [&ran] { ++ran; }));
    app.RunFor(std::chrono::milliseconds(400));
    Stock().AddResource(ResourceType::Gold, 300);
    Press(confirm);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), 50);

    Stock().ConsumeResource(ResourceType::Diamond, 50);
    Dialogs().ShowDialog(&dialog->Set({MakeResource(ResourceType::Gold, 3000)}, [&ran] { ++ran; }));
    app.RunFor(std::chrono::milliseconds(400));
    Press(confirm);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(app.FindByText("Not enough diamonds!").ActiveInHierarchy());

    GiveDiamonds(1000);
    Dialogs().ShowDialog(&dialog->Set({MakeResource(ResourceType::Gold, 4000)}, [&ran] { ++ran; }));
    Press(confirm);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(app.FindByText("Your Gold storage is too small for this. Upgrade or build more storage first.")
                    .ActiveInHierarchy());
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), 1000);
}

// With one of at most five builders and prices 0, 250, 500, ..., the second costs 250 and the dialog then asks 500.
TEST_F(DiamondDialogsPlay, ABuilderIsHiredAtThePriceShown) {
    GiveDiamonds(300);
    Dialogs().ShowDialog<BuyBuilderDialog>();
    app.RunFor(std::chrono::milliseconds(400));
    const std::string frame = "BuyBuilderDialog/Frame/";
    EXPECT_EQ(app.LabelText(frame + "Panel/Count"), "1 / 5");
    EXPECT_EQ(app.LabelText(frame + "BuyButton/Price"), "250");
    EXPECT_EQ(app.Find(frame + "Panel/Icons").ChildCount(), 5u);

    Press(frame + "BuyButton");
    EXPECT_EQ(Rooms().TotalBuilders.Value(), 2);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), 100);
    EXPECT_EQ(app.LabelText(frame + "Panel/Count"), "2 / 5");
    EXPECT_EQ(app.LabelText(frame + "BuyButton/Price"), "500");
    int lit = 0;
    for (std::size_t i = 0; i < app.Find(frame + "Panel/Icons").ChildCount(); ++i) {
        lit += app.Find(frame + "Panel/Icons").Child(i).GetComponent<BuilderIcon>()->IsLit();
    }
    EXPECT_EQ(lit, 2);

    // Too few diamonds for the next: nothing changes.
    Press(frame + "BuyButton");
    EXPECT_EQ(Rooms().TotalBuilders.Value(), 2);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Diamond), 100);
}

// A label that follows the diamonds, and a button that opens the builders' dialog, wherever a screen puts them.
TEST_F(DiamondDialogsPlay, TheDiamondLabelFollowsTheStockAndTheBuilderButtonOpensTheDialog) {
    Engine::GameObject* label = nullptr;
    Engine::GameObject* hire = nullptr;
    {
        Engine::InjectionScope scope(*HomeSceneContainer(app.World()));
        label = &app.Canvas().CreateChild("Diamonds");
        label->AddComponent<Engine::RectTransform>().SetSizeDelta({200, 40});
        label->AddComponent<Engine::Label>();
        label->AddComponent<DiamondNumberReactor>();
        hire = &app.Canvas().CreateChild("Hire");
        auto& rect = hire->AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta({120, 60});
        rect.SetAnchoredPosition({0, -200});
        hire->AddComponent<Engine::UiImage>();
        hire->AddComponent<Engine::Button>();
        hire->AddComponent<BuyBuilders>();
    }
    app.RunFrames(2);
    EXPECT_EQ(app.LabelText("Diamonds"), "50");
    GiveDiamonds(7);
    app.RunFrames(1);
    EXPECT_EQ(app.LabelText("Diamonds"), "57");

    Press("Hire");
    EXPECT_NE(Shown<BuyBuilderDialog>(), nullptr);
}

}  // namespace
}  // namespace Vorn
