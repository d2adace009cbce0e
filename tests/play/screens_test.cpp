// Every screen a new player meets, in each language the game carries and at a small, a square-ish and a very wide
// window: the home screen and each dialog the game binds, opened with the data it is opened with in play. Each leaves
// a picture in build/shots/screens/ and is held to what a machine can see: no raw text keys, no text out of its
// rectangle or its dialog, no buttons over each other, no dialog past the screen's edge, nothing in the log.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "../battle_scenes/battle_end.h"
#include "../castle/home_scene_game.h"
#include "../shop/chest_rewards.h"
#include "app/confirm_dialog.h"
#include "app/dialog.h"
#include "app/dialog_manager.h"
#include "app/game_info.h"
#include "app/localization.h"
#include "app/scene_loader.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/room_manager.h"
#include "castle/view/compile_ui_controller.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/buy_upgrade_star_dialog.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/training_info_dialog.h"
#include "dwellers/view/unit_info_dialog.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/render/image.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/rules/unit_equipment_container.h"
#include "equipment/view/equipment_card_craft_dialog.h"
#include "equipment/view/equipment_card_reward_view.h"
#include "equipment/view/equipment_card_upgrade_dialog.h"
#include "equipment/view/equipment_info_view.h"
#include "equipment/view/equipment_workshop_room_dialog.h"
#include "equipment/view/inventory_item_buttons_view.h"
#include "equipment/view/rune_views.h"
#include "home_ui/dialogs/barracks_info_dialog.h"
#include "home_ui/dialogs/live_room_info_dialog.h"
#include "home_ui/dialogs/production_info_dialog.h"
#include "home_ui/dialogs/room_cancel_dialog.h"
#include "home_ui/dialogs/room_info_dialog.h"
#include "home_ui/dialogs/room_upgrade_dialog.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "home_ui/screen/system_tips.h"
#include "kit/diamond_confirm_dialog.h"
#include "kit/home_scene_camera.h"
#include "records/chest_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/rune_entry.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"
#include "screen_audit.h"
#include "shop/view/buy_missing_resources_dialog.h"
#include "shop/view/chest_dialog.h"
#include "shop/view/open_chest_dialog.h"
#include "social/rules/clan_manager.h"
#include "social/view/clan_dialog.h"
#include "social/view/clan_loot_dialog.h"
#include "social/view/request_resource_dialog.h"

namespace Vorn {
namespace {

// The new account's rooms and dwellers.
constexpr std::int64_t Throne = 1, GoldMine = 3, WeightRoom = 4, LivingRoom = 5;
// Rooms and dwellers are numbered apart, so the throne and Aldric are both 1. All these ids are
// plain 64-bit integers and the compiler won't catch a mix-up: pass room ids to Room() and dweller
// ids to Dweller().
constexpr std::int64_t Aldric = 1, Brina = 2;
constexpr std::int64_t Sword = 1001;

// The record stores its type as a plain integer, hence the cast. Each call makes a new record, so
// a caller may put it in a list it goes on to change without touching another caller's amount.
std::shared_ptr<GameResource> Amount(ResourceType type, std::int64_t amount) {
    auto resource = std::make_shared<GameResource>();
    resource->set_type(static_cast<std::int64_t>(type));
    resource->set_amount(amount);
    return resource;
}

// Runs the game in a window of the size given as the test's parameter and carries what the tests
// below share: starting in a language, opening a dialog with its data, looking at it and closing
// it again. The other two suites are aliases of this class, so a change to a helper reaches all of
// them.
class Screens : public Testing::HomeSceneGame, public testing::WithParamInterface<glm::ivec2> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
    // read here to size the window.
    Screens() : HomeSceneGame(GetParam()) {}

    void SetUp() override {
        HomeSceneGame::SetUp();
        // Makes missing parent folders too and does nothing when the folder is there. The name
        // must match the "screens/" prefix that ShotName and the language switch test put before
        // their pictures.
        std::filesystem::create_directories(Engine::ShotsFolder() / "screens");
    }

    /// Starts the game in this language, as a player who chose it in an earlier session.
    void StartIn(const std::string& lang) {
        // From a test's second language on, the game of the language before is still running. It
        // is dropped only after the server has caught up, since the next start builds on what the
        // earlier one left.
        if (game) {
            ASSERT_TRUE(ServerCaughtUp());
            game.reset();
        }
        ASSERT_TRUE(ReachHomeScene()) << "the home scene never came";
        // The language takes two starts when the saved one differs: the first start sets it, the
        // second builds every screen in it from the beginning. When the saved language is already
        // the right one, the first start is enough. The check after this block proves that the
        // choice outlived the restart.
        if (Localization().Lang() != lang) {
            Localization().SetLang(lang);
            ASSERT_TRUE(ServerCaughtUp());
            game.reset();
            ASSERT_TRUE(ReachHomeScene()) << "the home scene never came in " << lang;
        }
        ASSERT_EQ(Localization().Lang(), lang);
        app.RunFor(std::chrono::seconds(1));
    }

