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

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/publisher.h"
#include "castle/changed_account.h"
#include "castle/home_scene_game.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/home_scene_indicator_manager.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_movement_ai.h"
#include "dwellers/view/unit_movement_manager.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_factory.h"
#include "dwellers/view/unit_view_manager.h"
#include "dwellers/view/unit_work_ai.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/input/input.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/transform.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "records/game_resource.h"
#include "records/room_data.h"
#include "records/unit_bubble.h"
#include "records/unit_data.h"
#include "support/base/log_capture.h"

namespace Vorn {
namespace {

// These ids must match those in the new account's content. Aldric, Brina and Cedric are also the
// entries 0, 1 and 2 of its unitData, which the Tweak overrides below reach by index. A workRoomId
// of 0 means that a dweller has no room, so no room here may have that id.
constexpr std::int64_t Aldric = 1, Brina = 2, Cedric = 3;
constexpr std::int64_t ThroneRoom = 1, StairRoom = 2, GoldMine = 3, StrengthRoom = 4;

// Base of the tests here: it brings the game to the home scene and gives short ways to its
// dwellers and rooms. Commands such as Drop take effect at once in the data, while walking and
// animation need time played through app. Tests therefore check the roster right after a command
// and positions after a run.
class DwellersPlay : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        // With a fixed seed the dwellers' random choices repeat from run to run. It is set before
        // the home scene is reached, so choices made while the scene comes up are drawn from it
        // too.
        DwellerRandom().seed(7);
        ASSERT_TRUE(ReachHomeScene());
    }
    UnitViewManager& Dwellers() { return Scene<UnitViewManager>(); }
    // The id must belong to a dweller that has a view. The check is an EXPECT because ASSERT
    // cannot stand in a function that returns a value. Where a missing dweller is a valid outcome,
    // the tests ask Dwellers().GetUnit instead.
    UnitView& Dweller(std::int64_t id) {
        UnitView* view = Dwellers().GetUnit(id);
        EXPECT_NE(view, nullptr) << "dweller " << id;
        return *view;
    }
    RoomView& Room(std::int64_t id) { return *Scene<RoomViewManager>().GetRoomView(id); }
    // Gives the order straight to the view manager, past the touch handling. The room and slot are
    // settled within the call, and the walk follows as time is played.
    void Drop(std::int64_t dweller, std::int64_t room) { Dwellers().MoveManToNewRoom(dweller, Room(room).RoomData()); }
    /// Plays until the dweller stands at its working place; false after two minutes of walking.
    bool WalkToWork(std::int64_t id) {
        // Having the work component is not enough, so the wait goes on until it names a work
        // animation. The component is looked up anew at each step because a change of movement can
        // add or remove it.
        return app.RunUntil(
            [&] {
                auto* work = Dweller(id).GetComponent<UnitWorkAI>();
                return work && !work->WorkAnimation().empty();
            },
            std::chrono::minutes(2));
    }
    // The points of a slot's path are relative to the room, so the room's position is added to the
    // last of them. The dweller must already have a room and a slot there.
    glm::vec3 WorkingPlace(std::int64_t id) {
        const RoomView& room = Room(Dweller(id).Data()->workRoomId());
        return room.Transform().Position() +
               room.GetPathForRoom(Dweller(id).Data()->workRoomSlot).points.back()->position;
    }
    // Names the animation on track 0, or gives an empty string when nothing plays. A check that
    // the name differs from some animation therefore also holds for a still dweller.
    std::string Playing(std::int64_t id) {
        const auto* entry = Dweller(id).Skeleton()->Tracks().Current(0);
        return entry ? entry->Name() : std::string();
    }
    // The camera moves for 0.1 s and 0.3 s are played, so it has come to rest before a picture is
    // taken. The call plays time, so positions read before it are old afterwards.
    void LookAt(glm::vec3 at) {
        Scene<HomeSceneCamera>().TweenTo({at.x, at.y + 1.0f, -12.0f}, 0.1f);
        app.RunFor(std::chrono::milliseconds(300));
    }
};

