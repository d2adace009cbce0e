// The room views in the home scene: their slots and paths, the work they announce, and the frames and effects laid
// over them.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/events.h"
#include "app/publisher.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/view/home_scene_indicator_manager.h"
#include "castle/view/resource_room_component.h"
#include "castle/view/room_box.h"
#include "castle/view/room_decorations.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_update_particle.h"
#include "castle/view/room_view_manager.h"
#include "castle/view/world_art.h"
#include "client/game_components.h"
#include "dwellers/rules/waypoints.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/render/world_view.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "home_scene_game.h"
#include "home_ui/screen/home_ui_controller.h"
#include "kit/home_scene_object_indicator.h"
#include "records/room_production_holding.h"
#include "records/unit_data.h"
#include "support/base/test_data.h"

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

std::shared_ptr<RoomData> Room(RoomType type, std::int32_t level, GridIndex cell, std::int64_t link = 0) {
    auto room = std::make_shared<RoomData>();
    room->set_type(static_cast<std::int64_t>(type));
    room->set_level(level);
    room->set_link(link);
    room->set_gridIndex(cell.ToRoomPos());
    return room;
}

std::shared_ptr<UnitData> Dweller(std::int64_t id, std::int32_t slot) {
    auto unit = std::make_shared<UnitData>();
    unit->set_id(id);
    unit->workRoomSlot = slot;
    return unit;
}

TEST(RoomGrid, TheGridHoldsTheFarthestRoomAndNeverShrinksBelowTheThroneLevelsSize) {
    const RoomSettings settings;
    struct Case {
        std::vector<std::shared_ptr<RoomData>> rooms;
        glm::ivec2 size;
    };
    const Case cases[] = {
        {{}, {21, 4}},
        {{Room(RoomType::GoldProduction, 1, {12, 5, 0})}, {21, 6}},
        {{Room(RoomType::GoldProduction, 1, {19, 0, 0})}, {22, 4}},
        {{Room(RoomType::GoldProduction, 1, {19, 0, 0}, 2), Room(RoomType::Stair, 1, {2, 7, 0})}, {28, 8}},
        // What no castle can hold sizes nothing: it is left out with its view.
        {{Room(RoomType::GoldProduction, 1, {2147483647, 0, 0}), Room(RoomType::GoldProduction, 1, {-5, 2, 0}),
          Room(RoomType::GoldProduction, 1, {3, 400, 0}), Room(static_cast<RoomType>(99), 1, {40, 0, 0})},
         {21, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoomViewManager::CastleGridSize({21, 4}, c.rooms, settings), c.size) << c.rooms.size() << " rooms";
    }
}

TEST(RoomModels, EveryRoomTypeHasALookAtEveryWidthAndLevel) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Testing::ContentPath("templates/rooms"))) {
        if (entry.path().extension() == ".xml") names.push_back("rooms/" + entry.path().stem().string());
    }
    const RoomSettings settings(RoomCatalogue(), names);
    for (const RoomDef& def : settings.Catalogue().Entries()) {
        for (std::int64_t link = 0; link <= def.MaxLink(); ++link) {
            for (std::int32_t level = 0; level <= 10; ++level) {
                const std::string model = settings.GetRoomModel(def.type, link, level);
                EXPECT_TRUE(std::filesystem::exists(Testing::ContentPath("templates") / (model + ".xml")))
                    << model << " for " << ToString(def.type) << " link " << link << " level " << level;
            }
        }
    }
    EXPECT_EQ(settings.GetRoomModel(RoomType::ThroneRoom, 0, 2), "rooms/throne_room_6");
    EXPECT_EQ(settings.GetRoomModel(RoomType::ThroneRoom, 0, 3), "rooms/throne_room_6_l2");
    EXPECT_EQ(settings.GetRoomModel(RoomType::ThroneRoom, 0, 7), "rooms/throne_room_6_l2");
    // A type that looks different from some level on takes the first model at or above the level below the room's.
    const RoomSettings levelled(RoomCatalogue(), {"rooms/gold_production_3_l3", "rooms/gold_production_3_l6",
                                                  "rooms/gold_production_3_lx", "rooms/gold_production_6_l9"});
    const std::pair<int, std::string> levels[] = {
        {0, "rooms/gold_production_3"},    {1, "rooms/gold_production_3"},    {2, "rooms/gold_production_3"},
        {3, "rooms/gold_production_3_l3"}, {4, "rooms/gold_production_3_l3"}, {5, "rooms/gold_production_3_l6"},
        {7, "rooms/gold_production_3_l6"}, {8, "rooms/gold_production_3_l6"}, {12, "rooms/gold_production_3_l6"}};
    for (const auto& [level, model] : levels) {
        EXPECT_EQ(levelled.GetRoomModel(RoomType::GoldProduction, 0, level), model) << "level " << level;
    }
    EXPECT_EQ(settings.GetRoomModel(static_cast<RoomType>(99), 0, 1), "");
}