    // This and the accessors below look their object up through the running game on each call.
    // StartIn replaces the game, so a reference kept from before it would point into a game that
    // is gone.
    ILocalization& Localization() { return game->Project().Resolve<ILocalization>(); }
    DialogManager& Dialogs() { return *game->Dialogs(); }
    RoomManager& Rooms() { return game->Project().Resolve<RoomManager>(); }
    // Room and Dweller dereference what the view managers return, so the id must belong to a view
    // that already exists. A room that was just built needs some frames first, as the barracks
    // opener gives it.
    RoomView& Room(std::int64_t id) { return *Scene<RoomViewManager>().GetRoomView(id); }
    UnitView& Dweller(std::int64_t id) { return *Scene<UnitViewManager>().GetUnit(id); }
    // Boxes are in pixels from the lower left, so the whole window runs from (0, 0) to its size,
    // for example (1280, 720).
    Testing::ScreenBox Screen() { return {{0, 0}, glm::vec2(GetParam())}; }

    // The language comes from the running game and not from the test's loop, so a picture is named
    // for what is really shown. The home screen in the first window gives
    // "screens/en_us_1280x720_home".
    std::string ShotName(std::string_view name) {
        return fmt::format("screens/{}_{}x{}_{}", Localization().Lang(), GetParam().x, GetParam().y, name);
    }

    /// Draws the screen, saves its picture and reports what the audit finds under `root`.
    void Look(std::string_view name, const Engine::GameObject& root, const Testing::ScreenBox& area) {
        Testing::LookAtScreen(app, Localization(), ShotName(name), root, area);
    }

    /// `shot` names the picture when it is not the dialog's own name, as for a dialog's second page.
    void LookAtDialog(const std::string& name, std::string_view shot = {}) {
        if (shot.empty()) shot = name;
        // Despite its name this answers the dialog itself, or null when none of that name was
        // made. The two checks that follow tell apart a dialog that was never made and one that
        // was made but did not open.
        Dialog* dialog = Dialogs().HasDialogByName(name);
        ASSERT_NE(dialog, nullptr) << name << " was never made: its template is missing or does not build";
        ASSERT_FALSE(dialog->IsHidden()) << name << " did not open";
        // The edge check measures the board inside the frame when the dialog has one, and the
        // dialog's own object otherwise. The audit further down still takes the whole dialog, with
        // what lies outside the board.
        auto* frame = dialog->Object().GetComponentInChildren<DialogFrame>();
        const Engine::GameObject& board = frame ? frame->Object() : dialog->Object();
        const Testing::ScreenBox box = Testing::BoxOf(board);
        // One pixel of slack allows for rounding in the layout. This is an EXPECT, so a dialog
        // that runs past the edge is still pictured and audited, and the picture shows what went
        // wrong.
        EXPECT_TRUE(Screen().Contains(box, 1.0f))
            << ShotName(shot) << ": the dialog lies at (" << box.min.x << "," << box.min.y << ")-(" << box.max.x << ","
            << box.max.y << "), past the screen";
        Look(shot, dialog->Object(), Screen());
    }

    void Close(const std::string& name) {
        // Some dialogs are opened over another: the banish question lies over the dweller's card,
        // the resource purchase over the shop. Hiding them all takes the lower one away too, so
        // that it does not stay under the next dialog. The named one is then hidden at once, and
        // the frames that follow let the screen settle.
        Dialogs().HideAllDialog();
        if (Dialog* dialog = Dialogs().HasDialogByName(name)) dialog->HideImmediately();
        app.RunFor(std::chrono::milliseconds(300));
    }

    template <typename T>
    void ShowFor(RoomView& room) {
        // The room is set before the dialog is shown, so the dialog has its data from its first
        // frame. T needs a SetRoomView that takes a pointer to the view, so the view should live
        // as long as the dialog is open.
        auto* dialog = Dialogs().GetDialog<T>();
        dialog->SetRoomView(&room);
        Dialogs().ShowDialog(dialog);
    }

