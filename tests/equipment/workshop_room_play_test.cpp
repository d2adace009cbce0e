// The workshop on the home scene as a player sees it: a craft counts down over the room, its item waits under a
// marker once it is done, and a tap on the room claims it into the inventory for good. The layout editor hides both.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/scene_loader.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/view/compile_ui_controller.h"
#include "castle/view/room_view_manager.h"
#include "client/home_scene.h"
#include "engine/input/input.h"
#include "engine/render/world_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/view/equipment_craft_markers.h"
#include "equipment/view/equipment_workshop_room_component.h"
#include "home_ui/screen/home_ui_controller.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "records/tutorial_action.h"
#include "support/game/home_life_game.h"
#include "tutorial/rules/base_tutorial_action.h"
#include "tutorial/rules/tutorial_manager.h"

namespace Vorn::Testing {
namespace {

// Crafts a sword in a workshop that is added to a private copy of the sandbox account, then checks
// what stands over the room and what lands in the inventory. The fixtures' constructors edit the
// account's JSON, so room, card and iron are in place before SetUp; the test bodies then let time
// pass with Play and read the room through the shared helpers. Derived fixtures change the
// starting point: a craft long run out, one halfway, a tutorial action in progress, or a castle to
// visit. File edits have to come before the game starts, and the camera has to look at the
// workshop before its marker is tapped.
constexpr std::int64_t Workshop = 7;
constexpr std::int64_t Sword = 1001;  // 30 s and 30 iron at level 1

/// The new account's castle with a workshop beside the gold mine, a sword card and iron to craft it with.
class WorkshopRoom : public HomeLifeGame {
protected:
    WorkshopRoom() {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folder. The sandbox itself is only read; all edits below go to the copy.
        sandboxContent =
            std::filesystem::temp_directory_path() / ("vorn-workshop-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left, since the copy below
        // fails on files that already exist.
        std::filesystem::remove_all(sandboxContent);
        std::filesystem::copy(ContentPath("sandbox"), sandboxContent, std::filesystem::copy_options::recursive);
        // The input stream is a temporary that closes at the end of this statement, so the same
        // file can be rewritten further down.
        auto account = nlohmann::json::parse(std::ifstream(sandboxContent / "new_account.json"));
        account["roomData"].push_back({{"id", Workshop},
                                       {"type", 69},
                                       {"level", 1},
                                       {"link", 0},
                                       {"gridIndex", {{"x", 10}, {"y", 0}, {"z", 0}}},
                                       {"upgrading", 0}});
        // One past the id just used, 8 for workshop 7. The visit fixture keeps the same relation
        // in the other castle, with 14 for 13.
        account["globalRoomId"] = Workshop + 1;
        // Only an entry that is already in the list is changed; an account without type 5 would
        // not gain one here.
        for (auto& resource : account["resource"]) {
            if (resource["type"] == 5) resource["amount"] = 500;
        }
        // The outer braces make an array with one object in it: a braced list becomes an object
        // only when each element is a pair that begins with a string. The assignment replaces
        // whatever cards the account had.
        account["equipmentCardData"] = {{{"equipmentId", Sword}, {"level", 1}, {"amount", 1}}};
        // The temporary stream flushes and closes at the semicolon, so a derived fixture's
        // constructor, which runs next, reads the complete file.
        std::ofstream(sandboxContent / "new_account.json") << account.dump();
    }
    ~WorkshopRoom() override { std::filesystem::remove_all(sandboxContent); }

    void Register(Engine::ComponentRegistry&) override {}

    /// The account crafts a sword of 30 s, begun at `start`, when the game first comes up.
    void CraftingWhenTheGameStarts(std::int64_t start) {
        // Adds to the file that the base constructor has already written, so room, card and iron
        // stay. Call it from a fixture's constructor: googletest runs that before SetUp, while a
        // call from a test body would change the file after the game has come up.
        auto account = nlohmann::json::parse(std::ifstream(sandboxContent / "new_account.json"));
        account["equipmentCraftData"] = {{{"equipmentId", Sword},
                                          {"crafting", true},
                                          {"craftStartTime", start},
                                          {"craftTotalTime", 30},
                                          {"craftLevel", 1}}};
        std::ofstream(sandboxContent / "new_account.json") << account.dump();
    }

    EquipmentWorkshopManager& Crafts() { return Scene<EquipmentWorkshopManager>(); }
    EquipmentWorkshopRoomComponet& Room() {
        // Looked up anew on each call instead of being kept, so the helpers can be used again
        // after a Reload. This works only in the own castle, where room 7 is the workshop.
        auto* view = Scene<RoomViewManager>().GetRoomView(Workshop);
        return *dynamic_cast<EquipmentWorkshopRoomComponet*>(view->Behaviour());
    }
    // Asks for activity in the hierarchy, so a marker whose parent is switched off counts as
    // hidden too.
    bool MarkerShown() { return Room().Marker()->Object().ActiveInHierarchy(); }
    bool CountdownShown() { return Room().Countdown()->Object().ActiveInHierarchy(); }
    std::string TimeShown() {
        return Room().Countdown()->Object().Find("Canvas/Track/Time")->GetComponent<Engine::Label>()->Text();
    }
    // The width of the fill shrinks as the craft runs on, so two readings can be compared without
    // knowing the full width.
    float BarWidth() {
        return Room()
            .Countdown()
            ->Object()
            .Find("Canvas/Track/Fill")
            ->GetComponent<Engine::RectTransform>()
            ->SizeDelta()
            .x;
    }
    std::int32_t Diamonds() { return Service<ResourceManager>().Stock().ResourceAmount(ResourceType::Diamond); }
    // Counts inventory entries rather than amounts, so one claim must raise the result by exactly
    // one. Entries that hold no equipment are passed over.
    std::int32_t Swords() {
        std::int32_t swords = 0;
        for (const auto& item : *Service<InventoryManager>().InventoryData) {
            const auto& entry = item->item();
            if (entry && entry->equipmentItem() && entry->equipmentItem()->equipmentId() == Sword) ++swords;
        }
        return swords;
    }

    // ASSERT macros return from the function they stand in, which is why this helper and
    // EditLayout return void. A failure here ends the helper, not the test that called it.
    void StartCraft() {
        Crafts().EquipmentCraft(*Service<EquipmentCardManager>().GetCardData(Sword));
        ASSERT_NE(Crafts().GetEquipmentCraftData(), nullptr);
    }
    void LookAtWorkshop() {
        // The camera takes 0.1 s to arrive and the run lasts 0.3 s, so it is at rest before
        // anything is projected to the screen or captured.
        Scene<HomeSceneCamera>().TweenTo({26.0f, 2.6f, -11.0f}, 0.1f);
        app.RunFor(std::chrono::milliseconds(300));
    }
    void TapMarker() {
        // The tap point is the pin's world position projected through the current camera, so the
        // marker must be in view when this is called. The two frames afterwards give the tap time
        // to take effect.
        const glm::vec3 pin = Room().Marker()->Object().Find("Pin")->Transform().Position();
        const glm::vec3 screen = Engine::FindWorldCamera(app.World())->WorldToScreen(pin, AppDriver::DefaultSurface);
        app.TapAt({screen.x, screen.y});
        app.RunFrames(2);
    }
    glm::vec2 OnScreen(glm::vec3 world) {
        return glm::vec2(Engine::FindWorldCamera(app.World())->WorldToScreen(world, AppDriver::DefaultSurface));
    }
    /// Opens the layout editor as a player does, holding a finger high on the workshop's wall, and closes it with
    /// the editor's own button.
    void EditLayout(bool editing) {
        if (editing) {
            // Measured from the room's own position, 3 to the side and 3.2 up, and projected once
            // before the press; press and release use the same point, so the finger does not drag.
            const glm::vec2 point = OnScreen(Scene<RoomViewManager>().GetRoomView(Workshop)->Transform().Position() +
                                             glm::vec3(3.0f, 3.2f, 0.0f));
            app.Input().PressFinger(Engine::Input::FirstTouchFinger, point);
            // The finger stays down for 1.5 s; the mode is checked only after the release and two
            // more frames.
            app.RunFor(std::chrono::milliseconds(1500));
            app.Input().ReleaseFinger(Engine::Input::FirstTouchFinger, point);
            app.RunFrames(2);
            ASSERT_TRUE(Scene<HomeUIController>().IsEditMode.Value());
        } else {
            ASSERT_TRUE(app.TapObject(*Scene<CompileUIController>().Object().Find("Panel/Right/Close")));
            app.RunFor(std::chrono::milliseconds(500));
            ASSERT_FALSE(Scene<HomeUIController>().IsEditMode.Value());
        }
    }
};

TEST_F(WorkshopRoom, ACraftCountsDownThenATapOnTheRoomClaimsItsItemForGood) {
    StartCraft();
    Play(std::chrono::seconds(3));
    LookAtWorkshop();
    ASSERT_TRUE(CountdownShown());
    EXPECT_FALSE(MarkerShown());
    // Early readings with about 27 of the 30 s left; after the editor closes, the text must differ
    // and the bar must be narrower, which shows that the count went on while hidden.
    const std::string early = TimeShown();
    const float earlyWidth = BarWidth();
    EXPECT_FALSE(early.empty());
    app.SaveShot("workshop_countdown");

    // The editor hides the bar, also while the seconds run on, and closing it brings the bar back.
    EditLayout(true);
    Play(std::chrono::seconds(2));
    EXPECT_FALSE(CountdownShown());
    EditLayout(false);
    EXPECT_TRUE(CountdownShown());
    EXPECT_NE(TimeShown(), early);
    EXPECT_LT(BarWidth(), earlyWidth);

    // Together with the 3 s and 2 s before, Play alone comes to 32 s, past the craft's 30 s.
    Play(std::chrono::seconds(27));
    EXPECT_FALSE(CountdownShown());
    ASSERT_TRUE(MarkerShown());
    EXPECT_TRUE(Room().Marker()->IsPulsing());
    EditLayout(true);
    EXPECT_FALSE(MarkerShown());
    EditLayout(false);
    ASSERT_TRUE(MarkerShown());
    // The editor was open since the last look, so the camera is set again before the pin is
    // projected for the tap.
    LookAtWorkshop();
    app.SaveShot("workshop_claim");

    const std::int32_t before = Swords();
    TapMarker();
    // Only two frames have passed since the tap, so the item must already be in the inventory
    // while its flight is still on screen.
    EXPECT_EQ(Swords(), before + 1);
    EXPECT_EQ(Crafts().GetEquipmentCraftData(), nullptr);
    EXPECT_FALSE(MarkerShown());
    auto* flight = game->Dialogs()->HasDialogByName(ResourcesGetDialog::DialogName);
    ASSERT_NE(flight, nullptr) << "the item flies to the inventory";
    // So soon after the tap the dialog may still be opening or already be open; either will do.
    EXPECT_TRUE(flight->IsShowing() || flight->IsShown());
    app.RunFrames(15);
    app.SaveShot("workshop_claim_flight");

    // Loading again tells a saved claim from one that lived only in memory: the sword must still
    // be there, and no craft may be left to claim a second time.
    Reload();
    EXPECT_EQ(Swords(), before + 1);
    EXPECT_EQ(Crafts().GetEquipmentCraftData(), nullptr);
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(CountdownShown());
}

TEST_F(WorkshopRoom, ACraftFinishedForDiamondsShowsTheMarkerAtOnce) {
    StartCraft();
    Play(std::chrono::seconds(2));
    // The price is not fixed by this test; it only expects fewer diamonds than before.
    const std::int32_t diamonds = Diamonds();
    Crafts().SpeedUpCraftingEquipment(Crafts().GetEquipmentCraftData());
    // About 28 s of the craft were left, so a marker after a single frame can come only from the
    // speed-up, not from the countdown running out.
    app.RunFrames(1);
    EXPECT_LT(Diamonds(), diamonds);
    EXPECT_FALSE(CountdownShown());
    EXPECT_TRUE(MarkerShown());
}

/// A sword whose craft ran out long ago, while the game was closed: the game never heard it end, so it still
/// counts as crafting, with no timer left to run.
class WorkshopRoomAfterAWhile : public WorkshopRoom {
protected:
    // Begun 3600 s before the server's start and 30 s long, the craft ended 3570 s before the game
    // comes up.
    WorkshopRoomAfterAWhile() { CraftingWhenTheGameStarts(ServerStart - 3600); }
};

TEST_F(WorkshopRoomAfterAWhile, TheRanOutCraftWaitsUnderTheMarkerThroughAnEditAndIsClaimedOnce) {
    ASSERT_NE(Crafts().GetEquipmentCraftData(), nullptr);
    // Makes sure of the awkward starting state: the record still says crafting, so the marker
    // below has to appear in spite of that flag.
    ASSERT_TRUE(Crafts().GetEquipmentCraftData()->crafting());
    app.RunFrames(2);
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(CountdownShown());
    // Closing the editor makes the room show its state again; the flag must not bring back a
    // countdown for a craft with no time left.
    EditLayout(true);
    EditLayout(false);
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(CountdownShown());

    LookAtWorkshop();
    TapMarker();
    EXPECT_EQ(Swords(), 1);
    Reload();
    EXPECT_EQ(Swords(), 1);
    EXPECT_EQ(Crafts().GetEquipmentCraftData(), nullptr);
}

/// A sword halfway through its craft when the game starts.
class WorkshopRoomMidCraft : public WorkshopRoom {
protected:
    // 15 of the 30 s have passed, so 15 s remain and the bar has to come up partly filled.
    WorkshopRoomMidCraft() { CraftingWhenTheGameStarts(ServerStart - 15); }
};

TEST_F(WorkshopRoomMidCraft, TheResumedCountdownShowsItsTimeAtOnce) {
    app.RunFrames(1);
    ASSERT_TRUE(CountdownShown());
    EXPECT_FALSE(TimeShown().empty()) << "the time left shows in the first frame, not a second late";
    EXPECT_GT(BarWidth(), 0.0f);
}

/// An action of the tutorial of one kind, which the test makes the current one.
class ArrowAction final : public BaseTutorialAction {
public:
    explicit ArrowAction(TutorialActionType type) {
        auto definition = std::make_shared<TutorialAction>();
        // The definition stores its kind as an integer, hence the cast from the enum.
        definition->set_actionType(static_cast<std::int64_t>(type));
        Setup(definition, nullptr, nullptr, true, true);
    }
    // Never reports completion, so the action does not count as done while the test still needs
    // it; the test replaces it by assigning another.
    bool IsComplete() const override { return false; }
    bool IsCanGuide() const override { return true; }
    void TryFindGuideObject() override {}

protected:
    void OnStart() override {}
    void OnStop() override {}
    void OverTimeOperation() override {}
};

/// The workshop while a tutorial's action runs: the test says which.
class WorkshopRoomInATutorial : public WorkshopRoom {
protected:
    // Lets a test write `tutorial.action = kind` like a plain field, while the assignment really
    // puts a new ArrowAction into the manager as its current one. The pointer does not own the
    // manager and is set in SetUp, so no assignment may come earlier.
    struct Arrows {
        TutorialManager* manager;
        Arrows& operator=(TutorialActionType type) {
            manager->CurrentTutorialAction = std::make_shared<ArrowAction>(type);
            return *this;
        }
    };
    struct Guide {
        Arrows action;
    };