TEST_F(HomeSceneGame, ASlotsWalkBeginsOnTheWalkwayStraightInFrontOfIt) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& mine = MakeRoomView(RoomType::GoldProduction, 1, {12, 2, 0});
    mine.RoomSlots[0].SlotPath = {{3, 0, 2}, {3, 0, 3}};
    mine.RoomSlots[0].UnitFaceDirection = FaceDirection::Left;
    const std::vector<glm::vec3> expected{{3, 0.2f, 1.4f}, {3, 0, 2}, {3, 0, 3}};
    EXPECT_EQ(mine.GetRoomSlotPath(0), expected);
    EXPECT_EQ(mine.RoomSlots[0].SlotPath.size(), 2u) << "the template's path is left as it is";
    // Past the last slot, the last one.
    EXPECT_EQ(mine.GetRoomSlot(99).SlotPath, mine.RoomSlots.back().SlotPath);

    const Waypoint::Path path = mine.GetPathForRoom(0);
    ASSERT_EQ(path.points.size(), 3u);
    const auto* end = dynamic_cast<const Waypoint::EndPoint*>(path.points.back().get());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->position, glm::vec3(3, 0, 3));
    EXPECT_EQ(&end->GetDirection(), &AnimationDirection::LEFT);
    EXPECT_EQ(mine.GetRoomSlotPointPosition(0), glm::vec3(3, 0, 3));

    // In the world the walk starts where the room stands; the stored paths were taken from the template.
    const glm::vec3 at = mine.Transform().Position();
    EXPECT_EQ(at, glm::vec3(24, 8, 0));
    EXPECT_EQ(mine.GetRoomSlotPathWorldPosition(0).front(), at + expected.front());
    EXPECT_EQ(mine.GetPathsForRoom().paths.size(), mine.RoomSlots.size());

    // A stair's first place is the climb to the next floor's walkway.
    RoomView& stair = MakeRoomView(RoomType::Stair, 1, {12, 3, 0}, 901);
    const std::vector<glm::vec3> climb = stair.GetRoomSlotPath(0);
    EXPECT_NEAR(climb.back().y - climb.front().y, 4.0f, 1e-5f);
    // A living room pairs each even place with the next, side by side, about a unit apart.
    for (const std::int64_t link : {0, 1, 2}) {
        RoomView& living = MakeRoomView(RoomType::LivingRoom, 1, {12, 4, 0}, 902 + link, link);
        ASSERT_EQ(living.RoomSlots.size() % 2, 0u);
        for (std::size_t i = 0; i < living.RoomSlots.size(); i += 2) {
            const glm::vec3 left = living.RoomSlots[i].SlotPath.back();
            const glm::vec3 right = living.RoomSlots[i + 1].SlotPath.back();
            EXPECT_NEAR(right.x - left.x, 1.0f, 0.25f) << "pair " << i / 2 << " of link " << link;
            EXPECT_EQ(left.z, right.z);
            EXPECT_EQ(living.RoomSlots[i].UnitFaceDirection, FaceDirection::Right);
            EXPECT_EQ(living.RoomSlots[i + 1].UnitFaceDirection, FaceDirection::Left);
        }
    }

    // A room without slots has the walkway's point alone.
    RoomView& bare = app.World().ActiveScene().CreateObject("Bare").AddComponent<RoomView>();
    EXPECT_EQ(bare.GetRoomSlotPath(0), std::vector<glm::vec3>{glm::vec3(0, 0.2f, 1.4f)});
}