/// A castle of the new account's content with something added to it.
class DwellersOfAccount : public DwellersPlay {
protected:
    void SetUp() override {
        // Tweak is called from SetUp and not from a constructor, so the override of the derived
        // fixture runs. The content must be in place before the base SetUp, which already starts
        // towards the home scene.
        content = Testing::SandboxContentWithNewAccount("account", [this](nlohmann::json& account) { Tweak(account); });
        sandboxContent = content;
        DwellersPlay::SetUp();
    }
    void TearDown() override {
        // The base tears down first, so the folder is still there for whatever the game touches
        // while it ends.
        DwellersPlay::TearDown();
        std::filesystem::remove_all(content);
    }
    virtual void Tweak(nlohmann::json& account) = 0;
    std::filesystem::path content;
};

/// A barracks with Aldric and Brina at drill in it.
class DwellersAtWork : public DwellersOfAccount {
protected:
    void Tweak(nlohmann::json& account) override {
        account["roomData"].push_back({{"id", Barracks},
                                       {"type", 12},
                                       {"level", 1},
                                       {"link", 0},
                                       {"gridIndex", {{"x", 13}, {"y", 1}, {"z", 0}}},
                                       {"upgrading", 0}});
        // Kept one past the highest room id, here 8 after room 7, so that a room added later does
        // not take the id of the barracks.
        account["globalRoomId"] = Barracks + 1;
        account["unitData"][0]["workRoomId"] = Barracks;
        account["unitData"][1]["workRoomId"] = Barracks;
    }
    static constexpr std::int64_t Barracks = 7;
};

/// Brina is still a girl.
class DwellersGrowingUp : public DwellersOfAccount {
protected:
    void Tweak(nlohmann::json& account) override {
        account["unitData"][1]["isChild"] = true;
        // Born just now by the server's clock: not yet allowed to grow up, so no marker asks for it.
        account["unitData"][1]["birthTime"] = 4102444800LL;
        account["unitData"][1]["skin"] = {"body", "def1", "hair_4", "clothes_1"};
    }
};

/// A castle of a throne room and a stair only, and a newcomer held back until the throne room reaches level 3.
class DwellersInASmallCastle : public DwellersOfAccount {
protected:
    void Tweak(nlohmann::json& account) override {
        auto& rooms = account["roomData"];
        // The new array is built in full from copies of the first two rooms before it replaces the
        // old one, so reading from the list that is being overwritten does no harm.
        rooms = nlohmann::json::array({rooms[0], rooms[1]});
        // The third dweller changes its id, so Cedric's id 3 finds nobody in this castle and the
        // tests must use HeldBack.
        account["unitData"][2]["id"] = HeldBack;
    }
    static constexpr std::int64_t HeldBack = 102;
};

/// Three newcomers at the gate, who came at the server's seconds 0 (none given), 200 and 100.
class DwellersAtTheGate : public DwellersOfAccount {
protected:
    void Tweak(nlohmann::json& account) override {
        auto& units = account["unitData"];
        units[2]["outsideStartTime"] = 0;
        for (const auto& [id, start] : {std::pair{4, 200}, std::pair{5, 100}}) {
            // A copy, not a reference: the newcomer keeps the other fields of the third dweller,
            // while its own id and start time leave that entry as it was.
            auto newcomer = units[2];
            newcomer["id"] = id;
            newcomer["outsideStartTime"] = start;
            units.push_back(newcomer);
        }
    }
};

