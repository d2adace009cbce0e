// The workshop as a player uses it, by taps alone over the real sandbox: open it from the room's action bar, pick a
// card, craft its item, finish the craft for diamonds, claim it, upgrade the card with its copies, and find the item
// and the card's new level again after the game is started anew.

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/view/room_view_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/view/equipment_card_craft_dialog.h"
#include "equipment/view/equipment_card_list_item_view.h"
#include "equipment/view/equipment_card_upgrade_dialog.h"
#include "equipment/view/equipment_workshop_room_dialog.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "support/game/workshop_content.h"
#include "tutorial/view/tutorial_view_controller.h"
#include "tutorial/view/tutorial_view_input_filter.h"

namespace Vorn {
namespace {

constexpr std::int64_t Sword = 1001;  // 30 iron and 30 s at level 1; level 2 needs 2 copies and 200 gold

/// The new account with a workshop beside the gold mine, three copies of the sword card and iron to craft with.
class WorkshopPlay : public Testing::HomeSceneGame {
protected:
    WorkshopPlay() {
        sandboxContent = Testing::SandboxWithWorkshop("workshop-play", [](nlohmann::json& account) {
            for (auto& resource : account["resource"]) {
                if (resource["type"] == 5) resource["amount"] = 500;
            }
            account["equipmentCardData"] = {{{"equipmentId", Sword}, {"level", 1}, {"amount", 3}},
                                            {{"equipmentId", 2001}, {"level", 1}, {"amount", 0}}};
        });
    }
    ~WorkshopPlay() override { std::filesystem::remove_all(sandboxContent); }

    DialogManager& Dialogs() { return *game->Dialogs(); }
    ResourceStock& Stock() { return game->Project().Resolve<ResourceManager>().Stock(); }
    EquipmentCardData& SwordCard() { return *game->Project().Resolve<EquipmentCardManager>().GetCardData(Sword); }
    template <typename T>
    bool Shown() {
        Dialog* dialog = Dialogs().HasDialogByName(T::DialogName);
        return dialog && dialog->IsShown();
    }

    void Press(Engine::GameObject& control) {
        ASSERT_TRUE(app.TapObject(control));
        app.RunFor(std::chrono::milliseconds(500));
    }
    void Press(std::string_view name) { Press(app.Find(name)); }

    /// The workshop in view, then a finger on its back wall: the action bar comes with its craft button.
    void SelectWorkshop() {
        Scene<HomeSceneCamera>().TweenTo({26.0f, 2.6f, -11.0f}, 0.1f);
        app.RunFor(std::chrono::milliseconds(300));
        RoomView& room = *Scene<RoomViewManager>().GetRoomView(Testing::WorkshopRoomId);
        TapWorld(room.Transform().Position() + glm::vec3(0.6f, 3.2f, 0.0f));
        app.RunFor(std::chrono::milliseconds(400));
    }

    Engine::GameObject& SwordTile() {
        for (auto* tile :
             app.Find("EquipmentWorkshopRoomDialog").GetComponentsInChildren<EquipmentCardListItemView>()) {
            if (tile->CardData()->equipmentId() == Sword) return tile->Object();
        }
        throw std::runtime_error("no tile shows the sword card");
    }

    std::int32_t Swords() {
        std::int32_t swords = 0;
        for (const auto& item : *game->Project().Resolve<InventoryManager>().InventoryData) {
            const auto& entry = item->item();
            if (entry && entry->equipmentItem() && entry->equipmentItem()->equipmentId() == Sword) ++swords;
        }
        return swords;
    }
};

TEST_F(WorkshopPlay, CraftFinishForDiamondsClaimAndUpgradeByTapsAndFindItAllAfterARestart) {
    ASSERT_TRUE(ReachHomeScene());
    SelectWorkshop();
    Press("RoomActionBar/RoomDockerButtonManager/Buttons/Craft");
    ASSERT_TRUE(Shown<EquipmentWorkshopRoomDialog>()) << "the craft button opens the workshop";

    // The sword's tile: 3 of the 2 copies the next level needs, so it offers Make and Upgrade.
    Press(*SwordTile().Find("Hit"));
    EXPECT_EQ(SwordTile().Find("Progress/Bar/Text")->GetComponent<Engine::Label>()->Text(), "3/2");
    EXPECT_TRUE(SwordTile().Find("Select/Upgrade")->ActiveSelf());
    Press(*SwordTile().Find("Select/Make"));
    ASSERT_TRUE(Shown<EquipmentCardCraftDialog>());

    const std::int32_t iron = Stock().ResourceAmount(ResourceType::Iron);
    Press("EquipmentCardCraftDialog/Frame/CraftButton");
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Iron), iron - 30);
    EXPECT_FALSE(Shown<EquipmentCardCraftDialog>()) << "the craft closes the craft dialog";
    EXPECT_TRUE(SwordTile().Find("Select/Make/Gray")->ActiveSelf()) << "one craft at a time";