    /// How each dialog is opened in play, with the data it shows there. A dialog the game binds that is missing
    /// here fails the test, so every screen is looked at; so does one here that the game does not bind.
    std::map<std::string, std::function<void()>, std::less<>> Openers() {
        // The name is captured by value in both lambdas, because the function that comes back is
        // called long after this one has returned.
        auto plain = [this](std::string name) { return [this, name] { Dialogs().ShowDialog(name); }; };
        return {
            {"MessageConfirmDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<MessageConfirmDialog>();
                 dialog->SetConfirmButtonTextByKey("ok");
                 dialog->SetCancelButtonShow(false);
                 dialog->Init(Localization().Get("kick_maintenance"), nullptr, nullptr);
                 dialog->Show();
             }},
            {"QuitConfirmDialog", [this] { app.PressBack(); }},
            {"WeakConnectionDialog", plain("WeakConnectionDialog")},
            {"LoadingDialog", plain("LoadingDialog")},
            {"BuildRoomDialog", [this] { app.Tap("HomeScreen/Right/Build"); }},
            {"BuyBuilderDialog", [this] { app.Tap("HomeScreen/Left/Crew/Builders/Hire"); }},
            {"SettingsDialog", [this] { app.Tap("HomeScreen/Right/Settings"); }},
            {"PlayerInfoDialog", [this] { app.Tap("HomeScreen/Left/MyInfo/Open"); }},
            {"ChangePlayerNameDialog", plain("ChangePlayerNameDialog")},
            {"PremiumInfoDialog", [this] { app.Tap("HomeScreen/Left/MyInfo/Portrait/Open"); }},
            {"ResourcesGetDialog",
             [this] {
                 // Here the dialog is shown first and gets its gold afterwards, the other way
                 // round from ShowFor, which hands over the data before showing.
                 auto* flight = Dialogs().ShowDialog<ResourcesGetDialog>();
                 flight->ResourceCollected(ResourceType::Gold, 100, app.Find("HomeScreen/Right/Settings"), true, false);
             }},
            {"SystemNewTipsDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<SystemNewTipsDialog>();
                 dialog->RefreshLayer(SystemTipsType::trainfinish, {.unitId = Aldric});
                 Dialogs().ShowDialog(dialog);
             }},
            {"RoomInfoDialog", [this] { ShowFor<RoomInfoDialog>(Room(Throne)); }},
            // The gold mine's next level waits for a higher throne: the longest of the upgrade's texts.
            {"RoomUpgradeDialog", [this] { ShowFor<RoomUpgradeDialog>(Room(GoldMine)); }},
            {"RoomCancelDialog",
             [this] {
                 // There must be an upgrade to cancel, so the throne's is started here. The check
                 // skips that when an upgrade is already running, as it may be when the dialog is
                 // opened again in the next language.
                 if (!Rooms().IsRoomUpgrading(Throne)) Rooms().UpgradeRoom(Rooms().GetRoom(Throne));
                 ShowFor<RoomCancelDialog>(Room(Throne));
             }},
            {"ThroneInfoDialog", [this] { ShowFor<ThroneInfoDialog>(Room(Throne)); }},
            {"ProductionInfoDialog", [this] { ShowFor<ProductionInfoDialog>(Room(GoldMine)); }},
            {"LiveRoomInfoDialog", [this] { ShowFor<LiveRoomInfoDialog>(Room(LivingRoom)); }},
            {"TrainingInfoDialog", [this] { ShowFor<TrainingInfoDialog>(Room(WeightRoom)); }},
            {"BarracksInfoDialog",
             [this] {
                 // The new account has no barracks, so the first call builds one and finishes it
                 // at once. The 400 ms give its view time to appear before GetRoomView is
                 // dereferenced below. A later call that finds the room goes straight to the
                 // dialog.
                 if (!Rooms().GetRoom(RoomType::Barracks)) {
                     const auto barracks = Rooms().CreateNewRoom(RoomType::Barracks, GridIndex(0, 1, 0));
                     Rooms().SpeedUpUpgrade(barracks->RoomId());
                     app.RunFor(std::chrono::milliseconds(400));
                 }
                 ShowFor<BarracksInfoDialog>(
                     *Scene<RoomViewManager>().GetRoomView(Rooms().GetRoom(RoomType::Barracks)->RoomId()));
             }},
            {"CompileRoomDialog", [this] { HoldRoom(WeightRoom); }},
            {"DiamondConfirmDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<DiamondConfirmDialog>();
                 dialog->SetInfo(SpendDiamondType::SpeedUpRoomUpgrade, 43, [] { return true; });
                 Dialogs().ShowDialog(dialog);
             }},
            {"BuyMissingResourcesDialog",
             [this] {
                 // Set answers the dialog itself, which is why its address is what gets shown.
                 auto& dialog = Dialogs().GetDialog<BuyMissingResourcesDialog>()->Set(
                     {Amount(ResourceType::Gold, 1500), Amount(ResourceType::Lumber, 1800)}, [] {});
                 Dialogs().ShowDialog(&dialog);
             }},
            {"ShopDialog", [this] { app.Tap("HomeScreen/Right/Column/Shop"); }},
            {"GiftBagDialog",
             [this] {
                 // The gift bag's button may not be there yet, so it gets up to ten seconds.
                 // Neither the wait nor the tap is checked here: if the button never comes,
                 // LookAtDialog reports that the dialog did not open.
                 FramesUntil([this] { return app.IsShown("HomeScreen/Right/Column/GiftBag"); },
                             std::chrono::seconds(10));
                 app.Tap("HomeScreen/Right/Column/GiftBag");
             }},
            {"BuyResourceDialog",
             [this] {
                 app.Tap("HomeScreen/Right/Column/Shop");
                 // The shop has to be open and laid out before something inside it can be tapped.
                 app.RunFor(std::chrono::milliseconds(400));
                 app.Tap("ShopDialog/Frame/Panel/Scroll/Viewport/Content/Packs/Grid/Gold");
             }},
            {"ChestDialog",
             [this] {
                 using Testing::ChestLine;
                 auto* dialog = Dialogs().GetDialog<ChestDialog>();
                 dialog->Init(Testing::HeldChest(
                     ChestType::Silver, 9,
                     {ChestLine(RewardType::Resource, 1, 10, 20), ChestLine(RewardType::Card, 3, 1, 1),
                      ChestLine(RewardType::Card, 5, 1, 2)},
                     {ChestLine(RewardType::Resource, 6, 5, 5), ChestLine(RewardType::Card, 4, 1, 1)}));
                 Dialogs().ShowDialog(dialog);
             }},
            // Opened all the way: three cards and two resources, every one turned over.
            {"OpenChestDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<OpenChestDialog>();
                 dialog->Init(ChestType::Gold, Testing::ChestRewards({{Sword, 2}, {1003, 1}, {1005, 3}},
                                                                     {Amount(ResourceType::Gold, 450),
                                                                      Amount(ResourceType::Diamond, 20)}));
                 Dialogs().ShowDialog(dialog);
                 // The 600 ms that the test waits after each opener would catch the cards half
                 // turned, so this opener runs the longer time itself.
                 app.RunFor(std::chrono::seconds(6));
             }},
            {"UnitBirthDialog",
             [this] {
                 // The mother's data must be complete before SetInfo gets her, as the dialog is
                 // about the child set there.
                 MakePregnant(Brina, Aldric);
                 auto* dialog = Dialogs().GetDialog<UnitBirthDialog>();
                 dialog->SetInfo(Dweller(Brina));
                 Dialogs().ShowDialog(dialog);
             }},
            {"BabyInfoDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<BabyInfoDialog>();
                 dialog->Init(Dweller(Aldric));
                 Dialogs().ShowDialog(dialog);
             }},
            {"UnitGrownUpDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<UnitGrownUpDialog>();
                 dialog->Init(Dweller(Aldric));
                 Dialogs().ShowDialog(dialog);
             }},
            {"UnitInfoDialog", [this] { OpenCard(Aldric); }},
            // The banish question comes from the card's settings.
            {"ConfirmDialog",
             [this] {
                 // OpenCard runs half a second before it returns, so the card is up when its
                 // settings are tapped. The second tap needs the panel that the first one opens.
                 OpenCard(Aldric);
                 app.Tap("UnitInfoDialog/Frame/Profile/Settings");
                 app.Tap("UnitInfoDialog/Frame/SetButtons/Panel/Banish");
             }},
            {"EquipmentCardRewardInfo",
             [this] {
                 auto* info = Dialogs().GetDialog<EquipmentCardRewardInfo>();
                 Dialogs().ShowDialog(info);
                 info->Init(Sword, 1, 0.0f, 0.0f);
             }},
            {"EquipmentWorkshopRoomDialog", [this] { ShowFor<EquipmentWorkshopRoomDialog>(Workshop()); }},
            {"EquipMakeRoomInfoDialog", [this] { ShowFor<EquipMakeRoomInfoDialog>(Workshop()); }},
            {"EquipmentCardCraftDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<EquipmentCardCraftDialog>();
                 dialog->Init(Card(Sword));
                 Dialogs().ShowDialog(dialog);
             }},
            {"EquipmentCardUpgradeDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<EquipmentCardUpgradeDialog>();
                 dialog->Init(Card(Sword), false);
                 Dialogs().ShowDialog(dialog);
             }},
            {"EquipmentCarftFinishDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<EquipmentCarftFinishDialog>();
                 dialog->Init(*CraftedSword());
                 Dialogs().ShowDialog(dialog);
             }},
            {"ClanDialog", [this] { ShowFor<ClanDialog>(ClanHall()); }},
            {"RequestResourceDialog", [this] { ShowFor<RequestResourceDialog>(ClanHall()); }},
            {"RequestResourceConfirmDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<RequestResourceConfirmDialog>();
                 dialog->SetRoom(&ClanHall());
                 Dialogs().ShowDialog(dialog);
             }},
            {"ClanLootDialog", [this] { ShowFor<ClanLootDialog>(ClanHall()); }},
            {"ClanLootFighterSelectDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<ClanLootFighterSelectDialog>();
                 Dialogs().ShowDialog(dialog);
                 dialog->Init(game->Project().Resolve<UnitManager>().GetAllUnits(), 3, [](const auto&) {});
             }},
            {"InventoryDialog",
             [this] {
                 StockInventory();
                 Dialogs().ShowDialog("InventoryDialog");
             }},
            {"EquipmentInfoDialog",
             [this] {
                 StockInventory();
                 auto* dialog = Dialogs().GetDialog<EquipmentInfoDialog>();
                 dialog->Init(Held(ItemType::EquipmentItem), false, &Dweller(Aldric).GetEquipmentContainer(), nullptr,
                              nullptr);
                 Dialogs().ShowDialog(dialog);
             }},
            {"EquipmentItemDialog",
             [this] {
                 StockInventory();
                 // The dialog gets two items, the one in the storeroom and the one the dweller
                 // wears, so Aldric is given a sword of his own and not the held one. When he
                 // already wears a weapon, that one is kept.
                 auto& worn = Dweller(Aldric).GetEquipmentContainer();
                 if (!worn.HasEquipment(EquipmentType::WeaponEquipment))
                     worn.AddEquipment(CraftedSword()->item()->equipmentItem(), EquipmentType::WeaponEquipment);
                 auto* dialog = Dialogs().GetDialog<EquipmentItemDialog>();
                 dialog->Init(Held(ItemType::EquipmentItem), &worn, worn.GetEquipment(EquipmentType::WeaponEquipment));
                 Dialogs().ShowDialog(dialog);
             }},
            {"InventoryItemDisenchantWarnDialog",
             [this] {
                 StockInventory();
                 auto* dialog = Dialogs().GetDialog<InventoryItemDisenchantWarnDialog>();
                 dialog->Init(Held(ItemType::EquipmentItem), nullptr);
                 Dialogs().ShowDialog(dialog);
             }},
            {"RuneInfoDialog",
             [this] {
                 StockInventory();
                 auto* dialog = Dialogs().GetDialog<RuneInfoDialog>();
                 dialog->Init(Held(ItemType::RuneItem));
                 Dialogs().ShowDialog(dialog);
             }},
            {"EquipmentSelectRuneDialog",
             [this] {
                 StockInventory();
                 auto* dialog = Dialogs().GetDialog<EquipmentSelectRuneDialog>();
                 dialog->Init({}, nullptr);
                 Dialogs().ShowDialog(dialog);
             }},
            {"BuyUpgradeStarDialog",
             [this] {
                 auto* dialog = Dialogs().GetDialog<BuyUpgradeStarDialog>();
                 dialog->SetUnit(game->Project().Resolve<UnitManager>().GetUnitData(Aldric));
                 Dialogs().ShowDialog(dialog);
             }},
        };
    }

    /// A workshop's view of its own, off the castle's grid (a new castle may not build one yet), with a card of
    /// every kind of item in its grid.
    RoomView& Workshop() {
        // Built only while the reference is empty, so the two workshop dialogs that ask for it in
        // turn share one view. The grid place is far from the castle's rooms, so nothing there is
        // covered or moved.
        if (!workshop) workshop = MakeRoomView(RoomType::EquipmentWorkshop, 1, GridIndex(20, 0, 0));
        // This runs on every call, also when the view is already there. That is harmless, because
        // Card adds only what the player lacks.
        for (const std::int64_t id :
             std::initializer_list<std::int64_t>{Sword, 1007, 1014, 2001, 2009, 2101, 3001, 3005, 4005, 5001})
            Card(id);
        return *workshop;
    }
    /// The player's card of the equipment, given on the first call with copies to spare.
    std::shared_ptr<EquipmentCardData> Card(std::int64_t equipmentId) {
        auto& cards = game->Project().Resolve<EquipmentCardManager>();
        // Without this check each call would add three more copies, and the numbers on the cards
        // would depend on which dialogs were opened before.
        if (!cards.GetCardData(equipmentId)) cards.AddCardData(equipmentId, 3);
        return cards.GetCardData(equipmentId);
    }
    /// A clan hall of its own, off the castle's grid, for a player who has joined the Iron Wolves.
    RoomView& ClanHall() {
        if (!clanHall) clanHall = MakeRoomView(RoomType::ClanHall, 2, GridIndex(24, 0, 0), 901);
        auto& clans = game->Project().Resolve<ClanManager>();
        if (!clans.IsJoinedClan()) {
            // The clan's id is given as its characters, "clan-wolves" spelled out.
            clans.JoinClan({'c', 'l', 'a', 'n', '-', 'w', 'o', 'l', 'v', 'e', 's'});
            // Joining does not take effect within the call, so the game runs until the manager
            // reports it, for ten seconds at most. It has to be an EXPECT: GoogleTest's ASSERT
            // macros return without a value and do not compile in a function that returns one.
            EXPECT_TRUE(FramesUntil([&] { return clans.IsJoinedClan(); }, std::chrono::seconds(10)));
        }
        return *clanHall;
    }
    /// The clan raid's own screen, and the first stage's dialog over it, as a member of the Iron Wolves sees them.
    void LookAtClanRaid() {
        // Called for its side effect, the clan membership; the room view that it returns is not
        // needed here.
        ClanHall();
        auto& scenes = game->Project().Resolve<SceneLoader>();
        scenes.LoadScene(Scenes::CLAN_LOOT_SCENE);
        // Both conditions count: the name shows that the right scene is active, and the loading
        // flag that the loader has finished with it. The scene is then pictured before the tap
        // below, while no dialog covers it.
        ASSERT_TRUE(
            FramesUntil([&] { return scenes.ActiveSceneName() == Scenes::CLAN_LOOT_SCENE && !scenes.IsLoading(); },
                        std::chrono::seconds(20)));
        app.RunFor(std::chrono::milliseconds(600));
        Look("clan_loot_scene", app.Find("ClanLootScene"), Screen());
        ASSERT_TRUE(app.Tap("ClanLootScene/Flags/Stage1"));
        // Waits for a button deep inside the dialog and not for the dialog's root, so its content
        // is there when the picture is taken.
        ASSERT_TRUE(FramesUntil([&] { return app.IsShown("ClanLootInfoDialog/Frame/Panel/Assemble"); },
                                std::chrono::seconds(10)));
        app.RunFor(std::chrono::milliseconds(600));
        Look("ClanLootInfoDialog", app.Find("ClanLootInfoDialog"), Screen());
    }
    /// A sword as a claim makes it: level 1, with its stats.
    std::shared_ptr<StoredItemData> CraftedSword() {
        // The records are nested: a value of 18 inside a damage parameter, inside the equipment,
        // inside an item, inside the stored entry. All of them are made anew on each call, so a
        // caller may change its sword, as StockInventory does by adding iron to it, without
        // changing another's.
        auto entry = std::make_shared<EquipmentEntry>();
        entry->set_equipmentId(Sword);
        entry->set_craftLevel(1);
        auto damage = std::make_shared<EquipmentStatParameter>();
        damage->set_statType(static_cast<std::int64_t>(UnitStat::PhysicalDamage));
        auto value = std::make_shared<EquipmentStatValue>();
        value->set_absoluteValue(18);
        damage->set_statValue(value);
        entry->mutable_statParameters().push_back(damage);
        auto item = std::make_shared<ItemEntry>();
        item->set_type(static_cast<std::int64_t>(ItemType::EquipmentItem));
        item->set_equipmentItem(entry);
        auto stored = std::make_shared<StoredItemData>();
        stored->set_item(item);
        return stored;
    }

    /// A storeroom with a sword, a rune and a chest in it, given once.
    void StockInventory() {
        auto& inventory = game->Project().Resolve<InventoryManager>();
        // Any equipment in the inventory stands for the whole stock: when there is some, the rune
        // and the chest are taken to be there as well. Keep the three additions together, since
        // Held relies on them.
        if (!inventory.GetByItemType(ItemType::EquipmentItem).empty()) return;
        auto sword = CraftedSword();
        sword->item()->equipmentItem()->mutable_resources().push_back(Amount(ResourceType::Iron, 15));
        inventory.AddItem(sword, true);
        auto rune = std::make_shared<RuneEntry>();
        rune->set_runeType(static_cast<std::int64_t>(RuneType::Agility));
        rune->set_rarity(static_cast<std::int64_t>(Rarity::Epic));
        // This copies the list but not its entries, which are shared pointers. The rune and the
        // sword therefore share one damage record of 18, and a change made through one would show
        // on the other.
        rune->mutable_statParameters() = sword->item()->equipmentItem()->statParameters();
        rune->mutable_resources().push_back(Amount(ResourceType::Iron, 5));
        auto runeItem = std::make_shared<ItemEntry>();
        runeItem->set_type(static_cast<std::int64_t>(ItemType::RuneItem));
        runeItem->set_runeItem(rune);
        auto stored = std::make_shared<StoredItemData>();
        stored->set_count(2);
        stored->set_item(runeItem);
        inventory.AddItem(stored, true);
        auto chest = std::make_shared<ChestEntry>();
        chest->set_chestType(static_cast<std::int64_t>(ChestType::Gold));
        auto chestItem = std::make_shared<ItemEntry>();
        chestItem->set_type(static_cast<std::int64_t>(ItemType::ChestItem));
        chestItem->set_chestItem(chest);
        auto box = std::make_shared<StoredItemData>();
        box->set_item(chestItem);
        inventory.AddItem(box, true);
    }
    std::shared_ptr<StoredItemData> Held(ItemType type) {
        // Takes the first item of that type. front() on an empty list is undefined, so
        // StockInventory must have run before.
        return game->Project().Resolve<InventoryManager>().GetByItemType(type).front()->ItemData;
    }

    /// The dweller's card, as a tap on the dweller opens it.
    void OpenCard(std::int64_t dweller) {
        // Also used as a step by the banish question, whose taps need the card open; hence the
        // half second at the end.
        auto* card = Dialogs().GetDialog<UnitInfoDialog>();
        card->Init(Dweller(dweller));
        Dialogs().ShowDialog(card);
        app.RunFor(std::chrono::milliseconds(500));
    }

    /// The layout editor opens when a finger rests on a room.
    void HoldRoom(std::int64_t id) {
        // A point one unit right of and 3.2 units above the room's origin, turned into pixels
        // through the live camera. A finger is placed in screen pixels, so the same press meets
        // the room at any window size. The conversion to two components drops the depth.
        const glm::vec3 wall = Room(id).Transform().Position() + glm::vec3(1.0f, 3.2f, 0);
        const glm::vec2 point(Scene<HomeSceneCamera>().Camera().WorldToScreen(wall, app.Ui().Surface()));
        app.Input().PressFinger(Engine::Input::FirstTouchFinger, point);
        // The finger has to rest long enough to count as a hold and not as a tap. It is lifted at
        // the point where it went down, so the gesture is not a drag either.
        app.RunFor(std::chrono::milliseconds(1500));
        app.Input().ReleaseFinger(Engine::Input::FirstTouchFinger, point);
        app.RunFrames(2);
    }

    /// A mother whose child the server has named, as the birth dialog finds her when her marker is tapped.
    void MakePregnant(std::int64_t mother, std::int64_t father) {
        // Writes straight into the unit's local data, without asking the server for a pregnancy. A
        // repeated call sets the same values again with a new child record, so it may run once per
        // language.
        auto& units = game->Project().Resolve<UnitManager>();
        auto her = units.GetUnitData(mother);
        her->SetIsPregnant(true);
        her->set_husband(units.GetUnitData(father));
        auto child = std::make_shared<UnitData>();
        child->set_id(900);
        child->set_type(static_cast<std::int64_t>(UnitType::child));
        child->set_name("Wren");
        her->PregnantBaby = child;
    }

    // Both start empty and are filled by Workshop() and ClanHall() on first use. GoogleTest makes
    // a new fixture for each test, so they do not carry over from one test to the next.
    Engine::Ref<RoomView> workshop;
    Engine::Ref<RoomView> clanHall;

    void CloseEditor() {
        // Close deals with dialogs, while the layout editor has a controller of its own that must
        // be told to close. The test calls this after every dialog, so it first asks whether the
        // editor is open; the frames below run in either case.
        if (Scene<CompileUIController>().IsOpen()) Scene<CompileUIController>().OnCloseClicked();
        app.RunFor(std::chrono::milliseconds(300));
    }
};

