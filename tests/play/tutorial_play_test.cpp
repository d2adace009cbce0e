// The tutorial on a new account, played by touches alone against the sandbox: after the story the guide speaks,
// leads through building a kitchen and hurrying its build, shows how to drag a dweller into the gold mine, points
// at the quests, the finished one and its claim, builds a barracks, raises the throne, builds a workshop, crafts a
// sword and puts it on the barracks' fighter, wins the first mission and lets the player go; the next lesson
// follows by itself and collects the gold mine's produce. Quitting at any step, and at each point of the craft, and
// starting again continues at that step, in the language the player chose.
// Pictures of each kind of step are in build/shots/tutorial/.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../castle/changed_account.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "app/scene_loader.h"
#include "castle/view/resource_room_component.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_view_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "goals/view/quest_dialog.h"
#include "kit/home_scene_object_indicator.h"
#include "new_user_game.h"
#include "records/equipment_entry.h"
#include "records/tutorial_progress_data.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "support/base/test_data.h"
#include "tutorial/rules/tutorial_manager.h"
#include "tutorial/view/tutorial_bubble.h"
#include "tutorial/view/tutorial_view_controller.h"
#include "tutorial/view/tutorial_view_input_filter.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

// The new account's throne room, gold mine and weight room, and Cedric, who waits at the gate.
constexpr std::int64_t Throne = 1, GoldMine = 3, WeightRoom = 4;
constexpr std::int64_t Aldric = 1, Cedric = 3;

class TutorialPlay : public Testing::NewUserGame {
protected:
    void SetUp() override {
        if (tutorialScripts.empty()) tutorialScripts = Testing::ContentPath("settings/tutorials.json");
        std::filesystem::create_directories(Engine::ShotsFolder() / "tutorial");
        NewUserGame::SetUp();
    }

