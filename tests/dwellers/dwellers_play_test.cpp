// The dwellers of a new account as a player meets them: two wander the castle without work, a newcomer waits at the
// gate, a dweller dropped on a room walks there through the door and up the stairs, and a full room swaps.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/events.h"
#include "app/publisher.h"
#include "castle/home_scene_game.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/room_view.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_movement_ai.h"
#include "dwellers/view/unit_movement_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_factory.h"
#include "dwellers/view/unit_view_manager.h"
#include "dwellers/view/unit_work_ai.h"
#include "engine/animation/skeleton_animation.h"
#include "home_ui/input/home_scene_camera.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

constexpr std::int64_t Aldric = 1, Brina = 2, Cedric = 3;
constexpr std::int64_t ThroneRoom = 1, StairRoom = 2, GoldMine = 3, StrengthRoom = 4;

class DwellersPlay : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        DwellerRandom().seed(7);
        ASSERT_TRUE(ReachHomeScene());
    }
    UnitViewManager& Dwellers() { return Scene<UnitViewManager>(); }
    UnitView& Dweller(std::int64_t id) {
        UnitView* view = Dwellers().GetUnit(id);
        EXPECT_NE(view, nullptr) << "dweller " << id;
        return *view;
    }
    RoomView& Room(std::int64_t id) { return *Scene<RoomViewManager>().GetRoomView(id); }
    void Drop(std::int64_t dweller, std::int64_t room) { Dwellers().MoveManToNewRoom(dweller, Room(room).RoomData()); }
    /// Plays until the dweller stands at its working place; false after two minutes of walking.
    bool WalkToWork(std::int64_t id) {
        return app.RunUntil(
            [&] {
                auto* work = Dweller(id).GetComponent<UnitWorkAI>();
                return work && !work->WorkAnimation().empty();
            },
            std::chrono::minutes(2));
    }
    glm::vec3 WorkingPlace(std::int64_t id) {
        const RoomView& room = Room(Dweller(id).Data()->workRoomId());
        return room.Transform().Position() +
               room.GetPathForRoom(Dweller(id).Data()->workRoomSlot).points.back()->position;
    }
    std::string Playing(std::int64_t id) { return Dweller(id).Skeleton()->Tracks().Current(0)->Name(); }
    void LookAt(glm::vec3 at) {
        Scene<HomeSceneCamera>().TweenTo({at.x, at.y + 1.0f, -12.0f}, 0.1f);
        app.RunFor(std::chrono::milliseconds(300));
    }
};