TEST_P(Screens, EveryScreenReadsWellInEveryLanguage) {
    const std::vector<std::string> langs = {"en_us", "zh_cn", "vi"};
    for (const std::string& lang : langs) {
        StartIn(lang);
        // An ASSERT inside StartIn leaves only StartIn. Without this line the test would go on
        // with a game that may not exist.
        if (HasFatalFailure()) return;
        Look("home", app.Find("HomeScreen"), Screen());

        // The dialogs are opened in the order of the bound names and not in that of the map, and
        // that order can change. Each opener must therefore prepare all that it needs and not
        // count on another having run.
        const auto openers = Openers();
        const auto bound = Dialogs().BoundNames();
        for (const auto& [name, opener] : openers) {
            if (std::find(bound.begin(), bound.end(), name) == bound.end())
                ADD_FAILURE() << "the home scene shows " << name << ", which it never binds";
        }
        for (const std::string& name : bound) {
            const auto opener = openers.find(name);
            if (opener == openers.end()) {
                ADD_FAILURE() << "the game binds " << name << ", which this test does not open";
                continue;
            }
            opener->second();
            app.RunFor(std::chrono::milliseconds(600));
            // An ASSERT that fails in here ends only this look. The loop goes on to close the
            // dialog and open the next, so one run reports every dialog that is at fault.
            LookAtDialog(name);
            // The editor's own bar comes with its tray.
            if (name == "CompileRoomDialog") Look("layout_editor", Scene<CompileUIController>().Object(), Screen());
            // The profile's other pages lie behind its toggles.
            if (name == "PlayerInfoDialog") {
                // The suffix gives each page its own picture, such as "PlayerInfoDialog_Rankings";
                // without it a page would overwrite the one before.
                for (const std::string page : {"Rankings", "Profile"}) {
                    app.Tap("PlayerInfoDialog/Frame/Tabs/" + page);
                    app.RunFrames(3);
                    LookAtDialog(name, name + "_" + page);
                }
            }
            // The barracks' tips lie behind its toggle, under the same title.
            if (name == "BarracksInfoDialog") {
                app.Tap("BarracksInfoDialog/Frame/Page");
                app.RunFrames(3);
                LookAtDialog(name, name + "_Tips");
                EXPECT_TRUE(app.IsShown("BarracksInfoDialog/Frame/Ribbon/Title"));
                EXPECT_FALSE(app.LabelText("BarracksInfoDialog/Frame/Ribbon/Title").empty());
            }
            Close(name);
            CloseEditor();
        }
        // Comes last because it leaves the home scene, which the openers above need. The next
        // language starts the game afresh and is back on the home screen.
        LookAtClanRaid();
    }
}