    void SetUp() override {
        WorkshopRoom::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the manager is looked up in a game that may not be running.
        if (HasFatalFailure()) return;
        tutorial.action.manager = &Service<TutorialManager>();
    }

    Guide tutorial;
};

TEST_F(WorkshopRoomInATutorial, AnArrowAtARoomKeepsTheFinishedCraftsMarkerAwayUntilTheEditorIsNextOpenedWithoutOne) {
    // Set before the craft starts, so the arrow is already current at the moment the craft ends
    // and the marker would come up.
    tutorial.action = TutorialActionType::ShowArrowRoom;
    StartCraft();
    Play(std::chrono::seconds(31));
    // Rules out the trivial reason for a hidden marker: after 31 s the 30 s craft is over, so only
    // the arrow keeps it away.
    ASSERT_FALSE(Crafts().IsEquipmentCrafting(Sword)) << "the craft has finished";
    EXPECT_FALSE(CountdownShown()) << "the bar hid itself at its last second";
    EXPECT_FALSE(MarkerShown());

    // Neither arrow that points into a room lets the editor bring the marker out.
    LookAtWorkshop();
    for (const TutorialActionType arrow :
         {TutorialActionType::ShowArrowRoom, TutorialActionType::ShowArrowUnitInRoom}) {
        // The arrow is in place before the editor opens, so it is current both when the editor
        // hides the room's signs and when closing would show them again.
        tutorial.action = arrow;
        EditLayout(true);
        EditLayout(false);
        EXPECT_FALSE(MarkerShown()) << ToString(arrow);
    }
    // An arrow at the screen's buttons is no reason to hide it.
    tutorial.action = TutorialActionType::ShowArrowUI;
    // The marker is expected only once the editor has closed again, not merely because the arrow
    // has changed.
    EditLayout(true);
    EXPECT_FALSE(MarkerShown());
    EditLayout(false);
    ASSERT_TRUE(MarkerShown());
    EXPECT_TRUE(Room().Marker()->IsPulsing());
    LookAtWorkshop();
    TapMarker();
    EXPECT_EQ(Swords(), 1);
}

/// Maren's castle with a workshop whose sword waits to be claimed.
class WorkshopRoomOnAVisit : public WorkshopRoom {
protected:
    // Differs from the own workshop's 7, so the helpers built on Room() do not reach this one.
    static constexpr std::int64_t MarensWorkshop = 13;

