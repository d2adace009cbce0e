// Equal rooms built side by side become one wider room, as a player sees it: two mines placed beside the first make
// one of six cells and then one of nine, and the miner who worked in the first works on in the wide one, also after
// the game has started again.

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "castle/rules/game_manager.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/resource_room_component.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_view_manager.h"
#include "changed_account.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "kit/home_scene_camera.h"
#include "kit/home_scene_object_indicator.h"
#include "kit/room_view.h"
#include "records/room_data.h"
#include "records/unit_data.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

constexpr std::int64_t Mine = 3;
constexpr std::int64_t Cedric = 3;

/// The new account's castle with its throne room at level 5, where three gold mines may stand, and Cedric at work
/// in the one gold mine.
class MergingMines : public HomeLifeGame {
protected:
    MergingMines() {
        sandboxContent = SandboxContentWithNewAccount("merge", [](nlohmann::json& account) {
            for (auto& room : account["roomData"]) {
                if (room["type"] == static_cast<int>(RoomType::ThroneRoom)) room["level"] = 5;
            }
            for (auto& unit : account["unitData"]) {
                if (unit["id"] != Cedric) continue;
                unit["workRoomId"] = Mine;
                unit["outside"] = false;
            }
        });
    }
    ~MergingMines() override { std::filesystem::remove_all(sandboxContent); }

    void Register(Engine::ComponentRegistry&) override {}

    RoomManager& Rooms() { return Service<RoomManager>(); }
    /// The view of the room that stands on a cell of the ground floor.
    RoomView* ViewAt(std::int32_t x) {
        return Scene<RoomViewManager>().GetRoomView(Scene<GridManager>().GetGridTileRoomGuid({x, 0, 0}));
    }

    /// Starts a gold mine's placement and taps the marker at the cell, where the player sees it.
    void PlaceMineAt(GridIndex cell) {
        auto& building = Scene<BuildManager>();
        building.BuildNewRoom(RoomType::GoldProduction);
        const RoomIndicatorView* marker = nullptr;
        for (const auto& shown : building.GetBuildIndicators()) {
            if (shown->GetComponent<BuildPositionScript>()->LeftmostIndex() == cell) marker = shown.Get();
        }
        ASSERT_NE(marker, nullptr) << "no marker at " << cell.ToString();
        const glm::vec3 centre = marker->Transform().Position() +
                                 glm::vec3(marker->FrameSize().x / 2.0f, marker->FrameSize().y / 2.0f, 0.0f);
        TapWorld(centre);
        ASSERT_FALSE(building.IsBuildingNewRoom.Value()) << "the tap missed the marker";
        ASSERT_NE(ViewAt(cell.X), nullptr);
    }
    /// Places a gold mine and waits its builders out.
    void BuildMineAt(GridIndex cell) {
        PlaceMineAt(cell);
        Play(std::chrono::seconds(12));
    }
    /// Looks at a point of the world and taps it there.
    void TapWorld(glm::vec3 point) {
        auto& camera = Scene<HomeSceneCamera>();
        camera.TweenTo({point.x, point.y, -11.0f}, 0.1f);
        app.RunFor(std::chrono::milliseconds(300));
        app.TapAt(glm::vec2(camera.Camera().WorldToScreen(point, app.Ui().Surface())));
        app.RunFrames(2);
    }

    /// The gold mine that stands at column 7, as wide as `size`, with Cedric listed and at work in it.
    void ExpectOneMine(RoomSize size, std::int64_t link) {
        RoomView* view = ViewAt(7);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Size(), size);
        EXPECT_EQ(view->RoomData()->Link(), link);
        EXPECT_EQ(Rooms().GetRoomCount(RoomType::GoldProduction), link + 1);
        EXPECT_EQ(Rooms().GetRoom(RoomType::GoldProduction), view->RoomData()) << "the old mines' records are gone";
        for (std::int32_t x = 7; x < 7 + static_cast<std::int32_t>(size); ++x) {
            EXPECT_EQ(ViewAt(x), view) << "column " << x;
        }
        const auto& miners = view->GetUnitsInRoom();
        ASSERT_EQ(miners.size(), 1u);
        EXPECT_EQ(miners.front()->id(), Cedric);
        EXPECT_EQ(miners.front()->workRoomId(), view->RoomData()->RoomId());
        EXPECT_EQ(view->GetUnitWorkingSlot(*miners.front()), 0);
    }
};

TEST_F(MergingMines, TwoMinesBuiltBesideTheFirstBecomeOneOfSixThenNineCellsAndKeepTheirMiner) {
    ExpectOneMine(RoomSize::Size3, 0);
    BuildMineAt({10, 0, 0});
    ExpectOneMine(RoomSize::Size6, 1);
    EXPECT_EQ(Scene<RoomViewManager>().GetRoomView(Mine), nullptr) << "the first mine's view is gone";
    BuildMineAt({13, 0, 0});
    ExpectOneMine(RoomSize::Size9, 2);
    app.SaveShot("merged_mines");

    Reload();
    ExpectOneMine(RoomSize::Size9, 2);
}

// The rooms are the player's own while another castle is on screen: a merge that ends during a visit gives a mine that,
// back home, tells of its produce and gives it up like any other.
TEST_F(MergingMines, AMergeThatEndsDuringAVisitShowsAndGivesItsProduceBackHome) {
    PlaceMineAt({10, 0, 0});
    Service<GameManager>().Visit("npc-maren");
    ASSERT_TRUE(SettleOnTheHomeScene());
    ASSERT_TRUE(Service<GameManager>().IsVisit());
    Play(std::chrono::seconds(12));
    ASSERT_EQ(Rooms().GetRoom(Mine), nullptr) << "the mines did not merge during the visit";

    ASSERT_TRUE(app.Tap("Visit/Back"));
    ASSERT_TRUE(SettleOnTheHomeScene());
    ASSERT_TRUE(Service<GameManager>().IsNormal());
    RoomView* mine = ViewAt(7);
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->Size(), RoomSize::Size6);
    ResourceCollectableIndicator* marker = mine->GetComponent<ResourceRoomComponent>()->Indicator();
    ASSERT_NE(marker, nullptr);
    for (int second = 0; second < 60 && !marker->Object().ActiveSelf(); ++second) Play(std::chrono::seconds(1));
    ASSERT_TRUE(marker->Object().ActiveSelf()) << "the merged mine never told of its gold";
    const std::int32_t before = Service<ResourceManager>().Stock().ResourceAmount(ResourceType::Gold);
    TapWorld(marker->Transform().Position());
    EXPECT_GT(Service<ResourceManager>().Stock().ResourceAmount(ResourceType::Gold), before);
}

}  // namespace
}  // namespace Vorn::Testing