TEST_F(DwellersPlay, JoblessDwellersWanderTheRoomsAndANewcomerWaitsAtTheGate) {
    // Held by value, so it stays the starting position while the dweller moves on.
    const glm::vec3 aldricAt = Dweller(Aldric).Transform().Position();
    app.RunFor(std::chrono::seconds(30));
    for (const std::int64_t id : {Aldric, Brina}) {
        EXPECT_NE(Dweller(id).GetComponent<UnitMovementAI>(), nullptr) << id << " is never left without a motion";
    }
    EXPECT_NE(Dweller(Aldric).Transform().Position(), aldricAt) << "a jobless dweller keeps walking";

    ASSERT_EQ(Dwellers().GetOutsideUnits().size(), 1u);
    UnitView& newcomer = Dweller(Cedric);
    EXPECT_TRUE(newcomer.Object().ActiveSelf());
    // The comparison is exact: the first in the queue is placed on this point and does not drift
    // while it idles through the 30 seconds.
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
            // The stair is taken as 2 wide with 0.1 to spare on both sides: with its left edge at
            // x = 4 the dweller counts from 3.9 to 6.1. The height limits leave out both floors,
            // so walking past below or standing above does not count as climbing.
            const bool onStair = at.x >= stairLeft - 0.1f && at.x <= stairRight + 0.1f && at.y > 1.0f && at.y < 3.5f;
            if (onStair && !shot) {
                shot = true;
                // LookAt plays frames inside the condition of the outer run, and shot keeps that
                // to one time. The position read above is old afterwards, but it lies below 3.5,
                // so this pass cannot end the wait by mistake.
                LookAt(at);
                app.SaveShot("dweller_walk");
            }
            climbed = climbed || onStair;
            // Both parts are needed. Without the height a dweller that has not set off would count
            // as arrived, and without the path check one still walking along the upper floor
            // would.
            return Dweller(Aldric).GetComponent<UnitMovePathAI>() == nullptr && at.y > 4.0f;
        },
        std::chrono::minutes(2));
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(climbed) << "the way to the upper floor goes up the stair";
    // Ten more seconds show that he stays in the room and was not merely passing through when the
    // walk ended.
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
    // Collects the names of the animations seen and stops early at two different ones. The result
    // of the run is not used, because the two checks below tell which animation was missing.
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
    // Time is played before the checks, so an animation that came back late from the interrupted
    // cheer or drill would still be noticed.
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
    // No time has passed since the drops, so a place counts as taken from the order on and not
    // from the arrival. The order of the drops matters as well: Brina came last and is the one to
    // be swapped out.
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
            // Remembers whether he was ever in front of the rooms, at a depth beyond 4. The final
            // position alone could not tell a walk through the gate from an appearance inside the
            // mine.
            byTheGate = byTheGate || at.z > 4.0f;
            // Being inside the mine is not the end of the walk, since he enters it before he
            // reaches his place. The path component must be gone as well.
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
    // The reference is taken before the order, because afterwards the view manager no longer finds
    // him by id. It turns false once his view is destroyed, and the wait below relies on that.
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
    // Compares the objects in the scene with the views the manager knows, so a figure left behind
    // by the one who went would show up as one child too many.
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
    // The same event is published twice, first in a visited castle and then in the own one, so the
    // view mode alone explains the different outcome. No frame is played in between, as the bus
    // reaches its listeners within Publish.
    bus.Publish(NewUnitOutsideCastleEvent{newcomer});
    bus.Publish(RoomUpgradeCompleteEvent{Room(ThroneRoom).RoomData()});
    EXPECT_EQ(Dwellers().GetUnit(77), nullptr);
    view.SetViewMode(CastleViewMode::Normal);
    bus.Publish(NewUnitOutsideCastleEvent{newcomer});
    ASSERT_NE(Dwellers().GetUnit(77), nullptr);
    // Cedric and the dweller with id 77.
    EXPECT_EQ(Dwellers().GetOutsideUnits().size(), 2u) << "the bought dweller joins the queue at the gate";
}

