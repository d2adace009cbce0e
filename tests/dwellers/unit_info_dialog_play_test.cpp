// The dweller card as a player meets it in the own castle: a tap on a dweller opens it with the figure moving in its
// frame and tabs for the room mates, a new name survives a restart, and a banished dweller walks out for good and
// leaves what he wore in the inventory.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/server_config_manager.h"
#include "battle/dweller_battle_values.h"
#include "castle/changed_account.h"
#include "castle/home_scene_game.h"
#include "castle/view/room_view_manager.h"
#include "client/home_scene.h"
#include "dwellers/rules/unit_card_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/unit_info_dialog.h"
#include "dwellers/view/unit_movement_ai.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_factory.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/skeleton_image.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/rules/unit_equipment_container.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "records/equipment_entry.h"
#include "records/game_data.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// Dwellers, rooms and items are known by these ids in the account; the set-up below reaches the
// first two dwellers by their position, 0 and 1.
constexpr std::int64_t Aldric = 1, Brina = 2, Cedric = 3;
constexpr std::int64_t GoldMine = 3, StrengthRoom = 4;
constexpr std::int64_t Sword = 1001, Mail = 2001;
constexpr std::string_view CardPath = "UnitInfoDialog/Frame";

/// The new account, with Aldric and Brina at work in the gold mine and Aldric in a sword and a coat of mail.
class DwellerCard : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        // The account has to be changed and its folder handed to the base class before the base
        // SetUp runs, because that is where the game starts.
        content = Testing::SandboxContentWithNewAccount("card", [](nlohmann::json& account) {
            account["unitData"][0]["workRoomId"] = GoldMine;
            account["unitData"][1]["workRoomId"] = GoldMine;
            account["unitData"][0]["slots"][0]["equipment"] = {{"equipmentId", Sword}, {"craftLevel", 1}};
            account["unitData"][0]["slots"][1]["equipment"] = {{"equipmentId", Mail}, {"craftLevel", 1}};
        });
        sandboxContent = content;
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
    }
    void TearDown() override {
        // The game ends first and its folder goes afterwards, so nothing is still using the files
        // when they are removed.
        HomeSceneGame::TearDown();
        std::filesystem::remove_all(content);
    }

    // Throws when there is no view, so a test stops with the dweller's id instead of following a
    // null pointer.
    UnitView& Dweller(std::int64_t id) {
        UnitView* view = Scene<UnitViewManager>().GetUnit(id);
        if (!view) throw std::runtime_error("no view of dweller " + std::to_string(id));
        return *view;
    }
    UnitInfoDialog& Card() {
        auto* card = game->Dialogs()->GetDialog<UnitInfoDialog>();
        if (!card) throw std::runtime_error("the card cannot be made");
        return *card;
    }
    std::string In(std::string_view path) { return std::string(CardPath) + "/" + std::string(path); }

    /// A tap on the dweller where he stands, and the card's fade.
    void TapDweller(std::int64_t id) {
        // The base class has to be named: this method hides the one that takes a view, and a plain
        // call would find only the version with an id.
        HomeSceneGame::TapDweller(Dweller(id));
        app.RunFor(std::chrono::milliseconds(500));
    }
    void Rename(std::string_view typed) {
        // A failed ASSERT in a helper leaves the helper but not the test, which then goes on to
        // its next line.
        ASSERT_TRUE(app.Tap(In("Profile/Settings")));
        ASSERT_TRUE(app.Tap(In("SetButtons/Panel/Rename")));
        // Clears the old name with more backspaces than any name here has letters; those left over
        // meet an empty field.
        for (int i = 0; i < 20; ++i) app.Type("\b");
        app.Type(typed);
        // A tap beside the field ends the edit.
        app.TapAt(app.ScreenCentre(app.Find(In("Profile/Preview"))));
        app.RunFrames(2);
    }
    void Banish() {
        ASSERT_TRUE(app.Tap(In("Profile/Settings")));
        app.SaveShot("unit_info_settings");
        ASSERT_TRUE(app.Tap(In("SetButtons/Panel/Banish")));
        app.RunFor(std::chrono::milliseconds(500));
        app.SaveShot("unit_info_banish");
        // The name is read while the question is still open, because after OK the card may have no
        // dweller to ask.
        const std::string name = Card().Unit()->Data()->name();
        EXPECT_NE(app.LabelText("ConfirmDialog/Frame/Panel/Message").find(name), std::string::npos)
            << "the question names " << name;
        ASSERT_TRUE(app.Tap("ConfirmDialog/Frame/Buttons/OK"));
        app.RunFor(std::chrono::milliseconds(500));
    }
    void Restart() {
        // Waits until the server has everything before the game is dropped, or the new game could
        // start without the last changes. Views and records fetched earlier belong to the old game
        // and must be looked up again.
        ASSERT_TRUE(ServerCaughtUp());
        game.reset();
        ASSERT_TRUE(ReachHomeScene());
    }
    // Lists the equipment in the order of the inventory and skips entries of other kinds, so
    // comparing two lists checks the order as well as the content.
    std::vector<std::int64_t> HeldEquipment() {
        std::vector<std::int64_t> ids;
        for (const auto& stored : *game->Project().Resolve<InventoryManager>().InventoryData) {
            if (stored->item() && stored->item()->equipmentItem())
                ids.push_back(stored->item()->equipmentItem()->equipmentId());
        }
        return ids;
    }
    std::vector<std::int64_t> ShownTabs() {
        std::vector<std::int64_t> shown;
        for (const auto& tab : Card().Tabs()) {
            // A hidden tab is passed over before its avatar is asked for a dweller.
            if (tab.IsShow()) shown.push_back(tab.avatar->unitData()->id());
        }
        return shown;
    }

    std::filesystem::path content;
};