    TutorialViewController* Overlay() {
        auto* object = app.TryFind("TutorialOverlay");
        return object ? object->GetComponent<TutorialViewController>() : nullptr;
    }
    /// The bubble shows the text of the key, in the language of the game.
    bool Says(std::string_view key) {
        return PlayUntil([&] { return Saying(key); });
    }
    bool Saying(std::string_view key) {
        const auto text = Service<ILocalization>().Get(key);
        auto* overlay = Overlay();
        return overlay && overlay->NpcShown() && text && overlay->Bubble().CurrentText() == *text;
    }
    std::int64_t ServerStep(std::int64_t tutorial = 1) {
        const auto account = ServerAccount();
        if (!account) return -100;
        for (const auto& entry : account->tutorialProgressData()) {
            if (entry->tutorialId() == tutorial) return entry->tutorialStepIndex();
        }
        return -100;
    }
    /// A tap on the shade, where nothing else is.
    void TapTheShade() {
        app.TapAt(glm::vec2(app.Ui().Surface()) * glm::vec2(0.5f, 0.6f));
        app.RunFor(600ms);
    }
    /// The player quits and starts the game again, in the language given.
    void Restart(const std::string& lang) {
        Service<ILocalization>().SetLang(lang);
        ASSERT_TRUE(ServerCaughtUp());
        game.reset();
        StartGame();
        ASSERT_TRUE(PlayUntil([&] { return CastleOnScreen(); })) << "the castle never came back";
        app.RunFor(1s);
    }
    /// The arrow shows and the element is lifted over the shade: the one at the path, or the interface's element
    /// of the name.
    bool PointsAt(std::string_view path, std::string_view name = {}) {
        return PlayUntil([&] { return Pointing(path, name); });
    }
    bool Pointing(std::string_view path, std::string_view name = {}) {
        auto* overlay = Overlay();
        if (!overlay) return false;
        Engine::GameObject* target = path.empty() ? overlay->FindFocusObject(std::string(name)) : app.TryFind(path);
        auto* rect = target ? target->GetComponent<Engine::RectTransform>() : nullptr;
        return overlay->ArrowShown() && rect && rect->OverridesSorting() &&
               rect->SortingOrder() == TutorialViewController::LiftedSortingOrder;
    }
    bool Arrived(std::string_view scene) {
        return PlayUntil([&] {
            auto& scenes = Service<SceneLoader>();
            return !scenes.IsLoading() && scenes.ActiveSceneName() == scene && Overlay() != nullptr;
        });
    }
    std::int32_t Step() { return Service<TutorialManager>().GetCurrentTutorialStep().first; }
    /// The player quits at the step and starts again in another language: the step is where it was.
    void QuitAndComeBack(std::int32_t step, const std::string& lang, std::int64_t tutorial = 1) {
        ASSERT_EQ(Step(), step);
        ASSERT_EQ(ServerStep(tutorial), step);
        Restart(lang);
        ASSERT_TRUE(Service<TutorialManager>().IsUnderAnyTutorial());
        EXPECT_EQ(Step(), step) << "the tutorial did not continue at its step";
    }
    /// The player quits at a step that waits for a room's build, after its lesson, and starts again in another
    /// language. A start runs frames while the server answers, so the game's clock moves on by more on a busy
    /// machine, and the build may end on the way: the step then ends with it, as it would for the player. Otherwise
    /// the step is where it was, and the arrow is back after the words that open it, if any.
    void QuitWhileItBuildsAndComeBack(std::int32_t step, RoomType type, const std::string& lang,
                                      std::string_view words = {}) {
        ASSERT_EQ(Step(), step);
        ASSERT_EQ(ServerStep(), step);
        Restart(lang);
        const auto over = [&] { return Step() == step + 1 && !Room(type)->IsUpgrading(); };
        if (!words.empty()) {
            ASSERT_TRUE(PlayUntil([&] { return over() || (Step() == step && Saying(words)); }))
                << "the step did not continue with its words";
            if (!over()) TapTheShade();
        }
        ASSERT_TRUE(PlayUntil([&] { return over() || (Step() == step && Overlay()->ArrowShown()); }))
            << "the step did not continue at its room";
    }
    void Shot(std::string_view name) { app.SaveShot(fmt::format("tutorial/{}", name)); }
    /// A point inside the room near its left end: the camera that frames the gate and a room may leave the room's
    /// far end under the screen's buttons.
    glm::vec3 NearEndOf(std::int64_t room) {
        const float halfWidth = float(static_cast<int>(RoomOf(room).Size())) * Constants::GridElementWidth / 2.0f;
        return RoomOf(room).GetRoomCenter() - glm::vec3(halfWidth - 1.5f, 0, 0);
    }
    /// The arrow points at a new room's place, which takes the tap.
    void TapThePlaceOf(RoomType type) {
        ASSERT_TRUE(PlayUntil([&] { return Overlay()->GetRoomObject(type) && Overlay()->ArrowShown(); }))
            << "no arrow on a place";
        Engine::GameObject* place = Overlay()->GetRoomObject(type);
        auto* marker = place->GetComponent<RoomIndicatorView>();
        ASSERT_NE(marker, nullptr);
        const glm::vec2 size = marker->FrameSize();
        app.TapAt(OnScreen(place->Transform().Position() + glm::vec3(size.x / 2, size.y / 2, 0)));
        app.RunFor(800ms);
    }
    /// A support room from the open build menu, as its lesson walks it: the arrow on the tab, on the room's card
    /// (kept in the picture), on its place and, once placed, on the room and its speed-up; the player quits during
    /// the build, and the build's end ends the step.
    void BuildASupportRoom(RoomType type, std::string_view card, std::string_view shot, std::int32_t step,
                           const std::string& lang) {
        ASSERT_TRUE(PointsAt("BuildRoomDialog/Frame/Tabs/Support/SupportTab")) << "no arrow on the tab";
        ASSERT_TRUE(app.Tap("BuildRoomDialog/Frame/Tabs/Support/SupportTab"));
        app.RunFor(800ms);
        const std::string cardPath = fmt::format("BuildRoomDialog/Frame/Panel/Support/Viewport/Content/{}", card);
        ASSERT_TRUE(PointsAt(cardPath)) << "no arrow on the card " << card;
        Shot(shot);
        ASSERT_TRUE(app.Tap(cardPath));
        app.RunFor(800ms);
        TapThePlaceOf(type);
        ASSERT_NE(Room(type), nullptr) << card << " was not placed";
        ASSERT_TRUE(PlayUntil([&] { return Step() == step; }));
        ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on " << card;
        TapRoom(Room(type)->id());
        ASSERT_TRUE(PointsAt("", "RoomSpeedUp")) << "no arrow on the speed-up of " << card;
        QuitWhileItBuildsAndComeBack(step, type, lang);
        Play(std::chrono::seconds(14));
        ASSERT_TRUE(PlayUntil([&] { return Step() == step + 1; }))
            << "the build of " << card << " did not end the step";
    }
    /// The arrow points at the tile that the overlay finds in a list, which is kept in the picture and takes the tap.
    template <typename Find>
    void TapTheTileItPointsAt(Find find, std::string_view shot, std::string_view what) {
        Engine::GameObject* tile = nullptr;
        ASSERT_TRUE(PlayUntil([&] {
            tile = find();
            return tile && Overlay()->ArrowShown();
        })) << "no arrow on "
            << what;
        Shot(shot);
        app.TapAt(app.ScreenCentre(*tile));
        app.RunFor(800ms);
    }
    /// The arrow points at the interface's element of the name, which takes the tap.
    void TapWhereItPoints(const std::string& name) {
        ASSERT_TRUE(PointsAt("", name)) << "no arrow on " << name;
        ASSERT_TRUE(app.Tap(Overlay()->FindFocusObject(name)->Path())) << name;
        app.RunFor(800ms);
    }
    /// The throne a level up: the arrow on it, on its upgrade button, on its dialog's and on the speed-up, and the
    /// build's wait.
    void RaiseTheThrone() {
        ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on the throne";
        TapRoom(Throne);
        TapWhereItPoints("Upgrade");
        TapWhereItPoints("UpgradeButton");
        ASSERT_TRUE(PointsAt("", "RoomSpeedUp")) << "no arrow on the throne's speed-up";
        Play(std::chrono::seconds(130));
    }
    /// The equipment of the dweller's weapon, 0 for none.
    std::int64_t WornWeapon(std::int64_t dweller) {
        for (const auto& slot : Dweller(dweller)->slots()) {
            if (slot->type() == 1) return slot->equipment() ? slot->equipment()->equipmentId() : 0;
        }
        return -1;
    }
    /// The arrow on the gold mine, whose marker takes the tap: its gold goes into the stock and ends the step.
    void CollectTheGold(const std::string& lang) {
        auto* production = dynamic_cast<ResourceRoomComponent*>(RoomOf(GoldMine).Behaviour());
        ASSERT_NE(production, nullptr);
        ASSERT_TRUE(PlayUntil([&] {
            return Overlay()->ArrowShown() && production->Indicator() &&
                   production->Indicator()->Object().ActiveInHierarchy();
        })) << "no arrow on the gold mine's marker";
        app.RunFor(800ms);
        Shot("30_arrow_on_the_produce_" + lang);
        // Only the room the arrow points at takes a tap: the throne is not selected.
        TapRoom(Throne);
        EXPECT_EQ(Scene<RoomViewManager>().GetSelectedRoomView(), nullptr);
        EXPECT_EQ(Step(), 0);
        const std::int32_t gold = Stock(ResourceType::Gold);
        TapMarker(production->Indicator()->Object());
        EXPECT_GT(Stock(ResourceType::Gold), gold) << "the gold was not collected";
        ASSERT_TRUE(PlayUntil([&] { return Step() == 1; })) << "collecting did not end the step";
    }
    /// Presses the dweller until it is picked up, drags it to the world point and lets go.
    void DragInto(std::int64_t dweller, glm::vec3 world) {
        // A player presses a dweller where it shows, not where it walks behind a button or past the screen's edge.
        if (!app.RunUntil([&] { return app.ReachesWorld(OnScreen(DwellerView(dweller).TorsoPosWorld())); }, 30s)) {
            ADD_FAILURE() << "dweller " << dweller << " stayed off the screen or behind the interface";
            return;
        }
        glm::vec2 finger = OnScreen(DwellerView(dweller).TorsoPosWorld());
        app.Input().PressFinger(Finger, finger);
        app.RunFor(600ms);
        constexpr int Steps = 30;
        for (int step = 0; step < Steps; ++step) {
            finger += (OnScreen(world) - finger) / float(Steps - step);
            app.Input().MoveFinger(Finger, finger);
            app.RunFrames(1);
        }
        app.RunFrames(5);
        app.Input().ReleaseFinger(Finger, finger);
        app.RunFrames(2);
    }
};