TEST_F(HomeSceneGame, ABarracksOffersOneDrillPlacePerLevel) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& barracks = MakeRoomView(RoomType::Barracks, 0, {12, 2, 0});
    const int places = int(barracks.RoomSlots.size());
    ASSERT_GE(places, 3);
    for (const int level : {0, 1, 2, places, places + 4}) {
        barracks.RoomData()->set_level(level);
        EXPECT_EQ(barracks.RoomSlotsCount(), std::min(level, places)) << "level " << level;
    }
    barracks.RoomData()->set_level(0);
    EXPECT_TRUE(barracks.RoomIsFull()) << "a barracks being built takes nobody";
    // A merged room has at least the places of its parts.
    for (const RoomType type : {RoomType::LivingRoom, RoomType::GoldProduction, RoomType::StrengthTraining}) {
        const std::size_t single = MakeRoomView(type, 1, {12, 3, 0}, 901).RoomSlots.size();
        for (const std::int64_t link : {1, 2}) {
            EXPECT_GE(MakeRoomView(type, 1, {12, 4, 0}, 902 + link, link).RoomSlots.size(), single * (link + 1))
                << ToString(type) << " link " << link;
        }
    }
}

TEST_F(HomeSceneGame, OnlyRoomsWithAWorkingBehaviourSendTheirDwellersToWork) {
    ASSERT_TRUE(ReachHomeScene());
    auto& publisher = game->Project().Resolve<Publisher>();
    std::vector<std::pair<std::int64_t, std::int32_t>> onWork, offWork;
    auto on = publisher.Receive<UnitOnWorkEvent>().Subscribe(
        [&](const UnitOnWorkEvent& event) { onWork.emplace_back(event.unit->id(), event.slot); });
    auto off = publisher.Receive<UnitOffWorkEvent>().Subscribe(
        [&](const UnitOffWorkEvent& event) { offWork.emplace_back(event.unit->id(), event.slot); });

    struct Case {
        RoomType type;
        bool upgrading;
        std::vector<std::pair<std::int64_t, std::int32_t>> working;
    };
    // A dweller without a slot never hears that it works; the throne room, a room under work and a room without a
    // behaviour keep everyone idle.
    const Case cases[] = {
        {RoomType::Barracks, false, {{1, 0}}},       {RoomType::ThroneRoom, false, {}}, {RoomType::Barracks, true, {}},
        {RoomType::GoldProduction, false, {{1, 0}}}, {RoomType::Stair, false, {}},
    };
    std::int64_t id = 910;
    for (const Case& c : cases) {
        RoomView& view = MakeRoomView(c.type, 1, {12, 2, 0}, id++);
        view.RoomData()->set_upgrading(c.upgrading ? 1 : 0);
        view.GetUnitsInRoom() = {Dweller(1, 0), Dweller(2, -1)};
        onWork.clear();
        offWork.clear();
        view.TryUnitWork(true);
        EXPECT_EQ(onWork, c.working) << ToString(c.type);
        view.TryUnitWork(false);
        const std::vector<std::pair<std::int64_t, std::int32_t>> everyone{{1, 0}, {2, -1}};
        EXPECT_EQ(offWork, everyone) << ToString(c.type);
    }
}