TEST_F(DwellerCard, ATapOpensTheCardWithTheFigureMovingAndTheRoomMatesAsTabs) {
    TapDweller(Aldric);
    ASSERT_TRUE(Card().IsShown());
    EXPECT_EQ(Card().Unit(), &Dweller(Aldric));
    EXPECT_EQ(app.LabelText(In("Profile/Name/Text")), "Aldric");
    EXPECT_EQ(app.Find(In("Stats/Lines")).ChildCount(), 5u) << "a line for each base stat";
    EXPECT_GT(app.Find(In("Battle/Lines")).ChildCount(), 0u);
    // The expected power comes from the rule itself, so the test holds whatever values the account
    // has.
    EXPECT_EQ(app.LabelText(In("Summary/Power/Value")),
              std::to_string(DwellerValues::CalcFightingPower(*Dweller(Aldric).Data())));
    EXPECT_TRUE(app.IsShown(In("Profile/Settings"))) << "the own castle's dweller can be renamed and banished";

    // The figure is the dweller's own, moving.
    auto* figure = app.Find(In("Profile/Preview/Figure")).GetComponent<Engine::SkeletonImage>()->Figure();
    ASSERT_NE(figure, nullptr);
    // Compares the shared data by pointer: the preview uses the same skeleton that the factory
    // gives this dweller's view.
    EXPECT_EQ(figure->Skeleton().SharedData(),
              game->Project().Resolve<UnitViewFactory>().GetUnitSkeletonDataAsset(*Dweller(Aldric).Data()));
    ASSERT_NE(figure->Tracks().Current(0), nullptr);
    EXPECT_EQ(figure->Tracks().Current(0)->Name(), "idle");
    // The name of the track alone would not show movement, so its time is read twice, 300 ms
    // apart.
    const float before = figure->Tracks().Current(0)->time;
    app.RunFor(std::chrono::milliseconds(300));
    EXPECT_GT(figure->Tracks().Current(0)->time, before);

    EXPECT_EQ(ShownTabs(), (std::vector<std::int64_t>{Aldric, Brina}));
    EXPECT_TRUE(Card().Tabs()[0].activeTab->ActiveSelf()) << "the dweller shown has the lit tab";
    EXPECT_FALSE(Card().Tabs()[1].activeTab->ActiveSelf());
    app.SaveShot("unit_info_dialog");

    // The other tab shows the other dweller, with a figure of her own.
    ASSERT_TRUE(app.Tap(In("Mates/Tab1/Avatar")));
    app.RunFrames(2);
    EXPECT_EQ(Card().Unit(), &Dweller(Brina));
    EXPECT_EQ(app.LabelText(In("Profile/Name/Text")), "Brina");
    EXPECT_TRUE(Card().Tabs()[1].activeTab->ActiveSelf());
    // The figure of the dweller shown before has to be gone, or both would stand in the frame.
    EXPECT_EQ(app.Find(In("Profile/Preview/Figure")).ChildCount(), 1u) << "one figure at a time";

    // Alone in a room, Aldric's card has no tabs, and nothing of Brina's card brings her back.
    ASSERT_TRUE(app.Tap(In("CloseButton")));
    app.RunFor(std::chrono::milliseconds(500));
    // With Brina moved to the strength room each of them is alone, so the shared tabs have to
    // vanish.
    Scene<UnitViewManager>().MoveManToNewRoom(Brina, Scene<RoomViewManager>().GetRoomView(StrengthRoom)->RoomData());
    TapDweller(Aldric);
    ASSERT_TRUE(Card().IsShown());
    EXPECT_EQ(Card().Unit(), &Dweller(Aldric));
    EXPECT_TRUE(ShownTabs().empty());
    // The tabs were in use a moment ago, and an action left behind would still open Brina's card.
    for (const auto& tab : Card().Tabs()) EXPECT_FALSE(tab.clickAction) << "a hidden tab does nothing";

    // A newcomer waiting at the gate has no card yet; a child has the child's.
    ASSERT_TRUE(app.Tap(In("CloseButton")));
    app.RunFor(std::chrono::milliseconds(500));
    // He waits outside the gate, past the left edge that the player's pans keep to: the camera is brought over to
    // him, as the gate's tip brings it, and back.
    auto& camera = Scene<HomeSceneCamera>();
    const glm::vec3 view = camera.Camera().position;
    const glm::vec3 gate = Dweller(Cedric).TorsoPosWorld();
    // Keeps the depth of the old view and moves only sideways and up. The tween takes 0.3 seconds,
    // and the half second that follows lets it finish before the tap looks for him on the screen.
    camera.TweenTo({gate.x + 3.0f, gate.y + 2.0f, view.z}, 0.3f);
    app.RunFor(std::chrono::milliseconds(500));
    app.SaveShot("unit_info_newcomer_at_the_gate");
    TapDweller(Cedric);
    // The camera goes back before the next tap, since Brina stands inside the castle and not at
    // the gate.
    camera.TweenTo(view, 0.3f);
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(Card().IsShown());
    // Turns Brina into a child born this moment; the same tap must now open the other dialog and
    // leave the card closed.
    Dweller(Brina).Data()->SetIsGrownUp(false);
    Dweller(Brina).Data()->set_birthTime(game->Project().Resolve<GameTime>().Time());
    TapDweller(Brina);
    EXPECT_FALSE(Card().IsShown());
    EXPECT_TRUE(game->Dialogs()->GetDialog<BabyInfoDialog>()->IsShown());
    app.SaveShot("unit_info_child_dialog");
}

