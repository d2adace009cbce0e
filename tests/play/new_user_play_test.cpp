// A new player's first session, played by touches alone from an empty data folder: the story, the castle, a room
// built, staffed and collected from, the throne room raised to level 3, two mines merged, a child raised, a point
// trained, the rooms rearranged, and the game quit and started again. After each step the client's castle is the
// one the server would load, and a picture of the screen is in build/shots/new_user/.

#include <chrono>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/dweller_battle_values.h"
#include "castle/view/compile_ui_controller.h"
#include "castle/view/resource_room_component.h"
#include "dwellers/view/child_unit.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/pregnant_unit.h"
#include "dwellers/view/training_room_component.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_work_ai.h"
#include "kit/home_scene_object_indicator.h"
#include "new_user_game.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

// The new account's throne room, gold mine, weight room and living room, and its three dwellers: Aldric and Brina
// inside, Cedric waiting at the gate.
constexpr std::int64_t Throne = 1, GoldMine = 3, WeightRoom = 4, LivingRoom = 5;
constexpr std::int64_t Aldric = 1, Brina = 2, Cedric = 3;

class NewUserPlay : public Testing::NewUserGame {
protected:
    /// The dweller stands at a working place of the room, playing its work.
    bool WorksIn(std::int64_t dweller, std::int64_t room) {
        return app.RunUntil(
            [&] {
                auto* work = DwellerView(dweller).GetComponent<UnitWorkAI>();
                return work && !work->WorkAnimation().empty() &&
                       Scene<UnitViewManager>().GetRoomViewByPosition(DwellerView(dweller).Transform().Position()) ==
                           &RoomOf(room);
            },
            2min);
    }
    std::string Counter(std::string_view resource) {
        app.RunFor(2s);
        return app.LabelText(fmt::format("HomeScreen/Top/Stock/{}/Number", resource));
    }
};