TEST_F(HomeSceneGame, FramesCoverTheirRoomAndTheBurstFitsItsWidth) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& mine = MakeRoomView(RoomType::GoldProduction, 1, {12, 2, 0});
    auto& indicators = Scene<HomeSceneIndicatorManager>();
    RoomIndicatorView& frame = *indicators.SelectedFrame();
    indicators.ShowRoomSelected(nullptr);
    EXPECT_FALSE(frame.Object().ActiveSelf());
    indicators.ShowRoomSelected(&mine);
    EXPECT_TRUE(frame.Object().ActiveSelf());
    EXPECT_EQ(frame.FrameSize(), glm::vec2(6, 4));
    EXPECT_EQ(frame.Transform().Position(), mine.Transform().Position() + glm::vec3(0, 0, -0.02f));

    // A frame that takes taps takes them over the whole room.
    auto& collider = frame.Object().AddComponent<Engine::BoxCollider>();
    frame.SetSize(RoomSize::Size3);
    EXPECT_EQ(collider.size, glm::vec3(6, 4, 0));
    EXPECT_EQ(collider.center, glm::vec3(3, 2, 0));

    RoomUpdateParticle& burst = *indicators.UpdateParticle();
    struct Case {
        RoomType type;
        glm::vec3 offset;
        glm::vec3 ring;
    };
    const Case cases[] = {{RoomType::Stair, {1, 0.5f, 3}, {2.2f, 10, 1}},
                          {RoomType::GoldProduction, {3, 0.5f, 3}, {7.5f, 10, 1}},
                          {RoomType::ThroneRoom, {6, 0.5f, 3}, {15, 10, 1}}};
    std::int64_t id = 920;
    for (const Case& c : cases) {
        RoomView& view = MakeRoomView(c.type, 1, {12, 3, 0}, id++);
        indicators.ShowRoomUpdateParticle(&view);
        EXPECT_TRUE(burst.Object().ActiveSelf());
        EXPECT_EQ(burst.Transform().Position(), view.Transform().Position() + c.offset) << ToString(c.type);
        EXPECT_EQ(burst.ring->Transform().LocalScale(), c.ring) << ToString(c.type);
    }
    indicators.ShowRoomUpdateParticle(nullptr);
    EXPECT_FALSE(burst.Object().ActiveSelf());
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

// Every room builds in a scene of its own, with every sprite and field it names; the game's own
// check holds the rest of the templates.
TEST(CastleTemplates, EveryRoomTemplateBuildsWithTheGamesComponents) {
    Testing::AppDriver app;
    Engine::Container scene;
    scene.Bind<WorldArt>().FromFactory(
        [](Engine::Container&) { return std::make_shared<WorldArt>(Testing::ContentPath("art")); });
    scene.Bind<RoomSettings>().AtStart();
    scene.Start();
    RegisterGameComponents(app.Templates().Components());
    Engine::InjectionScope scope(scene);
    EXPECT_EQ(app.Templates().CheckAll(app.World().ActiveScene(), "rooms"), std::vector<std::string>{});
}