TEST_F(DwellersAtWork, AnUpgradeSendsTheDrillOffWorkAndItsEndBackToIt) {
    ASSERT_TRUE(WalkToWork(Aldric));
    RoomView& barracks = Room(Barracks);
    // The flag changes before the room is told, here and in the reverse step below, so the room
    // never acts on the old state. The dweller's change from work to idling happens inside
    // TryUnitWork, without a frame played.
    barracks.RoomData()->set_upgrading(1);
    barracks.TryUnitWork(false);
    EXPECT_EQ(Dweller(Aldric).GetComponent<UnitWorkAI>(), nullptr);
    EXPECT_NE(Dweller(Aldric).GetComponent<UnitIdlerAI>(), nullptr) << "off work, the dweller idles in its room";
    barracks.RoomData()->set_upgrading(0);
    barracks.TryUnitWork(true);
    ASSERT_TRUE(WalkToWork(Aldric));
    // The room was kept through the upgrade: he was sent off work, not out of the barracks.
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
    // The roster takes in the child before the view manager is asked to show it, so the view is
    // made for a dweller that the roster already knows.
    roster.UnitGiveBirth(*mother.Data(), baby, 100);
    Dwellers().UnitGiveBirth(mother, baby);
    UnitView& child = Dweller(50);
    // Beside her in her room; a newborn steps straight onto the walkway, so only its depth may differ from hers.
    const glm::vec3 born = child.Transform().Position(), at = mother.Transform().Position();
    EXPECT_LT(glm::distance(glm::vec2(born), glm::vec2(at)), 0.01f);
    // Without this check two positions outside any room would both give null and the comparison
    // below would pass.
    ASSERT_NE(Dwellers().GetRoomViewByPosition(at), nullptr);
    EXPECT_EQ(Dwellers().GetRoomViewByPosition(born), Dwellers().GetRoomViewByPosition(at));
    // Compares addresses, not contents: the factory gives the same skeleton data for the same
    // name, so being the same object tells which body is worn.
    EXPECT_EQ(&child.Skeleton()->Skeleton().Data(),
              game->Project().Resolve<UnitViewFactory>().Skeleton("skeletons/child").get());
    app.RunFor(std::chrono::seconds(5));
    EXPECT_NE(child.GetComponent<UnitMovementAI>(), nullptr) << "the newborn wanders";
}

TEST_F(DwellersGrowingUp, AChildGrowsIntoTheAdultBodyWithoutMissingAStep) {
    UnitView& girl = Dweller(Brina);
    auto& factory = game->Project().Resolve<UnitViewFactory>();
    EXPECT_EQ(&girl.Skeleton()->Skeleton().Data(), factory.Skeleton("skeletons/child").get());
    // Height of the top of the touch box divided by the height of the head over the feet. A box
    // centred at 0.9 and 1.8 high ends at 1.8; with the head at 1.5 that gives 1.2. As a ratio it
    // can be compared between the small body and the tall one.
    const auto reach = [&] {
        const auto& box = *girl.GetComponent<Engine::BoxCollider>();
        return (box.center.y + box.size.y / 2.0f) / (girl.HeadPosWorld().y - girl.Transform().Position().y);
    };
    const float childReach = reach();
    app.RunFor(std::chrono::seconds(3));
    const std::string before = Playing(Brina);
    // The scene's own greeting stands aside for a plain dialog under its name, so the body swap is seen alone.
    game->Dialogs()->BindSceneDialog(HomeSceneName, "UnitGrownUpDialog", "Common/MessageConfirmDialog",
                                     &game->Project());
    // The data is changed before the event goes out, because listeners find the dweller through
    // the event and must see it already grown up. The body is swapped within Publish, and the view
    // stays the same object, so girl remains valid.
    girl.Data()->SetIsGrownUp(true);
    game->Project().Resolve<Publisher>().Publish(UnitGrownUpEvent{girl.Data()});
    EXPECT_EQ(&girl.Skeleton()->Skeleton().Data(), factory.Skeleton("skeletons/female").get());
    EXPECT_EQ(Playing(Brina), before) << "the adult goes on with what the child was doing";
    EXPECT_EQ(girl.Skeleton()->Skeleton().CurrentSkin().Name(), "current") << "dressed as a woman";
    EXPECT_FALSE(girl.Data()->ReadyToGrowUp);
    app.RunFrames(1);
    EXPECT_NEAR(reach(), childReach, 0.15f) << "a finger finds the woman's head as it found the girl's";
    // Both directions are tried, since one of them would match a new skeleton that ignores the
    // flag.
    for (const bool left : {true, false}) {
        girl.FlipSkeletonAnimation = left;
        app.RunFrames(1);
        EXPECT_EQ(girl.Skeleton()->Skeleton().flipX, left) << "the new body still turns";
    }
}

TEST_F(DwellersInASmallCastle, WithNowhereElseToGoAJoblessDwellerRestsAndLooksAgain) {
    app.RunFor(std::chrono::seconds(20));
    for (const std::int64_t id : {Aldric, Brina}) {
        EXPECT_NE(Dweller(id).GetComponent<UnitMovementAI>(), nullptr) << id;
        EXPECT_EQ(Dwellers().GetRoomViewByPosition(Dweller(id).Transform().Position()), &Room(ThroneRoom)) << id;
    }
    // The one held back has a view, which the next check finds, but it is inactive and not counted
    // in the queue.
    EXPECT_TRUE(Dwellers().GetOutsideUnits().empty()) << "the newcomer tied to the throne room's third level waits";
    EXPECT_FALSE(Dweller(HeldBack).Object().ActiveSelf());
}