TEST_F(DwellerCard, AStarBoughtFromTheCardShowsOnItAndTheHintsExplainTheFigures) {
    TapDweller(Aldric);
    const auto& record = Dweller(Aldric).Data();
    // Each star shown adds true as 1, so the sum is the number of lit stars.
    const auto lit = [&] {
        int count = 0;
        for (int i = 0; i < 5; ++i) count += app.IsShown(In("Profile/Stars/Star" + std::to_string(i) + "/Lit"));
        return count;
    };
    // Works out the text from the record at each call, so the same lambda gives the right limit
    // both before and after the purchase.
    const auto talent = [&] {
        const auto& config = game->Project().Resolve<ServerConfigManager>();
        return UnitCardRules::TalentText(UnitCardRules::BaseStatSum(*record),
                                         config.MaxTrainingLevelByStar(static_cast<std::int32_t>(record->Stars())));
    };
    EXPECT_EQ(lit(), record->Stars());
    // The label's own text is compared, colour marks included, as TalentText writes them.
    EXPECT_EQ(app.Find(In("Summary/Talent/Value")).GetComponent<Engine::Label>()->Text(), talent());

    ASSERT_TRUE(app.Tap(In("Profile/UpgradeStar")));
    app.RunFor(std::chrono::milliseconds(500));
    ASSERT_TRUE(app.Tap("BuyUpgradeStarDialog/Frame/Upgrade"));
    app.RunFrames(2);
    EXPECT_EQ(record->Stars(), 1);
    EXPECT_EQ(lit(), 1) << "the card follows the star bought";
    EXPECT_EQ(app.Find(In("Summary/Talent/Value")).GetComponent<Engine::Label>()->Text(), talent());
    ASSERT_TRUE(app.Tap("BuyUpgradeStarDialog/Frame/CloseButton"));
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(Card().IsShown()) << "the card stays under the purchase";

    // A stat line explains the base stats, the hint button the battle values; a tap puts either away.
    ASSERT_TRUE(app.Tap(In("Stats/Lines/UnitStatSlot")));
    EXPECT_TRUE(app.IsShown(In("BaseStatHint")));
    ASSERT_TRUE(app.Tap(In("BaseStatHint")));
    EXPECT_FALSE(app.IsShown(In("BaseStatHint")));
    ASSERT_TRUE(app.Tap(In("Battle/Hint")));
    EXPECT_TRUE(app.IsShown(In("AttributeHint")));
    // The hint must explain as many stats as the card lists, one row for each battle line.
    EXPECT_EQ(app.Find(In("AttributeHint/Panel/Rows")).ChildCount(), app.Find(In("Battle/Lines")).ChildCount());
    app.RunFrames(1);
    app.SaveShot("unit_info_attribute_hint");
    const Engine::GameObject& rows = app.Find(In("AttributeHint/Panel/Rows"));
    for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
        for (std::string_view part : {"Name", "Desc"}) {
            // An empty label would mean that a stat has no name or no description to show.
            EXPECT_FALSE(rows.Child(i).Find(part)->GetComponent<Engine::Label>()->Text().empty())
                << "row " << i << " tells its stat's " << part;
        }
    }
    ASSERT_TRUE(app.Tap(In("AttributeHint")));
    EXPECT_FALSE(app.IsShown(In("AttributeHint")));
}