TEST_F(TutorialPlay, EveryLessonByTapsAloneQuittingAtEveryStepAndContinuingThere) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_TRUE(Says("tutorial_introduction_1")) << "no welcome after the story";
    EXPECT_TRUE(Overlay()->ShadowShown());
    // The overlay's own check started the tutorial: its first action was started once, not once more by the
    // check's own start after the trigger's.
    EXPECT_EQ(Overlay()->OnHideNpcAction.size(), 1u);
    EXPECT_EQ(Service<TutorialManager>().CurrentActions.size(), 1u);
    Shot("01_speech_en_us");
    EXPECT_EQ(ServerStep(), 0);
    QuitAndComeBack(0, "zh_cn");
    ASSERT_TRUE(Says("tutorial_introduction_1"));
    Shot("01_speech_zh_cn");

    // While the guide speaks, the shade takes the taps: one on the build button goes on, and opens no menu.
    app.TapAt(app.ScreenCentre(app.Find("HomeScreen/Right/Build")));
    app.RunFor(600ms);
    ASSERT_TRUE(Says("tutorial_introduction_9"));
    EXPECT_FALSE(game->Dialogs()->HasActiveDialogs());
    QuitAndComeBack(1, "vi");
    ASSERT_TRUE(Says("tutorial_introduction_9"));
    // The guide goes on speaking while the arrow shows where.
    TapTheShade();
    ASSERT_TRUE(PointsAt("HomeScreen/Right/Build")) << "no arrow on the build button";
    Shot("02_arrow_vi");
    // A tap beside the arrow is the shade's: nothing opens.
    TapTheShade();
    EXPECT_FALSE(game->Dialogs()->HasActiveDialogs());
    ASSERT_TRUE(app.Tap("HomeScreen/Right/Build"));
    app.RunFor(800ms);

    // In the build menu, the kitchen's card; then the place for it.
    const std::string card = "BuildRoomDialog/Frame/Panel/Production/Viewport/Content/FoodProduction";
    ASSERT_TRUE(PointsAt(card)) << "no arrow on the kitchen's card";
    // A quit with the build menu up: the arrow leads to the menu again, and there to the card.
    QuitAndComeBack(2, "zh_cn");
    ASSERT_TRUE(PointsAt("HomeScreen/Right/Build")) << "the step did not lead back to the build menu";
    ASSERT_TRUE(app.Tap("HomeScreen/Right/Build"));
    app.RunFor(800ms);
    ASSERT_TRUE(PointsAt(card)) << "no arrow on the kitchen's card after the quit";
    Shot("03_arrow_in_a_dialog_zh_cn");
    ASSERT_TRUE(app.Tap(card));
    app.RunFor(800ms);
    ASSERT_TRUE(PlayUntil([&] { return Step() == 3 && Overlay()->ArrowShown(); })) << "no arrow on a place";
    // A quit between the card and its place: the places come back, and the arrow with them.
    QuitAndComeBack(3, "vi");
    ASSERT_TRUE(PlayUntil([&] {
        return Overlay()->GetRoomObject(RoomType::FoodProduction) && Overlay()->ArrowShown();
    })) << "the kitchen's place was not shown again";
    Shot("04_arrow_on_a_place_vi");
    Engine::GameObject* place = Overlay()->GetRoomObject(RoomType::FoodProduction);
    ASSERT_NE(place, nullptr);
    // Only the place the arrow points at takes a tap: a room elsewhere is not selected.
    TapRoom(GoldMine);
    EXPECT_EQ(Scene<RoomViewManager>().GetSelectedRoomView(), nullptr);
    auto* marker = place->GetComponent<RoomIndicatorView>();
    ASSERT_NE(marker, nullptr);
    const glm::vec2 size = marker->FrameSize();
    app.TapAt(OnScreen(place->Transform().Position() + glm::vec3(size.x / 2, size.y / 2, 0)));
    app.RunFor(800ms);
    ASSERT_NE(Room(RoomType::FoodProduction), nullptr) << "the kitchen was not placed";

    // The builder speaks, then the arrow leads through the build's speed-up.
    ASSERT_TRUE(Says("tutorial_introduction_5"));
    Shot("05_speech_builder_vi");
    TapTheShade();
    const auto kitchen = Room(RoomType::FoodProduction);
    ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on the kitchen";
    Shot("06_arrow_on_a_room_vi");
    TapRoom(kitchen->id());
    ASSERT_TRUE(PointsAt("", "RoomSpeedUp")) << "no arrow on the speed-up";
    Shot("07_arrow_on_the_speed_up_vi");
    QuitWhileItBuildsAndComeBack(4, RoomType::FoodProduction, "en_us", "tutorial_introduction_5");
    Play(std::chrono::seconds(14));
    ASSERT_TRUE(PlayUntil([&] { return Step() == 5; })) << "the build's end did not end the step";
    EXPECT_EQ(Room(RoomType::FoodProduction)->level(), 1);

    // The hand shows how to drag Cedric, waiting at the gate, into the gold mine.
    ASSERT_TRUE(Says("tutorial_introduction_6"));
    ASSERT_TRUE(PlayUntil([&] { return app.TryFind("TutorialOverlay/DragHand") != nullptr; })) << "no hand";
    app.RunFor(1500ms);
    Shot("08_drag_hand_en_us");
    QuitAndComeBack(5, "zh_cn");
    ASSERT_TRUE(Says("tutorial_introduction_6"));
    ASSERT_TRUE(PlayUntil([&] { return app.TryFind("TutorialOverlay/DragHand") != nullptr; }));
    app.RunFor(1500ms);
    Shot("08_drag_hand_zh_cn");
    // Into another room he does not go.
    DragInto(Cedric, NearEndOf(WeightRoom));
    EXPECT_EQ(Dweller(Cedric)->workRoomId(), 0) << "the tutorial let Cedric into the weight room";
    EXPECT_EQ(Step(), 5);
    DragInto(Cedric, NearEndOf(GoldMine));
    ASSERT_TRUE(PlayUntil([&] { return Step() == 6; })) << "carrying Cedric did not end the step";
    EXPECT_EQ(Dweller(Cedric)->workRoomId(), GoldMine);
    EXPECT_EQ(app.TryFind("TutorialOverlay/DragHand"), nullptr);

    // The quests.
    ASSERT_TRUE(Says("tutorial_introduction_17"));
    TapTheShade();
    ASSERT_TRUE(PointsAt("HomeScreen/Left/Column/Quests"));
    // Quit in the middle of the step: the game comes back to it.
    QuitAndComeBack(6, "vi");
    ASSERT_TRUE(Says("tutorial_introduction_17")) << "the step was not continued";
    TapTheShade();
    ASSERT_TRUE(PointsAt("HomeScreen/Left/Column/Quests"));
    Shot("09_arrow_vi");
    ASSERT_TRUE(app.Tap("HomeScreen/Left/Column/Quests"));
    app.RunFor(800ms);
    auto* quests = game->Dialogs()->HasDialogByName(QuestDialog::DialogName);
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->IsShown());
    EXPECT_FALSE(app.Find("HomeScreen/Left/Column/Quests").GetComponent<Engine::RectTransform>()->OverridesSorting())
        << "the clicked button was not put back";

    // The kitchen's quest is done: the arrow picks it in the list, then its claim.
    Engine::GameObject* row = nullptr;
    const auto pointsAtTheQuest = [&] {
        return PlayUntil([&] {
            row = Overlay()->GetChapterQuestCompleteItem();
            return row && Overlay()->ArrowShown() && Step() == 7;
        });
    };
    ASSERT_TRUE(pointsAtTheQuest()) << "no arrow on the finished quest";
    // A quit with the quests up: the arrow leads to them again, and there to the finished one.
    QuitAndComeBack(7, "vi");
    ASSERT_TRUE(PointsAt("HomeScreen/Left/Column/Quests")) << "the step did not lead back to the quests";
    ASSERT_TRUE(app.Tap("HomeScreen/Left/Column/Quests"));
    app.RunFor(800ms);
    ASSERT_TRUE(pointsAtTheQuest()) << "no arrow on the finished quest after the quit";
    Shot("10_arrow_in_a_list_vi");
    app.TapAt(app.ScreenCentre(*row));
    app.RunFor(800ms);
    Engine::GameObject* claim = nullptr;
    ASSERT_TRUE(PlayUntil([&] {
        claim = Overlay()->GetUiObject("Claim");
        auto* rect = claim ? claim->GetComponent<Engine::RectTransform>() : nullptr;
        return Overlay()->ArrowShown() && rect && rect->OverridesSorting();
    })) << "no arrow on the claim";
    const std::int32_t gold = Stock(ResourceType::Gold);
    ASSERT_TRUE(app.Tap(claim->Path()));
    ASSERT_TRUE(Says("tutorial_introduction_19"));
    EXPECT_GT(Stock(ResourceType::Gold), gold) << "the quest's reward was not paid";
    Shot("11_speech_over_a_dialog_vi");
    // The knight speaks on while the arrow shows how to close the quests, then where to build.
    TapTheShade();
    ASSERT_TRUE(PointsAt("QuestDialog/Frame/CloseButton")) << "no arrow on the dialog's close button";
    Shot("12_arrow_on_a_close_button_vi");
    ASSERT_TRUE(app.Tap("QuestDialog/Frame/CloseButton"));
    app.RunFor(800ms);
    ASSERT_TRUE(PointsAt("HomeScreen/Right/Build"));
    QuitAndComeBack(8, "en_us");
    // With no dialog up, the arrow on its close button gives up at once and the one on the build button follows.
    ASSERT_TRUE(Says("tutorial_introduction_19"));
    TapTheShade();
    const double spoken = app.Clock().Now();
    ASSERT_TRUE(PointsAt("HomeScreen/Right/Build")) << "the step stalled on a dialog that is not there";
    EXPECT_LT(app.Clock().Now() - spoken, 1.0) << "the player waited under the shade for a dialog that is not there";
    ASSERT_TRUE(app.Tap("HomeScreen/Right/Build"));
    app.RunFor(800ms);

    // The barracks: its tab, its card, its place, its build.
    ASSERT_NO_FATAL_FAILURE(
        BuildASupportRoom(RoomType::Barracks, "Barracks", "13_arrow_on_the_barracks_card_en_us", 9, "zh_cn"));
    const auto barracks = Room(RoomType::Barracks);

    // Aldric into the barracks.
    ASSERT_TRUE(Says("tutorial_introduction_13"));
    ASSERT_TRUE(PlayUntil([&] { return app.TryFind("TutorialOverlay/DragHand") != nullptr; }));
    QuitAndComeBack(10, "zh_cn");
    ASSERT_TRUE(Says("tutorial_introduction_13"));
    ASSERT_TRUE(PlayUntil([&] { return app.TryFind("TutorialOverlay/DragHand") != nullptr; }));
    app.RunFor(1500ms);
    Shot("14_drag_hand_into_the_barracks_zh_cn");
    DragInto(Aldric, NearEndOf(barracks->id()));
    ASSERT_TRUE(PlayUntil([&] { return Step() == 11; })) << "carrying Aldric did not end the step";
    EXPECT_EQ(Dweller(Aldric)->workRoomId(), barracks->id());

    // The throne is raised twice, so that the castle may hold a workshop.
    ASSERT_TRUE(Says("tutorial_introduction_16"));
    Shot("19_speech_throne_zh_cn");
    QuitAndComeBack(11, "vi");
    ASSERT_TRUE(Says("tutorial_introduction_16"));
    TapTheShade();
    RaiseTheThrone();
    ASSERT_TRUE(PlayUntil([&] { return Step() == 12; })) << "the throne's upgrade did not end the step";
    EXPECT_EQ(Room(RoomType::ThroneRoom)->level(), 2);
    QuitAndComeBack(12, "en_us");
    RaiseTheThrone();
    ASSERT_TRUE(PlayUntil([&] { return Step() == 13; })) << "the throne's second upgrade did not end the step";
    EXPECT_EQ(Room(RoomType::ThroneRoom)->level(), 3);

    // The workshop: the build menu, its card, its place, its build.
    ASSERT_TRUE(Says("tutorial_introduction_15"));
    QuitAndComeBack(13, "zh_cn");
    ASSERT_TRUE(Says("tutorial_introduction_15"));
    Shot("20_speech_workshop_zh_cn");
    TapTheShade();
    ASSERT_TRUE(PointsAt("HomeScreen/Right/Build"));
    ASSERT_TRUE(app.Tap("HomeScreen/Right/Build"));
    app.RunFor(800ms);
    ASSERT_NO_FATAL_FAILURE(BuildASupportRoom(RoomType::EquipmentWorkshop, "EquipmentWorkshop",
                                              "21_arrow_on_the_workshop_card_zh_cn", 14, "vi"));
    const auto workshop = Room(RoomType::EquipmentWorkshop);

    // A sword from the starting card: the workshop, its craft button, the card, its make, the craft, the finish for a
    // diamond and the claim.
    QuitAndComeBack(15, "en_us");
    ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on the workshop";
    TapRoom(workshop->id());
    TapWhereItPoints("Craft");
    ASSERT_NO_FATAL_FAILURE(TapTheTileItPointsAt([&] { return Overlay()->GetCanCraftEquipmentCardItem(); },
                                                 "22_arrow_on_a_card_en_us", "the card"));
    TapWhereItPoints("Make");
    Shot("23_arrow_on_the_craft_en_us");
    const std::int32_t iron = Stock(ResourceType::Iron);
    TapWhereItPoints("CraftButton");
    EXPECT_EQ(Stock(ResourceType::Iron), iron - 30) << "the craft was not paid";
    // While the sword is made the arrow goes straight on to the finish, past the workshop and its craft button.
    ASSERT_TRUE(PlayUntil([&] { return Step() == 16 && Pointing("", "Finish"); })) << "no arrow on the finish";
    // A quit while the sword is made: the step is taken up at the workshop and its craft button, and then the arrow
    // is on the finish at once. A start slow enough for the craft to end on the way leaves the sword to claim.
    QuitAndComeBack(16, "vi");
    ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on the workshop after the quit";
    TapRoom(workshop->id());
    // The game's clock from the tap on the craft button to the arrow in the workshop: what the player waits.
    const auto waitFromCraft = [&](const std::function<bool()>& pointing) {
        if (!PointsAt("", "Craft")) return 100.0;
        const double tapped = app.Clock().Now();
        if (!app.Tap(Overlay()->FindFocusObject("Craft")->Path())) return 100.0;
        if (!app.RunUntil(pointing, 30s)) return 100.0;
        return app.Clock().Now() - tapped;
    };
    EXPECT_LT(waitFromCraft([&] { return Pointing("", "Finish") || Pointing("", "Claim"); }), 2.0)
        << "the running craft was not taken up again at once";
    EXPECT_EQ(Stock(ResourceType::Iron), iron - 30) << "the craft was paid twice";
    Shot("28_arrow_on_the_finish_after_a_quit_vi");
    if (Pointing("", "Finish")) TapWhereItPoints("Finish");
    // A quit with the sword made and not claimed: the arrow goes on to the claim, as soon as the workshop shows it.
    ASSERT_TRUE(app.RunUntil([&] { return Pointing("", "Claim"); }, 30s)) << "no arrow on the claim";
    QuitAndComeBack(16, "en_us");
    ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on the workshop after the quit";
    TapRoom(workshop->id());
    EXPECT_LT(waitFromCraft([&] { return Pointing("", "Claim"); }), 2.0) << "the made sword was not offered at once";
    TapWhereItPoints("Claim");
    ASSERT_TRUE(PlayUntil([&] { return Step() == 17; })) << "the claim did not end the step";

    // The item's dialog and the workshop close, and the knight shows how to put the sword on Aldric.
    TapWhereItPoints("CloseButton");
    TapWhereItPoints("CloseButton");
    ASSERT_TRUE(Says("tutorial_introduction_20"));
    // After a quit the dialogs to close are gone, and the knight speaks at once.
    QuitAndComeBack(17, "zh_cn");
    const double back = app.Clock().Now();
    ASSERT_TRUE(Says("tutorial_introduction_20"));
    EXPECT_LT(app.Clock().Now() - back, 1.0) << "the player waited under the shade for dialogs that are not there";
    Shot("24_speech_put_it_on_zh_cn");
    TapTheShade();
    ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on Aldric";
    Shot("25_arrow_on_a_dweller_zh_cn");
    app.TapAt(OnScreen(DwellerView(Aldric).TorsoPosWorld()));
    app.RunFor(800ms);
    ASSERT_NO_FATAL_FAILURE(TapTheTileItPointsAt([&] { return Overlay()->GetInventoryItem(); },
                                                 "26_arrow_on_an_item_zh_cn", "the sword in Aldric's card"));
    TapWhereItPoints("Equip");
    EXPECT_EQ(WornWeapon(Aldric), 1001) << "the sword was not put on";
    TapWhereItPoints("CloseButton");
    ASSERT_TRUE(PlayUntil([&] { return Step() == 18; })) << "putting the sword on did not end the step";

    // Over the world map and the mission map into the first battle, which the squad wins.
    ASSERT_TRUE(Says("tutorial_introduction_14"));
    TapTheShade();
    ASSERT_TRUE(PointsAt("HomeScreen/Left/Map")) << "no arrow on the map's button";
    QuitAndComeBack(18, "vi");
    ASSERT_TRUE(Says("tutorial_introduction_14"));
    TapTheShade();
    ASSERT_TRUE(PointsAt("HomeScreen/Left/Map"));
    ASSERT_TRUE(app.Tap("HomeScreen/Left/Map"));
    ASSERT_TRUE(Arrived(Scenes::MAP_SCENE));
    ASSERT_TRUE(PointsAt("MapScene/Map/Missions")) << "the step stalled on the world map";
    Shot("15_arrow_on_the_world_map_vi");
    ASSERT_TRUE(app.Tap("MapScene/Map/Missions"));
    ASSERT_TRUE(Arrived(Scenes::MISSION_SCENE));
    Engine::GameObject* level = nullptr;
    ASSERT_TRUE(PlayUntil([&] {
        level = Overlay()->GetCanPlayMission();
        return level && Overlay()->ArrowShown();
    })) << "no arrow on a mission";
    EXPECT_EQ(level->Name(), "Mission1");
    Shot("16_arrow_on_a_mission_vi");
    ASSERT_TRUE(app.Tap(level->Path()));
    ASSERT_TRUE(PointsAt("VSDialog/Frame/BattleButton")) << "no arrow on the battle button";
    app.RunFor(500ms);
    Shot("17_arrow_in_the_battle_dialog_vi");
    ASSERT_TRUE(app.Tap("VSDialog/Frame/BattleButton"));
    ASSERT_TRUE(Arrived(Scenes::BATTLE_SCENE));
    ASSERT_TRUE(app.RunUntil([&] { return Step() == 19; }, 300s)) << "the won battle did not end the step";
    ASSERT_TRUE(PlayUntil([&] { return app.IsShown("BattleOverDialog/Frame/Buttons/Home"); }));
    ASSERT_TRUE(app.Tap("BattleOverDialog/Frame/Buttons/Home"));
    ASSERT_TRUE(PlayUntil([&] { return CastleOnScreen(); }));

    ASSERT_TRUE(Says("tutorial_introduction_18"));
    QuitAndComeBack(19, "en_us");
    ASSERT_TRUE(Says("tutorial_introduction_18"));
    Shot("27_speech_en_us");
    TapTheShade();

    // The gold mine has been at work all along: the next lesson follows by itself, collecting its gold.
    ASSERT_TRUE(Says("tutorial_introduction_7")) << "the collecting lesson did not follow";
    EXPECT_EQ(ServerStep(), -1);
    TapTheShade();
    ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on the gold mine";
    QuitAndComeBack(0, "vi", 2);
    ASSERT_TRUE(Says("tutorial_introduction_7"));
    TapTheShade();
    CollectTheGold("vi");
    QuitAndComeBack(1, "zh_cn", 2);
    ASSERT_TRUE(Says("tutorial_introduction_8"));
    Shot("31_speech_after_collecting_zh_cn");
    TapTheShade();
    ASSERT_TRUE(PlayUntil([&] { return !Overlay()->NpcShown() && !Overlay()->ShadowShown(); }));
    EXPECT_EQ(ServerStep(2), -1);
    EXPECT_FALSE(Service<TutorialManager>().IsUnderAnyTutorial());
    EXPECT_TRUE(app.Find("HomeScreen/Right/Build").GetComponent<Engine::Button>()->Enabled())
        << "the buttons stayed off after the tutorial";

    // Over for good: the next start shows no guide.
    Restart("en_us");
    app.RunFor(2s);
    EXPECT_FALSE(Overlay()->NpcShown());
    EXPECT_FALSE(Overlay()->ShadowShown());
}