    WorkshopRoomOnAVisit() {
        const auto file = sandboxContent / "social" / "players" / "npc-maren.json";
        auto maren = nlohmann::json::parse(std::ifstream(file));
        maren["roomData"].push_back({{"id", MarensWorkshop},
                                     {"type", 69},
                                     {"level", 1},
                                     {"link", 0},
                                     {"gridIndex", {{"x", 13}, {"y", 0}, {"z", 0}}},
                                     {"upgrading", 0}});
        maren["globalRoomId"] = MarensWorkshop + 1;
        // Already finished, with crafting set to false: in the player's own castle such a craft
        // would show its marker, which gives the check for a hidden one its meaning.
        maren["equipmentCraftData"] = {{{"equipmentId", Sword},
                                        {"crafting", false},
                                        {"craftStartTime", ServerStart - 3600},
                                        {"craftTotalTime", 30},
                                        {"craftLevel", 1}}};
        std::ofstream(file) << maren.dump();
    }
};

TEST_F(WorkshopRoomOnAVisit, AVisitedWorkshopShowsNeitherBarNorMarkerWhateverTheCraftsDo) {
    // The own craft begins before the visit, so it is still running when the other castle is
    // shown.
    StartCraft();
    Service<GameManager>().Visit("npc-maren");
    ASSERT_TRUE(SettleOnTheHomeScene());
    ASSERT_TRUE(Service<GameManager>().IsVisit());
    auto* view = Scene<RoomViewManager>().GetRoomView(MarensWorkshop);
    ASSERT_NE(view, nullptr);
    auto& workshop = *dynamic_cast<EquipmentWorkshopRoomComponet*>(view->Behaviour());
    // Reads both objects afresh at each call, so the same check serves before and after the own
    // craft runs out.
    const auto hidden = [&] {
        return !workshop.Marker()->Object().ActiveInHierarchy() && !workshop.Countdown()->Object().ActiveInHierarchy();
    };
    EXPECT_TRUE(hidden());
    // The own craft runs out meanwhile; nothing of it reaches the visited workshop.
    Play(std::chrono::seconds(40));
    EXPECT_TRUE(hidden());
}

}  // namespace
}  // namespace Vorn::Testing
