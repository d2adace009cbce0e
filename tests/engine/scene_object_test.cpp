/*
 * Drives small worlds frame by frame and compares the hooks their components heard with an exact
 * expected sequence. Diarist components append to one shared diary, and Take() hands over what has
 * gathered and empties it, so an expectation covers just what happened since the previous Take().
 * A frame is 1/60 s of virtual time against fixed steps of 1/50 s, which makes the steps in a
 * frame predictable. Create, Enable and Disable come straight from the call that causes them,
 * while Start, the updates and a delayed destruction need a frame to run. The last test does
 * without the fixture, because it watches a world end.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/base/log_capture.h"

namespace Vorn::Engine {
namespace {

using Hooks = std::vector<std::string>;

/// Writes every hook it hears into a shared diary, as "name:Hook".
class Diarist : public Component {
public:
    // The diary is held by reference and must outlive the component, whose last entries may come
    // when its world ends.
    Diarist(Hooks& diary, std::string name) : _diary(diary), _name(std::move(name)) {}
    // Runs inside OnUpdate and is skipped while empty. Tests use it to create, destroy or throw in
    // the middle of a frame.
    std::function<void()> onUpdate;
    bool noteFixedSteps = false;  // most frames of 1/60 s hold a step of 1/50 s

protected:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnFixedStep() override {
        if (noteFixedSteps) Note("FixedStep");
    }
    void OnUpdate() override {
        // Written before the handler runs, so the entry is there even if the handler throws, and
        // what the handler causes is listed after it.
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnLateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnNotice(std::string_view notice) override { Note(std::string(notice)); }

private:
    void Note(const std::string& hook) { _diary.push_back(_name + ":" + hook); }
    Hooks& _diary;
    std::string _name;
};

// Counts calls for tests that run too many frames to compare entry by entry.
class Counter : public Component {
public:
    int updates = 0;
    int fixedSteps = 0;

protected:
    void OnUpdate() override { ++updates; }
    void OnFixedStep() override { ++fixedSteps; }
};

class SceneObjects : public ::testing::Test {
protected:
    Scene& Active() { return world.ActiveScene(); }
    /// Runs one frame of 1/60 s.
    void Frame() { loop.RunFrame(); }
    // Also the way to drop the entries that setting up a test has caused.
    Hooks Take() { return std::exchange(diary, {}); }

    Hooks diary;  // outlives the world, whose end the diarists still write down
    Testing::LogCapture log;
    World world;
    VirtualClock clock;
    // Built from the world and the clock, so it has to be declared after both: members are
    // initialised in this order and destroyed in reverse.
    FrameLoop loop{world, clock};
};

TEST_F(SceneObjects, HooksComeInTheirOrderAndFirstFrameWaitsForTheNextFrame) {
    GameObject& door = Active().CreateObject("Door");
    // Create and Enable have already run when AddComponent returns, so the flag set here can
    // affect later hooks only.
    door.AddComponent<Diarist>(diary, "door").noteFixedSteps = true;
    EXPECT_EQ(Take(), (Hooks{"door:Create", "door:Enable"}));

    Frame();  // 1/60 s is not yet a fixed step
    EXPECT_EQ(Take(), (Hooks{"door:Start", "door:Update", "door:LateUpdate"}));
    // Two frames make 33.3 ms, past the first step at 20 ms. The step comes before the update.
    Frame();
    EXPECT_EQ(Take(), (Hooks{"door:FixedStep", "door:Update", "door:LateUpdate"}));

    door.Destroy();
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    // The doomed object still gets a full frame, with the step at 40 ms (three frames make 50 ms).
    // Disable and Destroy follow its LateUpdate.
    Frame();
    EXPECT_EQ(Take(), (Hooks{"door:FixedStep", "door:Update", "door:LateUpdate", "door:Disable", "door:Destroy"}));
}

TEST_F(SceneObjects, NoFirstFrameWhileInactiveNorAfterDestruction) {
    GameObject& hidden = Active().CreateObject("Hidden");
    // Switched off before the component is added, so the component hears Create but no Enable.
    hidden.SetActive(false);
    hidden.AddComponent<Diarist>(diary, "hidden");
    GameObject& doomed = Active().CreateObject("Doomed");
    doomed.AddComponent<Diarist>(diary, "doomed");
    // Unlike Destroy(), this runs Disable and Destroy before it returns. The first frame is still
    // owed at that point and has to be dropped.
    doomed.DestroyNow();
    EXPECT_EQ(Take(), (Hooks{"hidden:Create", "doomed:Create", "doomed:Enable", "doomed:Disable", "doomed:Destroy"}));

    // Sixty frames give a start left over from the destroyed object, or one for the hidden object,
    // time to show up.
    loop.RunFor(1.0);
    EXPECT_TRUE(Take().empty());

    // Enable comes from this call, Start from the frame after it.
    hidden.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Hooks{"hidden:Enable", "hidden:Start", "hidden:Update", "hidden:LateUpdate"}));
    // Two switches with no frame between them are both reported, not cancelled out.
    hidden.SetActive(false);
    hidden.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Hooks{"hidden:Disable", "hidden:Enable", "hidden:Update", "hidden:LateUpdate"}))
        << "the first frame comes once";
}

TEST_F(SceneObjects, HiddenComponentsStartInTheOrderTheyWereMadeWhenEachIsShown) {
    std::vector<GameObject*> hidden;
    for (const char* name : {"a", "b", "c", "d"}) {
        // The addresses are kept while more objects are made, so making an object must not move
        // the earlier ones.
        hidden.push_back(&Active().CreateObject(name));
        hidden.back()->SetActive(false);
        hidden.back()->AddComponent<Diarist>(diary, name);
    }
    Frame();
    Take();

    // Shown as c, then a, against the order of making. Enable follows the order of showing; Start
    // and the updates follow the order of making.
    hidden[2]->SetActive(true);
    hidden[0]->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Hooks{"c:Enable", "a:Enable", "a:Start", "c:Start", "a:Update", "c:Update", "a:LateUpdate",
                             "c:LateUpdate"}));
    // Here a and c have started already, so just b and d start, yet the updates weave the four
    // back into the order a, b, c, d.
    hidden[3]->SetActive(true);
    hidden[1]->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Hooks{"d:Enable", "b:Enable", "b:Start", "d:Start", "a:Update", "b:Update", "c:Update",
                             "d:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate", "d:LateUpdate"}))
        << "each starts once, the ones still waiting in their order";
}

/// Shows another object at its first frame.
class Revealer : public Component {
public:
    // Keeps a plain reference, so the shown object must still exist when this component starts.
    explicit Revealer(GameObject& shown) : _shown(shown) {}

protected:
    // Switches the object on while the frame is working through its starts, so another start falls
    // due in the middle of them.
    void OnStart() override { _shown.SetActive(true); }

private:
    GameObject& _shown;
};

TEST_F(SceneObjects, WhatAFirstFrameShowsStartsBeforeTheUpdatesOfThatFrameWhereverItWaits) {
    GameObject& early = Active().CreateObject("Early");
    early.SetActive(false);
    // This one is made first, so a single forward pass over the waiting components would be past
    // it by the time the revealer starts.
    early.AddComponent<Diarist>(diary, "early");
    GameObject& revealer = Active().CreateObject("Revealer");
    revealer.SetActive(false);
    revealer.AddComponent<Revealer>(early);
    loop.RunFor(0.5);
    EXPECT_EQ(Take(), (Hooks{"early:Create"})) << "nothing hidden starts";

    revealer.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Hooks{"early:Enable", "early:Start", "early:Update", "early:LateUpdate"}))
        << "shown by a component made after it, the early one still starts in the frame that showed it";
}

TEST_F(SceneObjects, WhatAnUpdateAddsWaitsForTheNextFrameAndHooksMayChangeTheTree) {
    GameObject& spawner = Active().CreateObject("Spawner");
    bool spawned = false;
    // The handler refers to locals of the test, so no frame may run it after the test body ends.
    spawner.AddComponent<Diarist>(diary, "spawner").onUpdate = [&] {
        // The exchange returns the old value, false the first time and true afterwards, so one
        // child is made although the handler runs in both frames.
        if (!std::exchange(spawned, true)) spawner.CreateChild("Child").AddComponent<Diarist>(diary, "child");
    };
    Frame();
    // The child is created and enabled in the middle of the spawner's Update, but gets no Start,
    // Update or LateUpdate in this frame.
    EXPECT_EQ(Take(), (Hooks{"spawner:Create", "spawner:Enable", "spawner:Start", "spawner:Update", "child:Create",
                             "child:Enable", "spawner:LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(),
              (Hooks{"child:Start", "spawner:Update", "child:Update", "spawner:LateUpdate", "child:LateUpdate"}));

    // A hook that switches its own object off while the object is being switched on.
    GameObject& shy = Active().CreateObject("Shy");
    // Off while the components are added, so that the one SetActive(true) below enables them in a
    // row.
    shy.SetActive(false);
    auto& first = shy.AddComponent<Diarist>(diary, "first");
    shy.AddComponent<Diarist>(diary, "second");
    struct SwitchesOff : Component {
        // Attached last, so both diarists are enabled when this runs. The nested call disables
        // them before the outer SetActive(true) returns, and the object ends up off.
        void OnEnable() override { Object().SetActive(false); }
    };
    shy.Attach(std::make_unique<SwitchesOff>());
    Take();
    shy.SetActive(true);
    EXPECT_FALSE(shy.ActiveInHierarchy());
    EXPECT_FALSE(first.IsActiveAndEnabled());
    EXPECT_EQ(Take(), (Hooks{"first:Enable", "second:Enable", "first:Disable", "second:Disable"}));
}

// The frame passes by the hooks a component leaves to the base; the ones it has are still called, every frame, in
// the order the components were made, however the others are mixed among them.
TEST_F(SceneObjects, EachComponentIsCalledForTheHooksItHasFrameAfterFrame) {
    struct LateOnly : Component {
        Hooks* diary = nullptr;
        void OnLateUpdate() override { diary->push_back("late:LateUpdate"); }
    };
    struct StepOnly : Component {
        Hooks* diary = nullptr;
        void OnFixedStep() override { diary->push_back("step:FixedStep"); }
    };
    GameObject& object = Active().CreateObject("Mixed");
    auto late = std::make_unique<LateOnly>();
    late->diary = &diary;
    // The pointer is set before the object takes ownership, since the local pointer is empty after
    // the move.
    object.Attach(std::move(late));
    // Its noteFixedSteps stays false, so the fixed steps below are reported by StepOnly alone.
    object.AddComponent<Diarist>(diary, "early");
    auto step = std::make_unique<StepOnly>();
    step->diary = &diary;
    object.Attach(std::move(step));
    // A bare component has none of the hooks, and its presence must not upset the calls of the
    // others.
    object.AddComponent<Component>();
    Take();
    Frame();  // no fixed step yet
    EXPECT_EQ(Take(), (Hooks{"early:Start", "early:Update", "late:LateUpdate", "early:LateUpdate"}));
    for (int frame = 0; frame < 3; ++frame) {
        // Frames 2 to 4 end at 33.3, 50 and 66.7 ms and so pass the steps at 20, 40 and 60 ms, one
        // in each frame.
        Frame();
        EXPECT_EQ(Take(), (Hooks{"step:FixedStep", "early:Update", "late:LateUpdate", "early:LateUpdate"}))
            << "frame " << frame;
    }
    // One destroyed between frames is called no more.
    object.GetComponent<Diarist>()->DestroyNow();
    EXPECT_EQ(Take(), (Hooks{"early:Disable", "early:Destroy"}));
    Frame();
    EXPECT_EQ(Take(), (Hooks{"step:FixedStep", "late:LateUpdate"}));
}

TEST_F(SceneObjects, ActiveSelfDiffersFromActiveInTheTree) {
    GameObject& castle = Active().CreateObject("Castle");
    GameObject& room = castle.CreateChild("Room");
    auto& worker = room.AddComponent<Diarist>(diary, "worker");
    room.Transform().SetLocalPosition({4, 8, 0});
    Take();

    // Disables the components further down without touching the children's own flags.
    castle.SetActive(false);
    EXPECT_TRUE(room.ActiveSelf());
    EXPECT_FALSE(room.ActiveInHierarchy());
    EXPECT_FALSE(worker.IsActiveAndEnabled());
    EXPECT_EQ(Take(), (Hooks{"worker:Disable"}));
    EXPECT_EQ(room.Transform().Position(), glm::vec3(4, 8, 0)) << "an inactive object keeps its place";
    EXPECT_EQ(Active().Find("Castle/Room"), &room) << "and can be found";
    // The search passes over inactive objects unless its argument asks for them.
    EXPECT_EQ(castle.GetComponentInChildren<Diarist>(), nullptr);
    EXPECT_EQ(castle.GetComponentInChildren<Diarist>(true), &worker);

    // The room is already inactive through its parent, so this changes its own flag and calls no
    // hook.
    room.SetActive(false);
    castle.SetActive(true);
    EXPECT_TRUE(Take().empty()) << "the room is still off by itself";
    room.SetActive(true);
    EXPECT_EQ(Take(), (Hooks{"worker:Enable"}));
}

// A header may hold a handle to a type it only declares.
class DeclaredOnly;
struct HoldsADeclaredType {
    Ref<DeclaredOnly> target;
};

TEST_F(SceneObjects, RefsReadNullAfterDestructionAndThrowWhenUsed) {
    HoldsADeclaredType holder;
    // Making and testing the handle has to compile while DeclaredOnly has no definition.
    EXPECT_FALSE(holder.target);

    GameObject& dweller = Active().CreateObject("Dweller");
    Ref<Counter> counter = dweller.AddComponent<Counter>();
    Ref<GameObject> object = dweller;
    EXPECT_TRUE(counter);

    dweller.Destroy();
    EXPECT_TRUE(counter) << "until the end of the frame";
    Frame();
    EXPECT_FALSE(counter);
    EXPECT_FALSE(object);
    // The target is checked at the moment of use, so even reading a field through the handle
    // throws.
    EXPECT_THROW(counter->updates, NullRefError);
    EXPECT_THROW(*object, NullRefError);
    // A handle that was never set fails with the same error type as one whose object is gone.
    EXPECT_THROW(Ref<Counter>()->updates, NullRefError);
    try {
        counter->updates = 1;
        ADD_FAILURE() << "a dangling handle was used";
    } catch (const NullRefError& error) {
        // The text spells out the type with its namespaces, so renaming or moving Counter changes
        // it.
        EXPECT_STREQ(error.what(),
                     "a Ref<Vorn::Engine::(anonymous namespace)::Counter> was used after its object was destroyed");
    }
    EXPECT_EQ(Active().RootCount(), 0u);
}

TEST_F(SceneObjects, AnObjectThatDestroysItselfInItsUpdateIsFreedOnlyAfterTheFrame) {
    GameObject& bullet = Active().CreateObject("Bullet");
    auto& self = bullet.AddComponent<Diarist>(diary, "bullet");
    Ref<GameObject> handle = bullet;
    self.onUpdate = [&] {
        bullet.DestroyNow();
        // Still our own memory: the handler goes on after its object is gone.
        EXPECT_FALSE(handle);
        EXPECT_EQ(bullet.Name(), "Bullet");
    };
    // No LateUpdate is expected: Disable and Destroy came in the middle of Update, and the rest of
    // the frame passes the object by.
    Frame();
    EXPECT_EQ(Take(), (Hooks{"bullet:Create", "bullet:Enable", "bullet:Start", "bullet:Update", "bullet:Disable",
                             "bullet:Destroy"}));
}

TEST_F(SceneObjects, WhatAHookThrowsIsLoggedAndTheFrameGoesOn) {
    // Made before the counter, so its exception comes ahead of the counter's update in the same
    // frame.
    GameObject& faulty = Active().CreateObject("Faulty");
    faulty.AddComponent<Diarist>(diary, "faulty").onUpdate = [] { throw std::runtime_error("broken gear"); };
    auto& counter = Active().CreateObject("Sound").AddComponent<Counter>();
    Frame();
    Frame();
    EXPECT_EQ(counter.updates, 2);
    // Two entries for two frames: a component that threw is called again in the next frame.
    EXPECT_EQ(log.Messages(LogLevel::Exception).size(), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Exception, "OnUpdate of Faulty failed: broken gear"));
}

TEST_F(SceneObjects, FixedStepsFollowGameTimeAndItsScale) {
    auto& counter = Active().CreateObject("Battle").AddComponent<Counter>();
    loop.RunFor(10.0);
    // 10 s at 60 frames a second are 600 updates, and 10 / 0.02 = 500 steps. The tolerance of one
    // covers a step that falls right at the end.
    EXPECT_EQ(counter.updates, 600);
    EXPECT_NEAR(counter.fixedSteps, 500, 1);

    world.SetTimeScale(2);
    const int before = counter.fixedSteps;
    loop.RunFor(10.0);
    // At double speed the same 600 frames hold 20 s of game time, hence 20 / 0.02 = 1000 steps.
    EXPECT_NEAR(counter.fixedSteps - before, 1000, 1);
    EXPECT_NEAR(world.Time().unscaledTime, 20.0, 0.05);
    // 10 s at scale 1 and 20 s at scale 2, while the unscaled time counts 10 s for both runs.
    EXPECT_NEAR(world.Time().time, 30.0, 0.1);
    EXPECT_EQ(world.Time().frameCount, 1200);
}

TEST_F(SceneObjects, ANoticeReachesTheActiveObjectsOfTheSubtree) {
    GameObject& dialog = Active().CreateObject("Dialog");
    dialog.AddComponent<Diarist>(diary, "dialog");
    GameObject& frame = dialog.CreateChild("Frame");
    frame.AddComponent<Diarist>(diary, "frame");
    dialog.CreateChild("Hidden").AddComponent<Diarist>(diary, "hidden");
    // Hidden after its component was enabled. The entries this causes are dropped by Take() below.
    dialog.Find("Hidden")->SetActive(false);
    Active().CreateObject("Other").AddComponent<Diarist>(diary, "other");
    Take();

    dialog.Notify("OnDialogShow");
    // The object itself hears the notice first, then its child. The hidden child and the object
    // outside the subtree hear nothing.
    EXPECT_EQ(Take(), (Hooks{"dialog:OnDialogShow", "frame:OnDialogShow"}));
}

TEST_F(SceneObjects, TransformsComposeDownTheTree) {
    GameObject& room = Active().CreateObject("Room");
    GameObject& slot = room.CreateChild("Slot");
    room.Transform().SetLocalPosition({10, 4, 0});
    room.Transform().SetLocalScale({2, 2, 1});
    slot.Transform().SetLocalPosition({1, 0, 1.4f});
    // The parent's scale applies before its position: x is 10 + 2 * 1 = 12, y is 4 + 2 * 0 = 4, z
    // is 0 + 1 * 1.4.
    EXPECT_EQ(slot.Transform().Position(), glm::vec3(12, 4, 1.4f));

    room.Transform().SetLocalEulerAngles({0, 0, 90});  // x turns towards y
    // The scaled offset (2, 0) turns into (0, 2), so the slot now stands at x = 10 and y = 4 + 2 =
    // 6.
    const glm::vec3 turned = slot.Transform().Position();
    EXPECT_NEAR(turned.x, 10, 1e-5);
    EXPECT_NEAR(turned.y, 6, 1e-5);

    slot.SetParent(nullptr);  // keeps its place on screen
    EXPECT_NEAR(glm::distance(slot.Transform().Position(), turned), 0, 1e-5);
    slot.SetParent(&room, false);  // keeps its local placement
    EXPECT_NEAR(glm::distance(slot.Transform().LocalPosition(), turned), 0, 1e-5);
    // The slot is a child of the room, so this would close a loop in the tree.
    EXPECT_THROW(room.SetParent(&slot), std::invalid_argument);

    const glm::quat upright = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    slot.Transform().SetRotation(upright);  // in the world, whatever the room's turn
    EXPECT_NEAR(glm::dot(slot.Transform().Rotation(), upright), 1, 1e-5);
    // The room is turned by 90 degrees and the slot stands at 30 in the world, so its local turn
    // is 60 degrees backwards.
    EXPECT_NEAR(glm::angle(slot.Transform().LocalRotation()), glm::radians(60.0f), 1e-4);
    // It took the room's scale along when it left the room keeping its place, and came back keeping its own.
    EXPECT_NEAR(glm::distance(slot.Transform().LossyScale(), glm::vec3(4, 4, 1)), 0, 1e-5);
}

TEST_F(SceneObjects, SearchesFindInactiveObjectsAndSiblingsKeepTheirOrder) {
    GameObject& canvas = Active().CreateObject("Canvas");
    GameObject& normal = canvas.CreateChild("Normal");
    GameObject& popUp = canvas.CreateChild("PopUp");
    GameObject& dialog = popUp.CreateChild("Dialog");
    auto& deep = dialog.CreateChild("Frame").CreateChild("Close").AddComponent<Counter>();
    auto& top = canvas.AddComponent<Counter>();
    dialog.SetActive(false);

    // Looks for the name at any depth, through the inactive dialog as well.
    EXPECT_EQ(Active().FindDescendant("Close"), &deep.Object());
    EXPECT_EQ(dialog.Find("Frame/Close/.."), dialog.Find("Frame"));
    EXPECT_EQ(dialog.Find("Frame/Nothing"), nullptr);
    // The upward search begins with the object itself, so Close finds its own counter, while the
    // dialog, which has none, climbs to the canvas.
    EXPECT_EQ(deep.Object().GetComponentInParent<Counter>(), &deep);
    EXPECT_EQ(dialog.GetComponentInParent<Counter>(), &top);
    // Just the canvas's own counter, as the other one lies below the inactive dialog.
    EXPECT_EQ(canvas.GetComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(canvas.GetComponentsInChildren<Counter>(true).size(), 2u);

    popUp.SetSiblingIndex(0);
    EXPECT_EQ(&canvas.Child(0), &popUp);
    EXPECT_EQ(normal.SiblingIndex(), 1u);
    popUp.SetAsLastSibling();
    EXPECT_EQ(&canvas.Child(1), &popUp);
    // The whole branch moves along, and the objects in it stay the same ones.
    dialog.SetParent(&normal, false);
    EXPECT_EQ(normal.Find("Dialog/Frame/Close"), &deep.Object());
    EXPECT_EQ(popUp.ChildCount(), 0u);
}

TEST_F(SceneObjects, AComponentCanGoWhileItsObjectStays) {
    GameObject& room = Active().CreateObject("Room");
    Ref<Diarist> overlay = room.AddComponent<Diarist>(diary, "overlay");
    auto& counter = room.AddComponent<Counter>();
    Frame();
    Take();

    overlay->Destroy();
    EXPECT_EQ(room.GetComponent<Diarist>(), overlay.Get()) << "until the end of the frame";
    Frame();
    // The component hears one more full frame before it goes, as a destroyed object does.
    EXPECT_EQ(Take(), (Hooks{"overlay:Update", "overlay:LateUpdate", "overlay:Disable", "overlay:Destroy"}));
    EXPECT_FALSE(overlay);
    EXPECT_EQ(room.GetComponent<Diarist>(), nullptr);
    EXPECT_EQ(room.ComponentCount(), 1u);
    Frame();
    // One update for each of the three frames: losing its neighbour cost the counter none.
    EXPECT_EQ(counter.updates, 3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneObjects, KeptAliveObjectsOutliveASceneChange) {
    // A scene is defined by a list of functions that fill it.
    world.DefineScene("Home", {[](Scene& scene) { scene.CreateObject("Castle"); }});
    GameObject& manager = Active().CreateObject("DialogManager");
    Ref<GameObject> kept = manager;
    Ref<GameObject> dropped = Active().CreateObject("Loading");
    world.KeepAlive(manager);

    // The change is complete when this returns, with no frame run in between.
    world.LoadScene("Home");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(world.Find("Castle")->Scene().Name(), "Home");
    EXPECT_EQ(world.Find("DialogManager"), kept.Get());
}

TEST(Worlds, AWorldEndsEveryObjectAndRoutineWithItAndTheNextStartsClean) {
    Hooks diary;
    {
        World world;
        GameObject& kept = world.ActiveScene().CreateObject("Kept");
        world.KeepAlive(kept);
        auto& walker = kept.AddComponent<Diarist>(diary, "kept");
        // The lambda must not capture. A coroutine keeps its parameters in its own frame, but
        // captures live in the closure, here a temporary that is gone after this statement.
        walker.StartRoutine([](Hooks& notes) -> Routine {
            // Its destructor is the witness that the suspended coroutine's frame was destroyed
            // along with its locals.
            struct Farewell {
                Hooks& notes;
                ~Farewell() { notes.push_back("routine ended"); }
            } farewell{notes};
            // Stays suspended here, since no frame is run in this world.
            co_await Seconds(3600);
        }(diary));
        world.ActiveScene().CreateObject("Room").AddComponent<Diarist>(diary, "room");
        diary.clear();
    }
    // Routines end first, then the scene's objects, then those kept alive, although "Kept" was
    // made before "Room".
    EXPECT_EQ(diary, (Hooks{"routine ended", "room:Disable", "room:Destroy", "kept:Disable", "kept:Destroy"}));

    World next;
    EXPECT_EQ(next.ComponentCount(), 0u);
    EXPECT_EQ(next.Routines().Count(), 0u);
    EXPECT_EQ(next.Find("Kept"), nullptr);
}

}  // namespace
}  // namespace Vorn::Engine