// A scene change in the middle of a step, and an arrow's action that ends by an event rather than a tap.
TEST_F(TutorialPlay, AStepContinuesAfterTheMapAndAnArrowEndedByAnEventPutsItsButtonBack) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_TRUE(Says("tutorial_introduction_1"));
    TapTheShade();
    ASSERT_TRUE(Says("tutorial_introduction_9"));
    TapTheShade();
    ASSERT_TRUE(PointsAt("HomeScreen/Right/Build"));

    // To the world map and back in the middle of the step: the new home scene runs the step again.
    Service<SceneLoader>().LoadScene(Scenes::MAP_SCENE);
    ASSERT_TRUE(PlayUntil([&] { return !CastleOnScreen() && !Service<SceneLoader>().IsLoading(); }));
    Service<SceneLoader>().LoadScene(Scenes::HOME_SCENE);
    ASSERT_TRUE(PlayUntil([&] { return CastleOnScreen(); }));
    // The bubble was done with before the map; the arrow's action is made anew.
    ASSERT_TRUE(PointsAt("HomeScreen/Right/Build")) << "the step stalled after the scene change";

    // A room finishing its upgrade ends the arrow's action too; the button it lifted goes back under the shade.
    Service<Publisher>().Publish(RoomUpgradeCompleteEvent{Room(RoomType::ThroneRoom)});
    ASSERT_TRUE(PlayUntil([&] { return Step() == 2; }));
    EXPECT_FALSE(app.Find("HomeScreen/Right/Build").GetComponent<Engine::RectTransform>()->OverridesSorting())
        << "the button stayed lifted";
}