/// A castle of the new account's content with something added to it.
class DwellersOfAccount : public DwellersPlay {
protected:
    void SetUp() override {
        content =
            std::filesystem::temp_directory_path() / ("vorn-account-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(content);
        std::filesystem::copy(Testing::ContentPath("sandbox"), content, std::filesystem::copy_options::recursive);
        auto account = nlohmann::json::parse(std::ifstream(content / "new_account.json"));
        Tweak(account);
        std::ofstream(content / "new_account.json") << account.dump();
        sandboxContent = content;
        DwellersPlay::SetUp();
    }
    void TearDown() override {
        DwellersPlay::TearDown();
        std::filesystem::remove_all(content);
    }
    virtual void Tweak(nlohmann::json& account) = 0;
    std::filesystem::path content;
};

/// A barracks with Aldric at drill in it.
class DwellersAtWork : public DwellersOfAccount {
protected:
    void Tweak(nlohmann::json& account) override {
        account["roomData"].push_back({{"id", Barracks},
                                       {"type", 12},
                                       {"level", 1},
                                       {"link", 0},
                                       {"gridIndex", {{"x", 13}, {"y", 1}, {"z", 0}}},
                                       {"upgrading", 0}});
        account["globalRoomId"] = Barracks + 1;
        account["unitData"][0]["workRoomId"] = Barracks;
    }
    static constexpr std::int64_t Barracks = 6;
};

/// Brina is still a girl.
class DwellersGrowingUp : public DwellersOfAccount {
protected:
    void Tweak(nlohmann::json& account) override {
        account["unitData"][1]["isChild"] = true;
        account["unitData"][1]["skin"] = {"body", "def1", "hair_4", "clothes_1"};
    }
};

TEST_F(DwellersPlay, JoblessDwellersWanderTheRoomsAndANewcomerWaitsAtTheGate) {
    const glm::vec3 aldricAt = Dweller(Aldric).Transform().Position();
    app.RunFor(std::chrono::seconds(30));
    for (const std::int64_t id : {Aldric, Brina}) {
        EXPECT_NE(Dweller(id).GetComponent<UnitMovementAI>(), nullptr) << id << " is never left without a motion";
    }
    EXPECT_NE(Dweller(Aldric).Transform().Position(), aldricAt) << "a jobless dweller keeps walking";

    ASSERT_EQ(Dwellers().GetOutsideUnits().size(), 1u);
    UnitView& newcomer = Dweller(Cedric);
    EXPECT_TRUE(newcomer.Object().ActiveSelf());
    EXPECT_EQ(newcomer.Transform().Position(), UnitViewManager::OutsideUnitIdleStartPoint) << "the head of the queue";
    EXPECT_NE(newcomer.GetComponent<UnitOutsideAI>(), nullptr);
}

TEST_F(DwellersPlay, ADroppedDwellerWalksThroughTheDoorAndUpTheStairsToItsRoom) {
    Drop(Aldric, StrengthRoom);
    EXPECT_EQ(Dweller(Aldric).Data()->workRoomId(), StrengthRoom);
    const RoomView& stair = Room(StairRoom);
    const float stairLeft = stair.Transform().Position().x, stairRight = stairLeft + 2.0f;
    bool climbed = false, shot = false;
    const bool arrived = app.RunUntil(
        [&] {
            const glm::vec3 at = Dweller(Aldric).Transform().Position();
            const bool onStair = at.x >= stairLeft - 0.1f && at.x <= stairRight + 0.1f && at.y > 1.0f && at.y < 3.5f;
            if (onStair && !shot) {
                shot = true;
                LookAt(at);
                app.SaveShot("dweller_walk");
            }
            climbed = climbed || onStair;
            return Dweller(Aldric).GetComponent<UnitMovePathAI>() == nullptr && at.y > 4.0f;
        },
        std::chrono::minutes(2));
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(climbed) << "the way to the upper floor goes up the stair";
    app.RunFor(std::chrono::seconds(10));
    EXPECT_EQ(Scene<UnitViewManager>().GetRoomViewByPosition(Dweller(Aldric).Transform().Position()),
              &Room(StrengthRoom));
}

TEST_F(DwellersAtWork, DwellersWorkAtTheirSlotsAndDrillInTheBarracks) {
    ASSERT_TRUE(WalkToWork(Aldric));
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(Dweller(Aldric).Transform().Position(), WorkingPlace(Aldric));
    EXPECT_TRUE(Dweller(Aldric).GetComponent<UnitWorkAI>()->IsDrilling());
    std::set<std::string> seen;
    app.RunUntil(
        [&] {
            seen.insert(Playing(Aldric));
            return seen.size() >= 2;
        },
        std::chrono::seconds(30));
    EXPECT_TRUE(seen.count("idle")) << "the drill rests between rounds";
    EXPECT_TRUE(seen.count("idle_for_all")) << "unarmed, the drill is standing guard";
    LookAt(Room(Barracks).GetRoomCenter());
    app.SaveShot("dwellers_working");

    // A level-up cheer that the dweller is called away from ends with the work it interrupted.
    Dweller(Aldric).GetComponent<UnitWorkAI>()->InsertionAnimation("lv_up_completed");
    Dweller(Aldric).GetComponent<UnitMovementManager>()->Move(UnitMoveStrategyType::INACTIVE, false);
    app.RunFor(std::chrono::seconds(10));
    EXPECT_EQ(Dweller(Aldric).GetComponent<UnitWorkAI>(), nullptr);
    EXPECT_NE(Dweller(Aldric).GetComponent<UnitIdlerAI>(), nullptr);
    EXPECT_NE(Playing(Aldric), "idle_for_all") << "no drill goes on after the work was taken away";
}

TEST_F(DwellersPlay, ANewcomerComesInByTheGateAndSwapsIntoAFullRoom) {
    // As a second living room would: room for one more.
    game->Project().Resolve<RoomManager>().MaxUnitCount.SetValue(3);
    Drop(Aldric, GoldMine);
    Drop(Brina, GoldMine);
    ASSERT_TRUE(Room(GoldMine).RoomIsFull());
    Drop(Cedric, GoldMine);
    EXPECT_EQ(Dweller(Cedric).Data()->workRoomId(), GoldMine);
    EXPECT_FALSE(Dweller(Cedric).Data()->outside());
    EXPECT_EQ(Dweller(Brina).Data()->workRoomId(), 0) << "the last of the full room makes way";
    EXPECT_EQ(Dweller(Aldric).Data()->workRoomId(), GoldMine);
    EXPECT_TRUE(Dwellers().GetOutsideUnits().empty());

    bool byTheGate = false;
    const bool inside = app.RunUntil(
        [&] {
            const glm::vec3 at = Dweller(Cedric).Transform().Position();
            byTheGate = byTheGate || at.z > 4.0f;
            return Dwellers().GetRoomViewByPosition(at) == &Room(GoldMine) &&
                   Dweller(Cedric).GetComponent<UnitMovePathAI>() == nullptr;
        },
        std::chrono::minutes(2));
    ASSERT_TRUE(inside);
    EXPECT_TRUE(byTheGate) << "a newcomer walks in through the castle's door, from the front";
    EXPECT_NE(Dweller(Brina).GetComponent<UnitMovementAI>(), nullptr) << "the one pushed out wanders";
}

TEST_F(DwellersPlay, ABanishedDwellerWalksOutForGoodWhateverHappensOnTheWay) {
    auto& roster = game->Project().Resolve<UnitManager>();
    const auto population = roster.GetUnitCount();
    const Engine::Ref<UnitView> leaving = &Dweller(Aldric);
    leaving->GetComponent<UnitMovementManager>()->Move(UnitMoveStrategyType::DEPORTATION, false);
    EXPECT_EQ(roster.GetUnitData(Aldric), nullptr) << "off the roster as he sets off";
    EXPECT_EQ(roster.GetUnitCount(), population - 1);
    EXPECT_EQ(Dwellers().GetUnit(Aldric), nullptr);

    // A new layout places everyone again: the one leaving is not called back.
    Dwellers().InitUnitPosition();
    app.RunFrames(2);
    ASSERT_TRUE(leaving);
    EXPECT_NE(leaving->GetComponent<UnitMovePathAI>(), nullptr) << "still on his way out";
    EXPECT_TRUE(app.RunUntil([&] { return !leaving; }, std::chrono::minutes(2))) << "gone once out of the gate";
    EXPECT_EQ(app.Find("HomeScene/Dwellers").ChildCount(), Dwellers().GetAllUnitViews().size());
}

TEST_F(DwellersPlay, AVisitedCastleIgnoresWhatHappensInTheOwnOne) {
    auto& view = game->Project().Resolve<GameManager>();
    auto& bus = game->Project().Resolve<Publisher>();
    auto newcomer = std::make_shared<UnitData>();
    newcomer->set_id(77);
    newcomer->set_type(static_cast<std::int64_t>(UnitType::female));
    newcomer->set_outside(true);
    view.SetViewMode(CastleViewMode::Visit);
    bus.Publish(NewUnitOutsideCastleEvent{newcomer});
    bus.Publish(RoomUpgradeCompleteEvent{Room(ThroneRoom).RoomData()});
    EXPECT_EQ(Dwellers().GetUnit(77), nullptr);
    view.SetViewMode(CastleViewMode::Normal);
    bus.Publish(NewUnitOutsideCastleEvent{newcomer});
    ASSERT_NE(Dwellers().GetUnit(77), nullptr);
    EXPECT_EQ(Dwellers().GetOutsideUnits().size(), 2u) << "the bought dweller joins the queue at the gate";
}

TEST_F(DwellersAtWork, AnUpgradeSendsTheDrillOffWorkAndItsEndBackToIt) {
    ASSERT_TRUE(WalkToWork(Aldric));
    RoomView& barracks = Room(Barracks);
    barracks.RoomData()->set_upgrading(1);
    barracks.TryUnitWork(false);
    EXPECT_EQ(Dweller(Aldric).GetComponent<UnitWorkAI>(), nullptr);
    EXPECT_NE(Dweller(Aldric).GetComponent<UnitIdlerAI>(), nullptr) << "off work, the dweller idles in its room";
    barracks.RoomData()->set_upgrading(0);
    barracks.TryUnitWork(true);
    ASSERT_TRUE(WalkToWork(Aldric));
    EXPECT_EQ(Dweller(Aldric).Data()->workRoomId(), Barracks);
}

TEST_F(DwellersPlay, ABabyIsBornBesideItsMotherAndToddlesOff) {
    auto& roster = game->Project().Resolve<UnitManager>();
    auto baby = std::make_shared<UnitData>();
    baby->set_id(50);
    baby->set_type(static_cast<std::int64_t>(UnitType::male));
    baby->set_isChild(true);
    baby->mutable_skin() = {"body", "def1", "hair_2", "clothes_2"};
    UnitView& mother = Dweller(Brina);
    roster.UnitGiveBirth(*mother.Data(), baby, 100);
    Dwellers().UnitGiveBirth(mother, baby);
    UnitView& child = Dweller(50);
    EXPECT_LT(glm::distance(child.Transform().Position(), mother.Transform().Position()), 0.01f);
    EXPECT_EQ(&child.Skeleton()->Skeleton().Data(),
              game->Project().Resolve<UnitViewFactory>().Skeleton("skeletons/child").get());
    app.RunFor(std::chrono::seconds(5));
    EXPECT_NE(child.GetComponent<UnitMovementAI>(), nullptr) << "the newborn wanders";
}

TEST_F(DwellersGrowingUp, AChildGrowsIntoTheAdultBodyWithoutMissingAStep) {
    UnitView& girl = Dweller(Brina);
    auto& factory = game->Project().Resolve<UnitViewFactory>();
    EXPECT_EQ(&girl.Skeleton()->Skeleton().Data(), factory.Skeleton("skeletons/child").get());
    app.RunFor(std::chrono::seconds(3));
    const std::string before = Playing(Brina);
    girl.Data()->SetIsGrownUp(true);
    game->Project().Resolve<Publisher>().Publish(UnitGrownUpEvent{girl.Data()});
    EXPECT_EQ(&girl.Skeleton()->Skeleton().Data(), factory.Skeleton("skeletons/female").get());
    EXPECT_EQ(Playing(Brina), before) << "the adult goes on with what the child was doing";
    EXPECT_EQ(girl.Skeleton()->Skeleton().CurrentSkin().Name(), "current") << "dressed as a woman";
    EXPECT_FALSE(girl.Data()->ReadyToGrowUp);
    for (const bool left : {true, false}) {
        girl.FlipSkeletonAnimation = left;
        app.RunFrames(1);
        EXPECT_EQ(girl.Skeleton()->Skeleton().flipX, left) << "the new body still turns";
    }
}

TEST_F(DwellersPlay, RefusedDropsSayWhyAndChangeNothing) {
    Drop(Aldric, StairRoom);
    EXPECT_EQ(Dweller(Aldric).Data()->workRoomId(), 0);
    // A room that has no slot to give is full with nobody in it to swap out.
    Room(ThroneRoom).RoomSlots.clear();
    Drop(Brina, ThroneRoom);
    EXPECT_EQ(Dweller(Brina).Data()->workRoomId(), 0);
    EXPECT_TRUE(Room(ThroneRoom).GetUnitsInRoom().empty());
    app.RunFrames(1);
    EXPECT_TRUE(app.IsShown("Toast")) << "each refusal shows a toast";
}

}  // namespace
}  // namespace Vorn