TEST_F(NewUserPlay, BuildsStaffsCollectsRaisesTheThroneAndMergesTwoMines) {
    ASSERT_TRUE(SkipTheStory()) << "the story never offered its skip, or the castle never came";
    Shot("02_castle");
    ASSERT_NE(AgreesWithServer("the castle"), nullptr);

    // A farm beside the living room: the throne's next levels ask more food than the castle holds.
    const std::int32_t gold = Stock(ResourceType::Gold);
    const auto farm = Build(RoomType::FoodProduction, "Production", GridIndex(13, 1, 0));
    ASSERT_NE(farm, nullptr) << "the farm was not placed";
    Shot("03_building");
    EXPECT_EQ(farm->Level(), 0) << "the builder is at work";
    EXPECT_EQ(Stock(ResourceType::Gold), gold - 60);
    Play(12s);
    EXPECT_EQ(farm->Level(), 1);
    Shot("04_built");
    if (const auto account = AgreesWithServer("the farm")) {
        ASSERT_NE(RoomIn(*account, farm->id()), nullptr);
        EXPECT_EQ(RoomIn(*account, farm->id())->level(), 1);
    }

    // Aldric, carried into the farm, walks there and works.
    Carry(Aldric, farm->id());
    EXPECT_EQ(Dweller(Aldric)->workRoomId(), farm->id());
    ASSERT_TRUE(WorksIn(Aldric, farm->id())) << "Aldric never set to work on the farm";
    Shot("05_at_work");
    if (const auto account = AgreesWithServer("Aldric at work")) {
        EXPECT_EQ(DwellerIn(*account, Aldric)->workRoomId(), farm->id());
    }

    // The throne room's next level, while the gold mine and the farm fill.
    TapRoom(Throne);
    ASSERT_TRUE(Press("Upgrade"));
    Shot("06_throne_upgrade");
    ASSERT_TRUE(Press("UpgradeButton"));
    Play(47s);
    ASSERT_EQ(Room(Throne)->Level(), 2);

    // Fifty minutes later the gold mine and the farm are full: their markers collect into the stock, and the
    // counters rise.
    Skip(50min);
    for (const auto& [room, resource, counter] :
         {std::tuple{GoldMine, ResourceType::Gold, "Gold"}, std::tuple{farm->id(), ResourceType::Food, "Food"}}) {
        auto* production = dynamic_cast<ResourceRoomComponent*>(RoomOf(room).Behaviour());
        ASSERT_NE(production, nullptr);
        ASSERT_TRUE(app.RunUntil(
            [&] { return production->Indicator() && production->Indicator()->Object().ActiveInHierarchy(); }, 5s))
            << counter << ": no marker to collect from";
        EXPECT_TRUE(StandsOver(production->Indicator()->Object(), RoomOf(room))) << counter;
        const std::int32_t before = Stock(resource);
        const std::string shown = Counter(counter);
        TapMarker(production->Indicator()->Object());
        EXPECT_GT(Stock(resource), before) << counter;
        EXPECT_NE(Counter(counter), shown) << counter << ": the counter never rose";
        EXPECT_EQ(app.LabelText(fmt::format("HomeScreen/Top/Stock/{}/Number", counter)),
                  std::to_string(Stock(resource)));
    }
    Shot("07_collected");
    if (const auto account = AgreesWithServer("the produce collected")) {
        EXPECT_EQ(StockIn(*account, ResourceType::Gold), Stock(ResourceType::Gold));
    }

    // The throne room's third level.
    TapRoom(Throne);
    ASSERT_TRUE(Press("Upgrade"));
    ASSERT_TRUE(Press("UpgradeButton"));
    ASSERT_TRUE(Service<RoomManager>().IsRoomUpgrading(Throne)) << "the third level did not start";
    Skip(125s);
    EXPECT_EQ(Room(Throne)->Level(), 3);
    Shot("08_throne_level_3");
    if (const auto account = AgreesWithServer("the throne room at level 3")) {
        EXPECT_EQ(RoomIn(*account, Throne)->level(), 3);
    }

    // Brina goes to the gold mine, and a second mine beside it: the two merge, and she stays at work.
    ZoomOut();
    Carry(Brina, GoldMine);
    EXPECT_EQ(Dweller(Brina)->workRoomId(), GoldMine) << "Brina was not carried into the gold mine";
    ASSERT_TRUE(WorksIn(Brina, GoldMine));
    const auto second = Build(RoomType::GoldProduction, "Production", GridIndex(10, 0, 0));
    ASSERT_NE(second, nullptr) << "the second gold mine was not placed";
    Play(12s);
    std::vector<std::shared_ptr<RoomData>> mines;
    for (const auto& room : Service<RoomManager>().GetAllRooms()) {
        if (room->RoomType() == RoomType::GoldProduction) mines.push_back(room);
    }
    ASSERT_EQ(mines.size(), 1u) << "the two mines never merged";
    const auto merged = mines.front();
    EXPECT_NE(merged->link(), 0);
    EXPECT_EQ(GridIndex::FromRoomPos(*merged->gridIndex()), GridIndex(7, 0, 0));
    EXPECT_EQ(Dweller(Brina)->workRoomId(), merged->id()) << "the merged mine keeps its dweller";
    ASSERT_TRUE(WorksIn(Brina, merged->id()));
    Shot("09_merged");
    if (const auto account = AgreesWithServer("the merged mine")) {
        ASSERT_NE(RoomIn(*account, merged->id()), nullptr);
        EXPECT_EQ(RoomIn(*account, merged->id())->link(), merged->link());
        EXPECT_EQ(DwellerIn(*account, Brina)->workRoomId(), merged->id());
    }
}