TEST_F(DwellersPlay, IdlersInOneRoomNeverHeadForTheSameSpot) {
    Drop(Aldric, ThroneRoom);
    Drop(Brina, ThroneRoom);
    // The sampling below reads the idler component of both dwellers at every step without a null
    // check, so both must be idling before it starts.
    ASSERT_TRUE(app.RunUntil(
        [&] { return Dweller(Aldric).GetComponent<UnitIdlerAI>() && Dweller(Brina).GetComponent<UnitIdlerAI>(); },
        std::chrono::minutes(1)));
    std::set<float> spots;
    float closest = 100.0f;
    // The condition returns false on purpose: the run lasts its full two minutes and the condition
    // serves to take a sample at each step. With headings at x = 3.0 and 4.5 the distance is 1.5,
    // and the smallest one seen is kept.
    app.RunUntil(
        [&] {
            const auto* a = Dweller(Aldric).GetComponent<UnitIdlerAI>()->Destination();
            const auto* b = Dweller(Brina).GetComponent<UnitIdlerAI>()->Destination();
            closest = std::min(closest, std::abs(a->position.x - b->position.x));
            spots.insert(a->position.x);
            return false;
        },
        std::chrono::minutes(2));
    EXPECT_GE(closest, 1.0f) << "each keeps clear of where the other stands or heads";
    EXPECT_GT(spots.size(), 1u) << "an idler moves from spot to spot";
}

TEST_F(DwellersPlay, IdlersWithNoSpotLeftSaySoOnceAndKeepPlaying) {
    // An upgrade sends both miners to idle in their mine, whose two places they fill.
    Drop(Aldric, GoldMine);
    Drop(Brina, GoldMine);
    ASSERT_TRUE(WalkToWork(Aldric) && WalkToWork(Brina));
    Service<RoomManager>().UpgradeRoom(Room(GoldMine).RoomData());
    const auto bothIdle = [&] {
        return Dweller(Aldric).GetComponent<UnitIdlerAI>() && Dweller(Brina).GetComponent<UnitIdlerAI>();
    };
    ASSERT_TRUE(app.RunUntil(bothIdle, std::chrono::seconds(10)));
    // Listening starts once both are idle, so the count covers the idling alone and nothing from
    // the walk or the work before it.
    Testing::LogCapture heard;
    constexpr int Seconds = 6;
    // Played second by second with a check after each, so an upgrade that ends early fails here
    // under its own name and not as a puzzling count below.
    for (int second = 0; second < Seconds; ++second) {
        app.RunFor(std::chrono::seconds(1));
        ASSERT_TRUE(bothIdle()) << "the upgrade ended too soon to tell";
    }
    const auto entries = heard.Entries();
    // Matches the whole text of the log entry, so a change to its wording must be made here too.
    const auto told = std::count_if(entries.begin(), entries.end(),
                                    [](const auto& entry) { return entry.message == "Unit cannot find idle path."; });
    // The shortest play lasts 1.4 s, so each has looked again several times, and each says so once.
    EXPECT_EQ(told, 2) << "a room that stays full is told of once per idler, not at every look";
}