// A language chosen in the settings reaches every label at once, texts put together in code too, while the throne's
// dialog and the settings are open: no word of the language before is left, and the settings name the new one.
using LanguageSwitch = Screens;

// TEST_P registers a suite under the name as written, so the alias makes a suite of its own with
// the same fixture. That is how this test runs in one window while the tests named Screens run in
// three.
TEST_P(LanguageSwitch, EveryLabelFollowsAtOnce) {
    StartIn("en_us");
    if (HasFatalFailure()) return;
    ShowFor<ThroneInfoDialog>(Room(Throne));
    Dialogs().ShowDialog("SettingsDialog");
    app.RunFor(std::chrono::milliseconds(600));
    std::string before = "en_us";
    // Each round starts from the language that the last one left: English to Chinese, Chinese to
    // Vietnamese, Vietnamese to English. The way back to the first language is covered too.
    for (const std::string lang : {"zh_cn", "vi", "en_us"}) {
        ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Panel/Choices/Language"));
        app.RunFrames(3);
        ASSERT_TRUE(app.Tap("SettingsDialog/ChangeLanguage/Frame/Panel/Languages/" + lang)) << "no button for " << lang;
        app.RunFrames(3);
        ASSERT_EQ(Localization().Lang(), lang);
        // The order of the arguments matters: the old language first, then the new. Words that
        // both use are not in the set, so a label may rightly keep them. Swapped, the set would
        // hold the new language's words and correct labels would be reported.
        const auto oldWords = Testing::WordsOnlyIn(before, lang);
        for (const std::string root : {"HomeScreen", "ThroneInfoDialog", "SettingsDialog"}) {
            for (const std::string& fault : Testing::LabelsShowingWords(app.Find(root), oldWords))
                ADD_FAILURE() << before << " to " << lang << ": " << fault;
        }
        // Each language's name is a text whose key is the language's code, so the button must show
        // what the current table holds under "vi" when Vietnamese was chosen.
        EXPECT_EQ(app.Find("SettingsDialog/Frame/Panel/Choices/Language/Label").GetComponent<Engine::Label>()->Text(),
                  *Localization().Get(lang));
        // The name carries both languages, as in "switch_en_us_to_zh_cn", and no window size,
        // since this suite runs in a single window.
        app.SaveShot(fmt::format("screens/switch_{}_to_{}", before, lang));
        before = lang;
    }
}