TEST_F(NewUserPlay, RaisesAChildAndTrainsANewcomerFromTheGate) {
    ASSERT_TRUE(SkipTheStory()) << "the story never offered its skip, or the castle never came";

    // Aldric and Brina, carried into the living room, fall in love there.
    Carry(Aldric, LivingRoom);
    Carry(Brina, LivingRoom);
    EXPECT_EQ(Dweller(Aldric)->workRoomId(), LivingRoom);
    EXPECT_EQ(Dweller(Brina)->workRoomId(), LivingRoom);
    Play(20s);
    ASSERT_TRUE(Dweller(Brina)->IsInLove()) << "the couple never fell in love";
    Shot("10_in_love");

    // The love ends in a pregnancy; once the server has named the child, her marker opens the birth.
    Skip(60s);
    ASSERT_TRUE(Dweller(Brina)->IsPregnant());
    Skip(180s);
    auto* pregnancy = DwellerView(Brina).GetComponent<PregnantUnit>();
    ASSERT_NE(pregnancy, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return pregnancy->Indicator() != nullptr; }, 10s)) << "the child was never announced";
    app.RunFor(1s);
    TapMarker(pregnancy->Indicator()->Object());
    auto* birth = game->Dialogs()->GetDialog<UnitBirthDialog>();
    ASSERT_TRUE(birth && birth->IsShown()) << "the marker did not open the birth";
    const auto child = birth->Child();
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(Press("UnitBirthDialog/Frame/Panel/EditName"));
    for (int i = 0; i < 12; ++i) app.Type("\b");
    app.Type("Wren");
    Shot("11_birth");
    ASSERT_TRUE(Press("UnitBirthDialog/Frame/OK"));
    EXPECT_EQ(child->name(), "Wren");
    if (const auto account = AgreesWithServer("the birth")) {
        ASSERT_NE(DwellerIn(*account, child->id()), nullptr);
        EXPECT_EQ(DwellerIn(*account, child->id())->name(), "Wren");
    }

    // The child grows up once the server allows it: its marker, then the greeting.
    Skip(610s);
    auto* childhood = DwellerView(child->id()).GetComponent<ChildUnit>();
    ASSERT_NE(childhood, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return childhood->Indicator() != nullptr; }, 10s))
        << "the child was never allowed to grow up";
    app.RunFor(1s);
    TapMarker(childhood->Indicator()->Object());
    EXPECT_TRUE(child->IsGrownUp());
    EXPECT_EQ(app.LabelText("UnitGrownUpDialog/Frame/Panel/Name"), "Wren");
    Shot("12_grown_up");
    ASSERT_TRUE(Press("UnitGrownUpDialog/Frame/CloseButton"));
    if (const auto account = AgreesWithServer("the child grown up")) {
        EXPECT_FALSE(DwellerIn(*account, child->id())->isChild());
    }

    // Cedric, carried from the gate into the weight room, trains a point of strength; its marker claims it.
    const auto strength = [](const UnitData& unit) {
        return DwellerValues::GetBaseStatValue(unit, UnitStat::Strength);
    };
    const std::int32_t before = strength(*Dweller(Cedric));
    // He waits outside the gate, just past the left edge that the player's pans keep to: the camera is brought over
    // to him, as the gate's tip brings it.
    auto& camera = Scene<HomeSceneCamera>();
    const glm::vec3 view = camera.Camera().position;
    camera.TweenTo({view.x - 2.5f, view.y, view.z}, 0.3f);
    app.RunFor(500ms);
    Shot("11b_newcomer_at_the_gate");
    Carry(Cedric, WeightRoom);
    ASSERT_EQ(Dweller(Cedric)->workRoomId(), WeightRoom) << "Cedric was not carried in from the gate";
    Play(10s);
    ASSERT_EQ(Dweller(Cedric)->TrainingStat(), UnitStat::Strength) << "no training began";
    Skip(40s);
    auto* weights = dynamic_cast<TrainingRoomComponent*>(RoomOf(WeightRoom).Behaviour());
    ASSERT_NE(weights, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return weights->ReadyIndicatorOf(Cedric) != nullptr; }, 10s));
    app.RunFor(1s);
    Shot("13_trained");
    TapMarker(weights->ReadyIndicatorOf(Cedric)->Object());
    EXPECT_EQ(strength(*Dweller(Cedric)), before + 1);
    if (const auto account = AgreesWithServer("the point claimed")) {
        EXPECT_EQ(strength(*DwellerIn(*account, Cedric)), before + 1);
    }
}