TEST_F(DwellersPlay, APlayerCarriesADwellerIntoARoom) {
    // Turns a place in the castle into a pixel for the finger. It asks the camera anew at each
    // call, so the result follows the camera when it moves during a carry.
    const auto screen = [&](glm::vec3 world) {
        const glm::vec3 at = Scene<HomeSceneCamera>().Camera().WorldToScreen(world, Testing::AppDriver::DefaultSurface);
        return glm::vec2(at.x, at.y);
    };
    // Aldric stands still in the throne room, so the finger finds him where it presses.
    Drop(Aldric, ThroneRoom);
    ASSERT_TRUE(
        app.RunUntil([&] { return Dweller(Aldric).GetComponent<UnitIdlerAI>() != nullptr; }, std::chrono::minutes(1)));
    Dweller(Aldric).GetComponent<UnitMovementManager>()->Move(UnitMoveStrategyType::INACTIVE, true);
    app.RunFrames(2);
    // With his movement taken away he stays where the finger is about to press. Otherwise he could
    // walk on during the half second of holding.
    UnitMovementStrategy::RemoveMovementAI(Dweller(Aldric));
    constexpr int Finger = Engine::Input::FirstTouchFinger + 7;
    glm::vec2 finger = screen(Dweller(Aldric).TorsoPosWorld());
    app.Input().PressFinger(Finger, finger);
    app.RunFor(std::chrono::milliseconds(500));
    Engine::GameObject* ghost = app.TryFind("Dragging ghost male");
    ASSERT_NE(ghost, nullptr) << "a long press picks the dweller up";
    EXPECT_TRUE(ghost->ActiveSelf());
    EXPECT_EQ(ghost->Transform().LocalScale(), Dweller(Aldric).UnitObject->Transform().LocalScale())
        << "the ghost is as large as the dweller it stands for";
    EXPECT_GT(Dweller(Aldric).Skeleton()->look.outlineWidth, 0.0f) << "the carried dweller is outlined";
    for (int step = 0; step < 40; ++step) {
        const glm::vec2 target = screen(Room(GoldMine).GetRoomCenter());
        // Moves by the remaining distance over the remaining steps. For a target 400 pixels away
        // step 0 moves 10, step 1 moves 390 / 39 = 10, and the last divides by 1 and lands on it.
        // The target is found again each time, so the finger still ends on the mine if the camera
        // shifts.
        finger += (target - finger) / float(40 - step);
        app.Input().MoveFinger(Finger, finger);
        app.RunFrames(1);
        // At step 30 the finger has gone 31 of 40 parts of the way and is still down, so the lit
        // room and the ghost are checked during the carry.
        if (step == 30) {
            app.SaveShot("dweller_carried");
            const RoomIndicatorView* light = Scene<HomeSceneIndicatorManager>().HighlightFrame();
            ASSERT_NE(light, nullptr);
            EXPECT_TRUE(light->Object().ActiveInHierarchy()) << "the mine lights up under him";
            EXPECT_GT(ghost->GetComponent<Engine::SkeletonAnimation>()->look.sortingLayer, light->sortingLayer)
                << "and its light never dims the ghost";
        }
    }
    app.Input().ReleaseFinger(Finger, finger);
    app.RunFrames(2);
    EXPECT_EQ(Dweller(Aldric).Data()->workRoomId(), GoldMine) << "dropped over the mine, he works there now";
    EXPECT_FALSE(ghost->ActiveSelf());
    EXPECT_EQ(Dweller(Aldric).Skeleton()->look.outlineWidth, 0.0f);

    // Carried over the throne room again, a second finger ends the carry: nothing is dropped and nothing stays lit.
    UnitMovementStrategy::RemoveMovementAI(Dweller(Aldric));
    app.RunFrames(2);
    finger = screen(Dweller(Aldric).TorsoPosWorld());
    app.Input().PressFinger(Finger, finger);
    app.RunFor(std::chrono::milliseconds(500));
    for (int step = 0; step < 20; ++step) {
        finger += (screen(Room(ThroneRoom).GetRoomCenter()) - finger) / float(20 - step);
        app.Input().MoveFinger(Finger, finger);
        app.RunFrames(1);
    }
    const RoomIndicatorView* light = Scene<HomeSceneIndicatorManager>().HighlightFrame();
    ASSERT_TRUE(light->Object().ActiveInHierarchy());
    app.Input().PressFinger(Finger + 1, finger + glm::vec2(200, 0));
    app.RunFrames(2);
    EXPECT_FALSE(light->Object().ActiveInHierarchy()) << "the cancelled carry leaves no room lit";
    EXPECT_FALSE(ghost->ActiveSelf());
    // Both fingers are lifted before the last check, so it also covers the release of the first
    // finger, which is still over the throne room.
    app.Input().ReleaseFinger(Finger + 1, finger + glm::vec2(200, 0));
    app.Input().ReleaseFinger(Finger, finger);
    app.RunFrames(2);
    EXPECT_EQ(Dweller(Aldric).Data()->workRoomId(), GoldMine) << "and drops nobody";
}