    // The hammer swings, then the panel counts down with the price of finishing now.
    app.RunFor(std::chrono::seconds(3));
    Engine::GameObject& panel = app.Find("EquipmentWorkshopRoomDialog/Frame/Panel/Crafting");
    ASSERT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(panel.Find("Name")->GetComponent<Engine::Label>()->Text(), "Rusty Sword");
    const std::int32_t diamonds = Stock().ResourceAmount(ResourceType::Diamond);
    Press(*panel.Find("Finish"));
    app.RunFor(std::chrono::seconds(1));
    EXPECT_LT(Stock().ResourceAmount(ResourceType::Diamond), diamonds) << "finishing now costs diamonds";
    ASSERT_TRUE(panel.Find("Claim")->ActiveSelf());
    EXPECT_FALSE(panel.Find("Finish")->ActiveSelf());

    Press(*panel.Find("Claim"));
    ASSERT_TRUE(Shown<EquipmentCarftFinishDialog>()) << "a claim shows what was made";
    EXPECT_EQ(app.Find("EquipmentCarftFinishDialog/Frame/Panel/Name").GetComponent<Engine::Label>()->Text(),
              "Rusty Sword");
    EXPECT_EQ(Swords(), 1);
    EXPECT_FALSE(panel.ActiveSelf()) << "the claimed craft leaves the panel";
    Press("EquipmentCarftFinishDialog/Frame/CloseButton");

    // The upgrade: the level's gold, the copies counted down, the card a level higher.
    Press(*SwordTile().Find("Select/Upgrade"));
    ASSERT_TRUE(Shown<EquipmentCardUpgradeDialog>());
    const std::int32_t gold = Stock().ResourceAmount(ResourceType::Gold);
    Press("EquipmentCardUpgradeDialog/Frame/UpgradeButton");
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(SwordCard().level(), 2);
    EXPECT_EQ(SwordCard().amount(), 1);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), gold - 200);
    EXPECT_TRUE(app.Find("EquipmentCardUpgradeDialog/Frame/UpgradeButton/Gray").ActiveSelf())
        << "one copy is too few for the next level";

    ASSERT_TRUE(ServerCaughtUp());
    game.reset();
    ASSERT_TRUE(ReachHomeScene());
    EXPECT_EQ(Swords(), 1) << "the claimed sword is in the inventory for good";
    EXPECT_EQ(SwordCard().level(), 2);
    EXPECT_EQ(SwordCard().amount(), 1);
    EXPECT_EQ(Scene<EquipmentWorkshopManager>().GetEquipmentCraftData(), nullptr);
}

// The tutorial turns buttons off and on again while it guides; a Make greyed by the busy slot stays dead through it.
TEST_F(WorkshopPlay, AGreyMakeStaysDeadWhenTheTutorialAllowsEveryButtonAgain) {
    ASSERT_TRUE(ReachHomeScene());
    SelectWorkshop();
    Press("RoomActionBar/RoomDockerButtonManager/Buttons/Craft");
    Press(*SwordTile().Find("Hit"));
    Press(*SwordTile().Find("Select/Make"));
    Press("EquipmentCardCraftDialog/Frame/CraftButton");
    app.RunFor(std::chrono::seconds(3));  // the hammer's swings, then the panel
    Engine::GameObject& make = *SwordTile().Find("Select/Make");
    ASSERT_TRUE(make.Find("Gray")->ActiveSelf());

    auto& filter = app.Find("TutorialOverlay").GetComponent<TutorialViewController>()->InputFilter();
    filter.DenyAllUiElements();
    filter.AllowUiElements(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Make"}));
    EXPECT_FALSE(make.GetComponent<Engine::Button>()->Enabled()) << "the tutorial's name made a grey Make usable";
    filter.AllowAllUiElements();
    EXPECT_FALSE(make.GetComponent<Engine::Button>()->Enabled()) << "letting every button back made a grey Make usable";
    EXPECT_TRUE(SwordTile().Find("Select/Upgrade")->GetComponent<Engine::Button>()->Enabled());
    const auto hits = app.Ui().HitsAt(app.ScreenCentre(make));
    ASSERT_FALSE(hits.empty());
    ASSERT_TRUE(hits.front().object->Path().starts_with(make.Path())) << "the tap lands beside Make";
    app.TapAt(app.ScreenCentre(make));
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(Shown<EquipmentCardCraftDialog>()) << "a grey Make opened the craft dialog";

    // Once the sword is claimed the slot is free and Make works again.
    app.RunFor(std::chrono::seconds(40));
    Press("EquipmentWorkshopRoomDialog/Frame/Panel/Crafting/Claim");
    Press("EquipmentCarftFinishDialog/Frame/CloseButton");
    if (!make.ActiveInHierarchy()) Press(*SwordTile().Find("Hit"));
    ASSERT_TRUE(make.Find("Default")->ActiveSelf());
    Press(make);
    EXPECT_TRUE(Shown<EquipmentCardCraftDialog>());
}

}  // namespace
}  // namespace Vorn