// Buttons that the filter turned off come back when all are allowed again, also those of a dialog that has closed
// in between and so is no longer the topmost one.
TEST_F(TutorialPlay, ButtonsTurnedOffInADialogThatClosedComeBack) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_TRUE(Says("tutorial_introduction_1"));
    auto* quests = game->Dialogs()->ShowDialog<QuestDialog>();
    ASSERT_NE(quests, nullptr);
    app.RunFor(800ms);
    auto& close = app.Find("QuestDialog/Frame/CloseButton");
    auto& filter = Overlay()->InputFilter();
    const auto names = std::make_shared<std::vector<std::string>>();
    filter.AllowUiElements(names);
    EXPECT_FALSE(close.GetComponent<Engine::Button>()->Enabled());
    EXPECT_FALSE(app.Find("HomeScreen/Right/Build").GetComponent<Engine::Button>()->Enabled());
    // The filter holds the list itself: a name added to it is allowed at the next refresh.
    names->push_back("Build");
    filter.AllowUiElements(names);
    EXPECT_TRUE(app.Find("HomeScreen/Right/Build").GetComponent<Engine::Button>()->Enabled());
    EXPECT_TRUE(filter.IsUiNameAllowed("Build"));
    EXPECT_FALSE(filter.IsUiNameAllowed("CloseButton"));

    quests->Hide();
    app.RunFor(800ms);
    ASSERT_TRUE(quests->IsHidden());
    filter.AllowAllUiElements();
    EXPECT_TRUE(close.GetComponent<Engine::Button>()->Enabled()) << "the closed dialog's button stayed dead";
    game->Dialogs()->ShowDialog<QuestDialog>();
    app.RunFor(800ms);
    EXPECT_TRUE(close.GetComponent<Engine::Button>()->Enabled());
    EXPECT_TRUE(close.GetComponent<Engine::Button>()->IsInteractable());
}