INSTANTIATE_TEST_SUITE_P(Window, LanguageSwitch, testing::Values(glm::ivec2(1280, 720)));

// An open dialog keeps the wheel and the finger to itself: the throne's list of unlocks scrolls under them and the
// castle behind stays where it was. With the dialog closed the same wheel zooms the castle.
using DialogInput = Screens;

TEST_P(DialogInput, TheWheelAndADragOverADialogLeaveTheCastleAlone) {
    StartIn("en_us");
    if (HasFatalFailure()) return;
    auto& camera = Scene<HomeSceneCamera>();
    ShowFor<ThroneInfoDialog>(Room(Throne));
    app.RunFor(std::chrono::milliseconds(600));
    // Taken after the dialog has had 600 ms to open, so a camera still moving at the start is not
    // mistaken for one moved by the wheel.
    const glm::vec3 before = camera.Position();
    auto& list = *app.Find("ThroneInfoDialog/Frame/Panel/Unlocks/List").GetComponent<Engine::ScrollView>();
    // The vertical position is 1 at the top of the list and falls towards 0 as it scrolls down.
    // Starting at 1 makes the check after the wheel meaningful: any scrolling leaves a value below
    // 1.
    ASSERT_FLOAT_EQ(list.NormalizedPosition().y, 1.0f) << "the list opens at its top";
    const Testing::ScreenBox box = Testing::BoxOf(list.Object());
    const glm::vec2 middle = (box.min + box.max) * 0.5f;
    for (int step = 0; step < 3; ++step) {
        // The notches are sent one by one with frames between them, so they arrive as separate
        // turns of the wheel and not as one sum.
        app.Input().ScrollWheel(-1.0f, middle);
        app.RunFrames(2);
    }
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_LT(list.NormalizedPosition().y, 1.0f) << "the wheel did not scroll the list";
    // Two drags that begin over the dialog: one on the list, and one 20 pixels inside the lower
    // left corner of the snapshot, pulled to a point near the screen's own corner. The second
    // starts outside the scrolling list, which could otherwise be what takes the finger.
    app.Drag(middle, middle + glm::vec2(-200.0f, 120.0f));
    app.Drag(Testing::BoxOf(app.Find("ThroneInfoDialog/Frame/Panel/Snapshot")).min + glm::vec2(20.0f),
             glm::vec2(100.0f, 100.0f));
    app.RunFor(std::chrono::milliseconds(500));
    // Compared exactly and not within a tolerance: the camera should not have been touched at all,
    // so even a tiny shift is a failure.
    EXPECT_EQ(camera.Position(), before) << "the castle moved behind the dialog";

    Close("ThroneInfoDialog");
    for (int step = 0; step < 3; ++step) {
        // The counterpart of the check above, at the same point of the screen. If the wheel did
        // nothing here either, the camera's standing still behind the dialog would prove nothing.
        app.Input().ScrollWheel(1.0f, middle);
        app.RunFrames(2);
    }
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_NE(camera.Position(), before) << "with no dialog open the wheel zooms the castle";
}