TEST_F(DwellerCard, AWomanTiredOfLoveShowsHowLongItLasts) {
    const auto& brina = Dweller(Brina).Data();
    brina->set_tiredOfLoveEndTime(game->Project().Resolve<GameTime>().Time() + 90);
    TapDweller(Brina);
    ASSERT_TRUE(app.IsShown(In("Profile/Preview/TiredOfLove")));
    // The tap and the fade use up part of the 90 seconds, so the expected text is built from the
    // time left now and not from 90.
    EXPECT_EQ(app.LabelText(In("Profile/Preview/TiredOfLove/Time")),
              TimeLocalization(game->Project().Resolve<ILocalization>())
                  .Get(brina->tiredOfLoveEndTime() - game->Project().Resolve<GameTime>().Time()));
    // An end equal to the present time already counts as over, and one frame is enough for the
    // card to notice.
    brina->set_tiredOfLoveEndTime(game->Project().Resolve<GameTime>().Time());
    app.RunFrames(1);
    EXPECT_FALSE(app.IsShown(In("Profile/Preview/TiredOfLove"))) << "over once the time is up";
}

TEST_F(DwellerCard, ANewNameKeepsToTheNameRuleAndSurvivesARestart) {
    TapDweller(Aldric);
    ASSERT_TRUE(Card().IsShown());
    const auto& record = Dweller(Aldric).Data();
    struct Case {
        std::string_view typed;
        std::string_view kept;
        bool refused;
    };
    // The cases build on each other. "  Bo  " loses its spaces and is kept. " X " leaves a single
    // letter, is refused and keeps the Bo from before. Typing Bo over Bo is no error, and Aldo is
    // the name that the restart must find.
    for (const Case& c :
         {Case{"  Bo  ", "Bo", false}, Case{" X ", "Bo", true}, Case{"Bo", "Bo", false}, Case{"Aldo", "Aldo", false}}) {
        Rename(c.typed);
        EXPECT_EQ(record->name(), c.kept) << c.typed;
        EXPECT_EQ(app.LabelText(In("Profile/Name/Text")), c.kept) << c.typed;
        EXPECT_EQ(app.IsShown("Toast"), c.refused) << c.typed;
        EXPECT_FALSE(app.Find(In("Profile/Name")).GetComponent<Engine::InputField>()->Enabled())
            << "the name is read-only again";
        // Gives the toast time to go, or the next case would take an old refusal for its own.
        app.RunFor(std::chrono::seconds(3));
    }
    Restart();
    // Asks the new game for the dweller, since the record held above belongs to the one that
    // ended.
    EXPECT_EQ(Dweller(Aldric).Data()->name(), "Aldo");
}