/// A new account whose squad stands in a barracks, on a script that leads from the castle over the world map and
/// the mission map into the first battle and waits for its win.
class TutorialToTheFirstMission : public TutorialPlay {
protected:
    void SetUp() override {
        sandboxContent = Testing::SandboxContentWithNewAccount("tutorial-mission", Testing::PutSquadInBarracks);
        tutorialScripts = Testing::DataPath("play/data/tutorial_to_the_first_mission.json");
        TutorialPlay::SetUp();
    }
    void TearDown() override {
        TutorialPlay::TearDown();
        std::filesystem::remove_all(sandboxContent);
    }

    /// From the guide's word in the castle to the arrow on the world map's missions.
    void ToTheWorldMap(const std::string& lang) {
        ASSERT_TRUE(Says("tutorial_introduction_14")) << "no word of the mission in the castle";
        TapTheShade();
        ASSERT_TRUE(PointsAt("HomeScreen/Left/Map")) << "no arrow on the map's button";
        Shot("20_arrow_to_the_map_" + lang);
        ASSERT_TRUE(app.Tap("HomeScreen/Left/Map"));
        ASSERT_TRUE(Arrived(Scenes::MAP_SCENE));
        ASSERT_TRUE(PointsAt("MapScene/Map/Missions")) << "the step stalled on the world map";
        EXPECT_TRUE(Overlay()->ShadowShown());
        Shot("21_arrow_on_the_world_map_" + lang);
    }
};