TEST_F(NewUserPlay, SwapsTwoRoomsQuitsAndFindsTheCastleAsItWasOnTheNextStart) {
    ASSERT_TRUE(SkipTheStory()) << "the story never offered its skip, or the castle never came";
    Carry(Aldric, WeightRoom);
    ASSERT_TRUE(WorksIn(Aldric, WeightRoom));

    // A finger held on the weight room opens the layout editor; the weight room and the living room trade places.
    const GridIndex weightCell = GridIndex::FromRoomPos(*Room(WeightRoom)->gridIndex());
    const GridIndex livingCell = GridIndex::FromRoomPos(*Room(LivingRoom)->gridIndex());
    HoldRoom(WeightRoom);
    auto& editor = Scene<CompileUIController>();
    ASSERT_TRUE(editor.IsOpen()) << "holding a room did not open the layout editor";
    for (const std::int64_t room : {WeightRoom, LivingRoom}) {
        TapRoom(room);
        ASSERT_TRUE(app.TapObject(*editor.Object().Find("Panel/Clear"))) << "room " << room;
        app.RunFor(500ms);
    }
    Shot("14_layout_editor");
    for (const auto& [room, cell] : {std::pair{LivingRoom, weightCell}, std::pair{WeightRoom, livingCell}}) {
        Engine::GameObject* button = nullptr;
        for (const auto& placed : editor.TrayButtons()) {
            if (placed && placed->RoomId() == room) button = &placed->Object();
        }
        ASSERT_NE(button, nullptr) << "room " << room << " is not in the tray";
        ASSERT_TRUE(app.TapObject(*button));
        app.RunFor(300ms);
        ASSERT_TRUE(PlaceAt(cell));
    }
    ASSERT_TRUE(app.TapObject(*editor.Object().Find("Panel/Right/Save")));
    app.RunFor(1s);
    EXPECT_FALSE(editor.IsOpen()) << "the layout was not saved";
    EXPECT_EQ(GridIndex::FromRoomPos(*Room(WeightRoom)->gridIndex()), livingCell);
    EXPECT_EQ(GridIndex::FromRoomPos(*Room(LivingRoom)->gridIndex()), weightCell);
    ASSERT_TRUE(WorksIn(Aldric, WeightRoom)) << "Aldric went back to his room where it stands now";
    Shot("15_rearranged");

    // Brina goes to the gold mine, and the player quits at once: the back key asks, yes ends the program with no
    // wait for anything.
    Carry(Brina, GoldMine);
    ASSERT_EQ(Dweller(Brina)->workRoomId(), GoldMine);
    app.PressBack();
    app.RunFrames(30);
    Shot("16_quit_question");
    const auto castle = ClientCastle();
    ASSERT_TRUE(app.Tap("QuitConfirmDialog/Frame/Buttons/OK"));
    ASSERT_TRUE(app.Loop().Quitting()) << "yes did not end the program";
    game.reset();

    // Started again on the same data folder: no story, and the castle as it was left.
    app.Loop().Resume();
    StartGame();
    bool storySeen = false;
    ASSERT_TRUE(PlayUntil([&] {
        storySeen = storySeen || StoryController::Find(app.World()) != nullptr;
        return CastleOnScreen();
    }));
    EXPECT_FALSE(storySeen) << "the story is for the first start only";
    app.RunFor(2s);
    Shot("17_back_again");
    EXPECT_EQ(Testing::CastleDifference(castle, ClientCastle()), "") << "the castle is not as it was left";
    AgreesWithServer("the castle after the restart");
    EXPECT_EQ(GridIndex::FromRoomPos(*Room(WeightRoom)->gridIndex()), livingCell);
    EXPECT_EQ(Dweller(Aldric)->workRoomId(), WeightRoom);
    EXPECT_EQ(Dweller(Brina)->workRoomId(), GoldMine) << "what the player did last before quitting is kept";
}

}  // namespace
}  // namespace Vorn