// The tiles that the home scene has decoded ahead of a room are read from its file; they must be the very ones that
// building the room asks for, with the box's defaults where the file writes none, or its build decodes them itself.
TEST(CastleTemplates, TheTilesReadFromARoomsFileAreTheOnesItsBuildAsksFor) {
    Testing::AppDriver app;
    Engine::Container scene;
    scene.Bind<WorldArt>().FromFactory(
        [](Engine::Container&) { return std::make_shared<WorldArt>(Testing::ContentPath("art")); });
    scene.Start();
    // A room unlike any of the game's: a floor written out, two boxes sharing a wall, and a strip a level down.
    const std::filesystem::path folder = Testing::FreshTestFolder("room-tiles");
    std::filesystem::create_directories(folder / "rooms");
    std::ofstream(folder / "rooms" / "odd.xml") << R"(<template>
  <object name="Odd">
    <component type="RoomBox" width="2" wall="wall_stair" floor="texture_chain"/>
    <object name="Inner">
      <object name="Belt"><component type="ScrollingStrip" picture="texture_floor_planks"/></object>
      <component type="RoomBox" width="1" wall="wall_stair" trim="wall_barracks"/>
    </object>
  </object>
</template>)";
    Engine::TemplateLibrary odd(folder);
    RegisterGameComponents(app.Templates().Components());
    RegisterGameComponents(odd.Components());

    std::vector<std::pair<Engine::TemplateLibrary*, std::filesystem::path>> rooms{{&odd, folder / "rooms" / "odd.xml"}};
    for (const auto& entry : std::filesystem::directory_iterator(Testing::ContentPath("templates/rooms"))) {
        if (entry.path().extension() == ".xml") rooms.emplace_back(&app.Templates(), entry.path());
    }
    Engine::InjectionScope scope(scene);
    for (const auto& [templates, file] : rooms) {
        Engine::GameObject& room = templates->Instantiate("rooms/" + file.stem().string(), app.World().ActiveScene());
        std::vector<std::string> asked;
        const auto ask = [&asked](const std::string& name) {
            if (std::find(asked.begin(), asked.end(), name) == asked.end()) asked.push_back(name);
        };
        for (const Engine::WorldDrawable* drawable : room.GetComponentsInChildren<Engine::WorldDrawable>(true)) {
            if (const auto* box = dynamic_cast<const RoomBox*>(drawable)) {
                for (const std::string* name : {&box->wall, &box->floor, &box->trim}) ask(*name);
            } else if (const auto* strip = dynamic_cast<const ScrollingStrip*>(drawable)) {
                ask(strip->picture);
            }
        }
        EXPECT_EQ(RoomTilesIn(file), asked) << file.filename();
        room.DestroyNow();
    }
    EXPECT_EQ(RoomTilesIn(folder / "rooms" / "missing.xml"), std::vector<std::string>{});
}