TEST_F(TutorialToTheFirstMission, OverTheMapsIntoTheFirstBattleAndItsWinWithARestartOnTheWay) {
    ASSERT_TRUE(SkipTheStory());
    ToTheWorldMap("en_us");
    // Quit on the world map in the middle of the step: the next start takes it up again in the castle.
    QuitAndComeBack(0, "zh_cn");
    ToTheWorldMap("zh_cn");
    ASSERT_TRUE(app.Tap("MapScene/Map/Missions"));
    ASSERT_TRUE(Arrived(Scenes::MISSION_SCENE));

    // Today's first level, then the battle button of its dialog.
    Engine::GameObject* level = nullptr;
    ASSERT_TRUE(PlayUntil([&] {
        level = Overlay()->GetCanPlayMission();
        return level && Overlay()->ArrowShown();
    })) << "no arrow on a mission";
    EXPECT_EQ(level->Name(), "Mission1");
    ASSERT_TRUE(PointsAt(level->Path()));
    Shot("22_arrow_on_a_mission_zh_cn");
    // Quit again with the battle's dialog up, and come back in Vietnamese.
    ASSERT_TRUE(app.Tap(level->Path()));
    ASSERT_TRUE(PointsAt("VSDialog/Frame/BattleButton")) << "no arrow on the battle button";
    QuitAndComeBack(0, "vi");
    ToTheWorldMap("vi");
    ASSERT_TRUE(app.Tap("MapScene/Map/Missions"));
    ASSERT_TRUE(Arrived(Scenes::MISSION_SCENE));
    ASSERT_TRUE(PlayUntil([&] {
        level = Overlay()->GetCanPlayMission();
        return level && Overlay()->ArrowShown();
    }));
    ASSERT_TRUE(app.Tap(level->Path()));
    ASSERT_TRUE(PointsAt("VSDialog/Frame/BattleButton"));
    app.RunFor(500ms);
    Shot("23_arrow_in_the_battle_dialog_vi");
    ASSERT_TRUE(app.Tap("VSDialog/Frame/BattleButton"));
    ASSERT_TRUE(Arrived(Scenes::BATTLE_SCENE));
    EXPECT_FALSE(Overlay()->ShadowShown()) << "the shade lay over the battle";
    EXPECT_EQ(Step(), 0);

    // The win ends the step; the guide has the last word back in the castle.
    ASSERT_TRUE(app.RunUntil([&] { return Step() == 1; }, 300s)) << "the won battle did not end the step";
    EXPECT_EQ(ServerStep(), 1);
    ASSERT_TRUE(PlayUntil([&] { return app.IsShown("BattleOverDialog/Frame/Buttons/Home"); }));
    ASSERT_TRUE(app.Tap("BattleOverDialog/Frame/Buttons/Home"));
    ASSERT_TRUE(PlayUntil([&] { return CastleOnScreen(); }));
    ASSERT_TRUE(Says("tutorial_introduction_18"));
    Shot("24_speech_after_the_win_vi");
    TapTheShade();
    ASSERT_TRUE(PlayUntil([&] { return !Service<TutorialManager>().IsUnderAnyTutorial(); }));
    EXPECT_EQ(ServerStep(), -1);
}

/// A script whose first step points at Cedric, at the gate, and goes on at the player's next tap.
class TutorialArrowOnADweller : public TutorialPlay {
protected:
    void SetUp() override {
        tutorialScripts = Testing::DataPath("play/data/tutorial_arrow_on_a_dweller.json");
        TutorialPlay::SetUp();
    }
};