// Fully zoomed out a dweller is narrower than a fingertip: a press that lands beside him, off his own box, still
// picks him up, and one a fingertip away from him is the castle's.
TEST_F(DwellersPlay, AFingertipBesideADwellerPicksHimUpAtTheFarZoom) {
    Drop(Aldric, ThroneRoom);
    ASSERT_TRUE(
        app.RunUntil([&] { return Dweller(Aldric).GetComponent<UnitIdlerAI>() != nullptr; }, std::chrono::minutes(1)));
    UnitMovementStrategy::RemoveMovementAI(Dweller(Aldric));
    auto& camera = Scene<HomeSceneCamera>();
    const glm::vec3 torso = Dweller(Aldric).TorsoPosWorld();
    camera.ZoomTo({torso.x, torso.y, camera.MinZoomDistance()}, false, false);
    app.RunFrames(2);
    const auto screen = [&](glm::vec3 world) {
        return glm::vec2(camera.Camera().WorldToScreen(world, Testing::AppDriver::DefaultSurface));
    };
    const auto& box = *Dweller(Aldric).GetComponent<Engine::BoxCollider>();
    const Engine::Transform& placed = Dweller(Aldric).Transform();
    const float left = screen(placed.TransformPoint(box.center - glm::vec3(box.size.x / 2, 0, 0))).x;
    const float right = screen(placed.TransformPoint(box.center + glm::vec3(box.size.x / 2, 0, 0))).x;
    const glm::vec2 centre = screen(placed.TransformPoint(box.center));
    // The two presses below depend on this: a box narrower than 40 pixels ends less than 20 from
    // its centre, so both points lie outside it.
    ASSERT_LT(right - left, 40.0f) << "he is not smaller than a fingertip here";

    constexpr int Finger = Engine::Input::FirstTouchFinger + 3;
    // The ghost is looked at before the finger is lifted, because the release hides it. It may
    // remain in the scene from an earlier carry, so being active is what counts and not being
    // found.
    const auto pickedUp = [&](glm::vec2 at) {
        app.Input().PressFinger(Finger, at);
        app.RunFor(std::chrono::milliseconds(500));
        const Engine::GameObject* ghost = app.TryFind("Dragging ghost male");
        const bool carried = ghost && ghost->ActiveSelf();
        app.Input().ReleaseFinger(Finger, at);
        app.RunFrames(2);
        return carried;
    };
    // Halfway between the edge of the box and a point 24 pixels from its centre. With the centre
    // at 200 and the edge at 212 the press is at (212 + 224) / 2 = 218, which is 6 pixels off the
    // box.
    EXPECT_TRUE(pickedUp({(right + centre.x + 24.0f) / 2.0f, centre.y})) << "a press just beside him";
    EXPECT_FALSE(pickedUp({centre.x + 40.0f, centre.y})) << "a press a fingertip away";
}

TEST_F(DwellersPlay, ARewardBubblePaysItsGoldOnceAndGoes) {
    UnitView& view = Dweller(Aldric);
    auto& stock = game->Project().Resolve<ResourceManager>().Stock();
    const std::int32_t goldBefore = stock.ResourceAmount(ResourceType::Gold);
    auto bubble = std::make_shared<UnitBubble>();
    auto gold = std::make_shared<GameResource>();
    gold->set_type(static_cast<std::int64_t>(ResourceType::Gold));
    gold->set_amount(50);
    bubble->set_resource(gold);
    view.Data()->set_bubble(bubble);
    view.ShowBubbleIndicator();
    ASSERT_NE(view.BubbleIndicator(), nullptr);
    EXPECT_EQ(view.BubbleIndicator()->posOffset, glm::vec2(0.8f, 1.1f)) << "alone over the head";
    app.RunFor(std::chrono::seconds(1));
    EXPECT_TRUE(view.BubbleIndicator()->Object().ActiveSelf());

    // The gold is paid and the bubble leaves the data within this call; the checks that follow
    // play no frame. The later looks at the stock make sure that neither the flight nor the
    // removal of the indicator pays again.
    view.BubbleIndicator()->Trigger();
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), goldBefore + 50);
    EXPECT_EQ(view.Data()->bubble(), nullptr);
    auto* flight = game->Project().Resolve<DialogManager>().GetDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->IsShown()) << "the gold flies to its counter";
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), goldBefore + 50) << "the flight only shows what was paid";
    EXPECT_FALSE(view.BubbleIndicator()->Object().ActiveSelf()) << "the bubble shrinks away";
    view.RemoveBubbleIndicator();
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), goldBefore + 50) << "paid once";
}