// Props are drawn back to front across the whole castle; were they spread over two pages, the draw calls would
// alternate between them at almost every prop.
TEST(CastleTemplates, EveryPropAndEffectOfTheRoomsSharesOnePage) {
    Testing::AppDriver app;
    WorldArt art(Testing::ContentPath("art"));
    std::set<const Engine::Texture*> pages;
    for (const auto& file : std::filesystem::directory_iterator(Testing::ContentPath("art"))) {
        const std::string name = file.path().stem().string();
        if (!name.starts_with("prop_") && !name.starts_with("fx_")) continue;
        const Engine::Sprite* sprite = art.Sprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        if (pages.insert(sprite->region.texture).second && pages.size() > 1) {
            ADD_FAILURE() << name << " went to a second page";
        }
    }
    EXPECT_EQ(pages.size(), 1u);
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

TEST_F(HomeSceneGame, AProductionRoomShowsItsProduceToCollectOnlyInTheOwnCastle) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& mine = *Scene<RoomViewManager>().GetRoomView(3);
    auto& behaviour = *mine.GetComponent<ResourceRoomComponent>();
    ResourceCollectableIndicator* marker = behaviour.Indicator();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->RoomId, 3);
    EXPECT_EQ(marker->Transform().Position(), mine.Transform().Position() + glm::vec3(3, 3, -0.01f))
        << "over the middle of the mine, high on its back wall";
    EXPECT_FALSE(marker->Object().ActiveSelf()) << "nothing was produced yet";

    std::vector<ResourceType> produced;
    auto subscription = game->Project().Resolve<Publisher>().Receive<ResourceProductionEvent>().Subscribe(
        [&](const ResourceProductionEvent& event) { produced.push_back(event.resourceType); });
    // An hour later the server finds gold in the mine and says so with the next message.
    serverAhead += 3600;
    ASSERT_TRUE(PlayUntil([&] { return marker->Object().ActiveSelf(); })) << "the marker never showed";
    EXPECT_EQ(produced, std::vector<ResourceType>{ResourceType::Gold});
    app.RunFrames(1);
    // Once shown, as large as the bubble in the picture of the castle: about a quarter of the mine's width and half
    // its height, below its ceiling.
    const auto [low, high] = marker->Object().Find("Canvas")->GetComponent<Engine::RectTransform>()->WorldCorners();
    EXPECT_NEAR((high.x - low.x) / (float(static_cast<int>(mine.Size())) * Constants::GridElementWidth), 0.26f, 0.04f);
    EXPECT_NEAR((high.y - low.y) / Constants::GridElementHeight, 0.48f, 0.06f);
    EXPECT_LE(high.y, mine.Transform().Position().y + Constants::GridElementHeight);
    app.SaveShot("home_room_produce");
    // A tap on the marker collects the gold.
    ResourceStock& stock = game->Project().Resolve<ResourceManager>().Stock();
    const std::int32_t before = stock.ResourceAmount(ResourceType::Gold);
    TapWorld(marker->Transform().Position());
    EXPECT_GT(stock.ResourceAmount(ResourceType::Gold), before) << "the tap collected nothing";

    // The layout editor hides the marker, and what is produced meanwhile stays hidden and unannounced.
    auto& screen = Scene<HomeUIController>();
    screen.InEditMode();
    EXPECT_FALSE(marker->Object().ActiveSelf());
    const auto& record = *mine.RoomData();
    const std::int64_t reckoned = record.productionHolding()->lastCalcTime();
    // The collection reaches the server before its clock jumps, or it would count the hour as collected too.
    ASSERT_TRUE(ServerCaughtUp());
    serverAhead += 3600;
    ASSERT_TRUE(PlayUntil([&] { return record.productionHolding()->lastCalcTime() > reckoned; }))
        << "the server told of no more gold";
    EXPECT_FALSE(marker->Object().ActiveSelf());
    EXPECT_EQ(produced.size(), 1u);
    // Closing the editor shows it again, as its holding asks, and tells of the gold that is waiting.
    screen.ExitEditMode();
    EXPECT_TRUE(marker->Object().ActiveSelf());
    EXPECT_EQ(produced, (std::vector<ResourceType>{ResourceType::Gold, ResourceType::Gold}));

    // A visited castle shows no marker and announces nothing.
    game->Project().Resolve<GameManager>().SetViewMode(CastleViewMode::Visit);
    RoomView& visited = MakeRoomView(RoomType::GoldProduction, 1, {12, 2, 0});
    app.RunFrames(2);
    EXPECT_EQ(visited.GetComponent<ResourceRoomComponent>()->Indicator(), nullptr);
    game->Project().Resolve<GameManager>().SetViewMode(CastleViewMode::Normal);
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