// The arrow on a dweller dims nothing, and its step waits past its time-out for a tap, which goes on wherever it lands.
TEST_F(TutorialArrowOnADweller, TheNextTapAnywhereGoesOn) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on Cedric";
    EXPECT_FALSE(Overlay()->ShadowShown());
    app.RunFor(3s);
    EXPECT_EQ(Step(), 0) << "the arrow gave up on a dweller it had found";
    Shot("32_arrow_on_a_dweller_at_the_gate_en_us");
    app.TapAt(glm::vec2(app.Ui().Surface()) * glm::vec2(0.3f, 0.3f));
    ASSERT_TRUE(Says("tutorial_introduction_18")) << "the tap did not go on";
    EXPECT_FALSE(Overlay()->ClickCatcherShown()) << "the clear layer stayed to take the taps";
    TapTheShade();
    ASSERT_TRUE(PlayUntil([&] { return !Service<TutorialManager>().IsUnderAnyTutorial(); }));
    EXPECT_FALSE(Overlay()->ClickCatcherShown());
}

/// An account that has been through the first lesson, whose gold mine was filled while the game was away: the
/// server, with nothing new to tell of a full mine, pushes nothing.
class CollectingLesson : public TutorialPlay {
protected:
    void SetUp() override {
        sandboxContent = Testing::SandboxContentWithNewAccount("tutorial-collect", [](nlohmann::json& account) {
            account["tutorialProgressData"] = nlohmann::json::array({{{"tutorialId", 1}, {"tutorialStepIndex", -1}}});
            for (auto& room : account["roomData"]) {
                if (room["id"] == GoldMine) {
                    room["productionHolding"] = {
                        {"resourceType", 1}, {"amount", 500}, {"lastCalcTime", 0}, {"showIndicator", true}};
                }
            }
            for (auto& resource : account["resource"]) {
                if (resource["type"] == 1) resource["amount"] = 1000;
            }
        });
        TutorialPlay::SetUp();
    }
    void TearDown() override {
        TutorialPlay::TearDown();
        std::filesystem::remove_all(sandboxContent);
    }
};

// The full mine's marker, shown as the castle comes up, is what starts the lesson.
TEST_F(CollectingLesson, AMarkerShownAtTheStartBeginsTheLessonWhichCollectsAndContinuesAfterAQuit) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_TRUE(Says("tutorial_introduction_7")) << "the full mine's marker started no lesson";
    EXPECT_EQ(ServerStep(2), 0);
    Shot("30_speech_on_the_produce_en_us");
    // The guide goes on speaking while the arrow shows the mine.
    TapTheShade();
    ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on the gold mine";
    app.RunFor(800ms);
    Shot("30_arrow_on_the_produce_en_us");
    QuitAndComeBack(0, "zh_cn", 2);
    ASSERT_TRUE(Says("tutorial_introduction_7"));
    TapTheShade();
    CollectTheGold("zh_cn");
    ASSERT_TRUE(Says("tutorial_introduction_8"));
    QuitAndComeBack(1, "en_us", 2);
    ASSERT_TRUE(Says("tutorial_introduction_8"));
    Shot("31_speech_after_collecting_en_us");
    QuitAndComeBack(1, "vi", 2);
    ASSERT_TRUE(Says("tutorial_introduction_8"));
    Shot("31_speech_after_collecting_vi");
    TapTheShade();
    ASSERT_TRUE(PlayUntil([&] { return !Service<TutorialManager>().IsUnderAnyTutorial(); }));
    EXPECT_EQ(ServerStep(2), -1);
    EXPECT_FALSE(Overlay()->ShadowShown());
}

/// An account that has been through the tutorial's lessons, with Cedric still at the gate.
class TutorialDone : public TutorialPlay {
protected:
    void SetUp() override {
        sandboxContent = Testing::SandboxContentWithNewAccount("tutorial-done", [](nlohmann::json& account) {
            account["tutorialProgressData"] = nlohmann::json::array(
                {{{"tutorialId", 1}, {"tutorialStepIndex", -1}}, {{"tutorialId", 2}, {"tutorialStepIndex", -1}}});
        });
        TutorialPlay::SetUp();
    }
    void TearDown() override {
        TutorialPlay::TearDown();
        std::filesystem::remove_all(sandboxContent);
    }
};

// With no tutorial guiding, the arrow points for a while at the dweller at the gate, without a shade, and only once.
TEST_F(TutorialDone, TheArrowPointsOnceForAWhileAtTheDwellerAtTheGate) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_FALSE(Service<TutorialManager>().IsUnderAnyTutorial());
    ASSERT_FALSE(Overlay()->ArrowShown());
    // The pointer leaves the camera where it is: the player has looked to the gate.
    Overlay()->CameraTweenTo(DwellerView(Cedric).TorsoPosWorld(), 5);
    app.RunFor(1s);
    Overlay()->TryShowArrowOnOutsideUnit(Cedric);
    ASSERT_TRUE(PlayUntil([&] { return Overlay()->ArrowShown(); })) << "no arrow on the dweller at the gate";
    EXPECT_FALSE(Overlay()->ShadowShown());
    const glm::vec2 head = OnScreen(DwellerView(Cedric).HeadPosWorld());
    const glm::vec2 surface(app.Ui().Surface());
    ASSERT_TRUE(head.x > 0 && head.y > 0 && head.x < surface.x && head.y < surface.y) << "he is not on screen";
    EXPECT_LT(glm::distance(app.ScreenCentre(app.Find("TutorialOverlay/Arrow")), head), 120.0f)
        << "the arrow is not over his head";
    Shot("29_arrow_on_the_dweller_at_the_gate_en_us");
    app.RunFor(3s);
    EXPECT_TRUE(Overlay()->ArrowShown());
    app.RunFor(3s);
    EXPECT_FALSE(Overlay()->ArrowShown()) << "the arrow stayed";
    Overlay()->TryShowArrowOnOutsideUnit(Cedric);
    app.RunFor(6s);
    EXPECT_FALSE(Overlay()->ArrowShown()) << "it pointed a second time";
}

}  // namespace
}  // namespace Vorn