TEST_F(DwellersAtTheGate, NewcomersQueueInTheOrderTheyCameAndWalkUpWhenOneLeaves) {
    const auto place = [&](std::int64_t id) { return Dweller(id).Transform().Position().x; };
    // Places are 1.5 apart, starting at -7. The start times 100, 200 and 0 give -7, -8.5 and -10,
    // so 0 sorts behind the real times and not before them.
    EXPECT_FLOAT_EQ(place(5), -7.0f) << "the earliest arrival heads the queue";
    EXPECT_FLOAT_EQ(place(4), -8.5f);
    EXPECT_FLOAT_EQ(place(Cedric), -10.0f) << "one without an arrival time comes last";
    auto& camera = Scene<HomeSceneCamera>();
    camera.TweenTo({place(4) + 2.0f, 3.0f, camera.Position().z * 0.6f}, 0.1f);
    app.RunFor(std::chrono::milliseconds(200));
    app.SaveShot("dwellers_at_the_gate");
    // From here on dweller 5 must not be asked for by id, as one sent away is no longer found. The
    // two behind it each move up by 1.5.
    Dweller(5).GetComponent<UnitMovementManager>()->Move(UnitMoveStrategyType::DEPORTATION, false);
    app.RunFor(std::chrono::seconds(5));
    EXPECT_FLOAT_EQ(place(4), -7.0f);
    EXPECT_FLOAT_EQ(place(Cedric), -8.5f);
    EXPECT_NE(Dweller(4).GetComponent<UnitOutsideAI>(), nullptr) << "at its new place it waits again";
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

namespace Vorn {
namespace {

TEST_F(DwellersPlay, MarkersStackOverTheHeadAndCloseUpWhenOneGoes) {
    UnitView& view = Dweller(Aldric);
    std::vector<UnitStatusIndicator*> markers;
    {
        // Components created inside this scope get their dependencies from the home scene's
        // container. It closes after the creation, as the rest of the test needs no injection.
        Engine::InjectionScope scope(*HomeSceneContainer(app.World()));
        for (int i = 0; i < 3; ++i)
            markers.push_back(&view.Object().CreateChild("Marker").AddComponent<InLoveIndicator>());
    }
    for (auto* marker : markers) view.AddStatusIndicator(*marker);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // Markers stand 0.9 apart in the order they were added: 0.9, 1.8 and 2.7.
        EXPECT_EQ(markers[i]->posOffset, glm::vec2(0.0f, 0.9f * float(i + 1))) << i;
        EXPECT_EQ(markers[i]->unitView.Get(), &view);
    }
    view.AddStatusIndicator(*markers[1]);
    EXPECT_EQ(markers[1]->posOffset, glm::vec2(0.0f, 1.8f)) << "a marker added again keeps its place";
    // Taking out the lowest moves the others down by one step, from 1.8 to 0.9 and from 2.7 to
    // 1.8, so no gap is left over the head.
    view.RemoveStatusIndicator(*markers[0]);
    EXPECT_EQ(markers[1]->posOffset, glm::vec2(0.0f, 0.9f));
    EXPECT_EQ(markers[2]->posOffset, glm::vec2(0.0f, 1.8f));
    EXPECT_TRUE(view.HasStatusIndicator());
    view.ClaimStatusIndicator(*markers[1]);
    view.ClaimStatusIndicator(*markers[2]);
    EXPECT_FALSE(view.HasStatusIndicator()) << "a passive marker's claim lets the view take it away";
    app.RunFrames(2);
}

}  // namespace
}  // namespace Vorn