TEST_F(HomeSceneGame, DwellersTakeTheLowestFreePlaceAndLeaveItAgain) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& mine = MakeRoomView(RoomType::GoldProduction, 1, {12, 2, 0}, 3);
    app.RunFrames(1);
    ASSERT_EQ(mine.RoomSlotsCount(), 2);
    auto& publisher = game->Project().Resolve<Publisher>();
    std::vector<std::string> heard;
    auto population = publisher.Receive<PopulationNumberChangedEvent>().Subscribe(
        [&](const PopulationNumberChangedEvent&) { heard.push_back("population"); });
    auto entered = publisher.Receive<UnitEnterRoomEvent>().Subscribe([&](const UnitEnterRoomEvent& event) {
        heard.push_back(fmt::format("enter {} at {}", event.unit->id(), event.roomSlot));
    });
    auto left = publisher.Receive<UnitLeaveRoomEvent>().Subscribe(
        [&](const UnitLeaveRoomEvent& event) { heard.push_back(fmt::format("leave {}", event.unit->id())); });

    const auto newcomer = Dweller(501, -1);
    newcomer->set_outside(true);
    const auto second = Dweller(502, -1);
    const auto third = Dweller(503, -1);
    mine.UnitEnterRoom(newcomer);
    mine.UnitEnterRoom(second);
    mine.UnitEnterRoom(third);
    EXPECT_FALSE(newcomer->outside());
    EXPECT_EQ(newcomer->workRoomId(), 3);
    EXPECT_EQ(newcomer->workRoomSlot, 0);
    EXPECT_EQ(second->workRoomSlot, 1);
    EXPECT_EQ(third->workRoomSlot, -1) << "a full room still takes the dweller, without a place";
    // Entering again keeps one entry; its own place counts as held, so it finds none free.
    mine.UnitEnterRoom(second);
    EXPECT_EQ(mine.GetUnitsInRoom().size(), 3u);
    EXPECT_EQ(second->workRoomSlot, -1);

    mine.UnitLeaveRoom(newcomer);
    EXPECT_EQ(newcomer->workRoomId(), 0);
    EXPECT_EQ(newcomer->workRoomSlot, -1);
    EXPECT_FALSE(mine.UnitInRoom(*newcomer));
    mine.UnitEnterRoom(third);
    EXPECT_EQ(third->workRoomSlot, 0) << "the place let go is the lowest free one";
    EXPECT_EQ(heard, (std::vector<std::string>{"population", "enter 501 at 0", "enter 502 at 1", "enter 503 at -1",
                                               "enter 502 at -1", "leave 501", "enter 503 at 0"}));
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

// What a room draws besides its shell that pokes through a side wall, the floor or the ceiling, in the room's own
// units. Turning things (gears, the wheel) are round, so the square they take unturned bounds what they show.
std::vector<std::string> OutsideTheBox(RoomView& view) {
    const float width = float(view.GetComponent<RoomBox>()->width) * Constants::GridElementWidth;
    const glm::vec3 room = view.Transform().Position();
    std::vector<std::string> outside;
    std::vector<Engine::Quad> quads;
    for (auto* drawable : view.Object().GetComponentsInChildren<Engine::WorldDrawable>()) {
        if (dynamic_cast<RoomBox*>(drawable) || !drawable->Object().ActiveInHierarchy()) continue;
        quads.clear();
        drawable->AppendQuads(quads);
        for (const Engine::Quad& quad : quads) {
            const glm::vec2 scale{glm::length(glm::vec3(quad.world[0])), glm::length(glm::vec3(quad.world[1]))};
            const glm::vec2 at = glm::vec2(quad.world[3]) - glm::vec2(room);
            const glm::vec2 low = at - quad.pivot * quad.size * scale;
            const glm::vec2 high = low + quad.size * scale;
            if (low.x < RoomBox::SideInset - 1e-3f || high.x > width - RoomBox::SideInset + 1e-3f ||
                low.y < RoomBox::FloorTop - 1e-3f || high.y > Constants::GridElementHeight + 1e-3f) {
                outside.push_back(fmt::format("{} x {:.2f} to {:.2f}, y {:.2f} to {:.2f}", drawable->Object().Name(),
                                              low.x, high.x, low.y, high.y));
            }
        }
    }
    return outside;
}