TEST_F(DwellerCard, ABanishedDwellerWalksOutForGoodAndLeavesWhatHeWore) {
    // An expectant mother stays.
    Dweller(Brina).Data()->SetIsPregnant(true);
    TapDweller(Brina);
    // The question is asked and confirmed for her as well; the refusal comes only after OK, as a
    // toast.
    Banish();
    EXPECT_TRUE(app.IsShown("Toast"));
    EXPECT_NE(game->Project().Resolve<UnitManager>().GetUnitData(Brina), nullptr);
    // Her collider stays on, so she can still be tapped, unlike a dweller who was let go.
    EXPECT_TRUE(Dweller(Brina).GetComponent<Engine::BoxCollider>()->Enabled());
    Dweller(Brina).Data()->SetIsPregnant(false);
    ASSERT_TRUE(app.Tap(In("CloseButton")));
    app.RunFor(std::chrono::milliseconds(500));

    const auto heldBefore = HeldEquipment();
    TapDweller(Aldric);
    // Keeps hold of the view, because he leaves the roster at once while his figure is still
    // walking.
    const Engine::Ref<UnitView> leaving = &Dweller(Aldric);
    Banish();
    EXPECT_FALSE(Card().IsShown());
    EXPECT_EQ(game->Project().Resolve<UnitManager>().GetUnitData(Aldric), nullptr);
    EXPECT_TRUE(Scene<RoomViewManager>().GetRoomView(GoldMine)->GetUnitsInRoom().size() == 1u) << "he left the mine";
    EXPECT_FALSE(leaving->GetComponent<Engine::BoxCollider>()->Enabled()) << "a finger no longer finds him";
    EXPECT_EQ(leaving->GetEquipmentContainer().Count(), 0);
    auto held = heldBefore;
    // The sword's slot comes before the mail's, and both go behind what was there already.
    held.insert(held.end(), {Sword, Mail});
    EXPECT_EQ(HeldEquipment(), held) << "what he wore, slot by slot";

    // A new layout on his way out does not call him back, and neither does a new scene.
    Scene<UnitViewManager>().InitUnitPosition();
    app.RunFrames(2);
    // Makes sure that the view still exists before its parts are asked for.
    ASSERT_TRUE(leaving);
    EXPECT_NE(leaving->GetComponent<UnitMovePathAI>(), nullptr) << "still on his way out";
    // Loading the scene builds the views anew from the roster, where he is no longer listed.
    app.World().LoadScene(HomeSceneName);
    app.RunFrames(3);
    EXPECT_EQ(Scene<UnitViewManager>().GetUnit(Aldric), nullptr);

    Restart();
    EXPECT_EQ(game->Project().Resolve<UnitManager>().GetUnitData(Aldric), nullptr) << "the server let him go";
    // The comparison is with the list from before the restart, so an item lost, doubled or moved
    // would show.
    EXPECT_EQ(HeldEquipment(), held) << "and kept his things, in the same order";
}

}  // namespace
}  // namespace Vorn