INSTANTIATE_TEST_SUITE_P(Window, DialogInput, testing::Values(glm::ivec2(1280, 720)));

// The world map, and the end of a battle won with every kind of reward and of one lost, as a player who has won a
// few battles before sees them.
TEST_P(Screens, TheWorldMapAndTheBattleEndReadWellInEveryLanguage) {
    for (const std::string lang : {"en_us", "zh_cn", "vi"}) {
        StartIn(lang);
        if (HasFatalFailure()) return;
        // Fetched anew for each language, because StartIn has replaced the game that the loader
        // belongs to.
        SceneLoader& scenes = game->Project().Resolve<SceneLoader>();
        ASSERT_TRUE(app.Tap("HomeScreen/Left/Map"));
        ASSERT_TRUE(app.RunUntil([this] { return !Service<SceneLoader>().IsLoading(); }, std::chrono::seconds(10)));
        app.RunFor(std::chrono::seconds(1));
        Look("world_map", app.Find("MapScene"), Screen());

        // One more than the dialog's own tutorial count, so the account counts as past the
        // tutorial battles. It is set before the first battle, and again for each language.
        Service<GameInfo>().ShowPvePremiumReward.SetValue(BattleOverDialog::_tutorialPVETimes + 1);
        Testing::StandInForTheBattleScene(scenes);
        // The win gets the rich rewards and the defeat a single loss of ten trophies, so a
        // negative amount is looked at as well.
        const std::pair<bool, RewardList> ends[] = {{true, Testing::RichRewards()},
                                                    {false, {Testing::TrophyReward(-10)}}};
        for (const auto& [win, rewards] : ends) {
            // The rewards are handed to the handler before the battle starts, so that the answer
            // is ready when EndBattle ends it. The three seconds after that let the dialog play
            // out before it is judged.
            ASSERT_TRUE(Testing::StartBattle(app, scenes, Service<BattleDataProvider>(),
                                             std::make_shared<Testing::AnsweringOverHandler>(rewards),
                                             std::make_shared<BattleViewOption>()));
            Testing::EndBattle(Dialogs(), win);
            app.RunFor(std::chrono::seconds(3));
            // Victory and defeat use the same dialog, so only the picture's name tells them apart.
            LookAtDialog(std::string(BattleOverDialog::DialogName), win ? "battle_victory" : "battle_defeat");
        }
        // The last battle's data is dropped before the way home, and the home scene is loaded to
        // the end, so the next language does not begin in the middle of a scene change.
        Service<BattleDataProvider>().Data.reset();
        ASSERT_TRUE(scenes.LoadScene(Scenes::HOME_SCENE));
        ASSERT_TRUE(app.RunUntil([this] { return !Service<SceneLoader>().IsLoading(); }, std::chrono::seconds(10)));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Screens,
                         testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2400, 1080)),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                             // Names each run by its window, such as 1280x720, where GoogleTest
                             // would otherwise number them 0, 1 and 2. Such names may hold only
                             // letters, digits and underscores and must differ from each other,
                             // which the "x" between the two numbers respects.
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Vorn