TEST_F(HomeSceneGame, EveryRoomKeepsWhatItHoldsInsideItsWallsAtEveryWidthWhileItsMachinesRun) {
    ASSERT_TRUE(ReachHomeScene());
    std::vector<std::pair<std::string, RoomView*>> rooms;
    std::int64_t id = 900;
    for (const RoomDef& def : Scene<RoomSettings>().Catalogue().Entries()) {
        for (std::int32_t link = 0; link <= def.MaxLink(); ++link) {
            for (const std::int32_t level : {1, 2}) {
                const auto row = static_cast<std::int32_t>(rooms.size());
                rooms.emplace_back(fmt::format("{} link {} level {}", ToString(def.type), link, level),
                                   &MakeRoomView(def.type, level, {0, 20 + row, 0}, id++, link));
            }
        }
    }
    // Long enough for the gold mine's cart to roll out, be emptied and come back.
    std::set<std::string> seen;
    for (int frame = 0; frame < 20 * 60; frame += 5) {
        app.RunFrames(5);
        for (const auto& [name, view] : rooms) {
            for (const std::string& poking : OutsideTheBox(*view)) {
                if (seen.insert(name + ": " + poking.substr(0, poking.find(' '))).second) {
                    ADD_FAILURE() << name << ": " << poking;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

// How high a grown dweller's head stands above its feet, the castle's first dweller's.
float HeadHeight(const UnitViewManager& dwellers) {
    const auto& views = dwellers.GetAllUnitViews();
    const UnitView* dweller = views.empty() ? nullptr : dwellers.GetUnit(views.front().first);
    if (!dweller) {
        ADD_FAILURE() << "the castle has no dweller";
        return 0.0f;
    }
    return dweller->HeadPosWorld().y - dweller->Transform().Position().y;
}

// Dwellers pass from room to room along the walkway, through both rooms' side walls: no piece of a side wall may stand
// where a grown dweller walks, head and all, or the wall cuts through the figure as it goes by.
TEST_F(HomeSceneGame, TheSideWallsLeaveADoorwayAsHighAsADwellerWhereTheWalkwayPasses) {
    ASSERT_TRUE(ReachHomeScene());
    const float head = HeadHeight(Scene<UnitViewManager>());
    RoomView& room = MakeRoomView(RoomType::GoldProduction, 1, {0, 20, 0});
    const glm::vec3 origin = room.Transform().Position();
    std::vector<Engine::Quad> quads;
    room.GetComponent<RoomBox>()->AppendQuads(quads);
    int sideWalls = 0;
    for (const Engine::Quad& quad : quads) {
        glm::vec3 low{1e9f}, high{-1e9f};
        for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
            const glm::vec3 at = glm::vec3(quad.world * glm::vec4((corner - quad.pivot) * quad.size, 0, 1)) - origin;
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        if (high.x - low.x > 1e-4f || high.z - low.z < 1e-4f) continue;  // not a side wall
        ++sideWalls;
        const bool acrossTheWalkway = low.z < 1.6f && high.z > 1.3f;
        EXPECT_FALSE(acrossTheWalkway && low.y < RoomBox::FloorTop + head * 1.08f)
            << "a side wall at x " << low.x << " from depth " << low.z << " to " << high.z << " and height " << low.y
            << " to " << high.y << " stands in the way of a dweller " << head << " tall";
    }
    EXPECT_GE(sideWalls, 2);
}

// In the picture of the castle a dweller fits in the living room's bed and the king's throne stands as tall as the
// dweller beside it: the furniture is drawn at the dwellers' scale, not as toys at their feet.
TEST_F(HomeSceneGame, TheBedAndTheThroneStandAtADwellersScale) {
    ASSERT_TRUE(ReachHomeScene());
    const float head = HeadHeight(Scene<UnitViewManager>());
    const auto drawn = [&](RoomType type, const std::string& sprite) {
        RoomView& room = MakeRoomView(type, 1, {0, 20, 0});
        for (const RoomProp* prop : room.Object().GetComponentsInChildren<RoomProp>()) {
            if (prop->sprite != sprite) continue;
            std::vector<Engine::Quad> quads;
            prop->AppendQuads(quads);
            return quads.empty() ? glm::vec2(0.0f) : quads.front().size;
        }
        ADD_FAILURE() << "no " << sprite << " in the " << ToString(type);
        return glm::vec2(0.0f);
    };
    // The bed's frame runs over 52 of its picture's 64 units.
    EXPECT_GE(drawn(RoomType::LivingRoom, "prop_bed").x * 52.0f / 64.0f, head);
    EXPECT_GE(drawn(RoomType::ThroneRoom, "prop_throne").y, head);
}

}  // namespace
}  // namespace Vorn
