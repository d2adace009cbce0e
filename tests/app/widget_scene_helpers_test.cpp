/*
 * Checks the helpers that work on scene objects: scheduled callbacks, rolling numbers, pools of
 * components and objects, and searches through a subtree. The fixture puts one object on the
 * canvas with a label to write to and a behaviour to schedule on. Timed tests move the app on by
 * frames or milliseconds and count callbacks, while pool tests compare the rented pointers to tell
 * a reused object from a new one.
 */
#include <gtest/gtest.h>

#include "app/component_pool.h"
#include "app/component_utils.h"
#include "app/localized_text_pool.h"
#include "app/scene_object_extensions.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

namespace Scene = SceneObjectExtensions;

// Adds nothing to the base class; the helpers only need a component that can be enabled and
// disabled.
class Behaviour : public Engine::Component {};

class SceneHelpersTest : public AppTest {
protected:
    SceneHelpersTest() {
        auto& object = app.Canvas().CreateChild("Counter");
        object.AddComponent<Engine::RectTransform>();
        label = &object.AddComponent<Engine::Label>();
        behaviour = &object.AddComponent<Behaviour>();
    }
    Engine::Label* label = nullptr;
    Behaviour* behaviour = nullptr;
};

TEST_F(SceneHelpersTest, ScheduledWorkRunsOnlyOnAnActiveBehaviour) {
    int runs = 0;
    behaviour->SetEnabled(false);
    // Refused work is dropped, not kept for later: runs is still 0 well after the behaviour is
    // enabled again.
    EXPECT_FALSE(Scene::ScheduleOnce(*behaviour, 0.1f, [&] { ++runs; }));
    behaviour->SetEnabled(true);
    EXPECT_TRUE(Scene::ScheduleOnce(*behaviour, 0.5f, [&] { ++runs; }));
    // At 400 ms the 0.5 s have not passed; at 600 ms they have, and the callback has run once.
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_EQ(runs, 0);
    app.RunFor(std::chrono::milliseconds(200));
    EXPECT_EQ(runs, 1);

    int checks = 0;
    int completed = 0;
    // The third check answers true, which ends the loop and calls the completion. The two frames
    // left over from the five must add neither a check nor a completion.
    Scene::ScheduleLoop(
        *behaviour, [&] { return ++checks == 3; }, [&] { ++completed; });
    EXPECT_EQ(checks, 0) << "the first check comes after the first wait";
    app.RunFrames(5);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneHelpersTest, RollsANumberUpAndLandsOnItsEnd) {
    struct Case {
        float time;
        std::string format;
        std::string first;
        std::string last;
    } cases[] = {
        {1.0f, "", "0", "100"},
        {1.0f, "+{0} gold", "0", "+100 gold"},
        {0.0f, "", "0", "100"},  // no time: it lands at once rather than dividing by nothing
    };
    for (const auto& c : cases) {
        int done = 0;
        Scene::RollToNumber(*behaviour, *label, 0, 100, c.time, c.format, [&] { ++done; });
        // The start value appears at once and without the format: "0", not "+0 gold".
        EXPECT_EQ(label->Text(), c.first);
        app.RunFor(std::chrono::milliseconds(500));
        // Halfway through a one-second roll the text must lie strictly between the two ends. A
        // roll without time is already over by then, so it is left out.
        if (c.time > 0) {
            EXPECT_NE(label->Text(), c.first);
            EXPECT_NE(label->Text(), c.last);
            EXPECT_EQ(done, 0);
        }
        app.RunFor(std::chrono::milliseconds(700));
        EXPECT_EQ(label->Text(), c.last) << c.time;
        EXPECT_EQ(done, 1);
    }

    // On a hidden object no frame would advance the roll, so the end value and the callback must
    // both arrive within the call itself.
    label->Object().SetActive(false);
    int done = 0;
    Scene::RollToNumber(*behaviour, *label, 0, 42, 1.0f, "", [&] { ++done; });
    EXPECT_EQ(label->Text(), "42");
    EXPECT_EQ(done, 1);
}

TEST_F(SceneHelpersTest, APoolBuildsNothingAfterWarmUp) {
    ComponentPool<Engine::Label> pool(app.Templates(),
                                      *app.Show("widgets/badge").GetComponentInChildren<Engine::Label>(true));
    Engine::Label* first = pool.Rent();
    Engine::Label* second = pool.Rent();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    // Of two rented labels only the first goes back, so the next Rent must return that one and
    // leave nothing kept.
    pool.Return(*first);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_EQ(pool.Rent(), first);
    EXPECT_TRUE(first->Object().ActiveSelf());
    EXPECT_EQ(pool.KeptCount(), 0u);

    // Without a container the pool logs an error and returns null, so a caller has to be ready for
    // null from Rent.
    LocalizedTextPool labels(app.Templates(), nullptr);
    app.ExpectLogError("LocalizedTextPool _container is null.");
    EXPECT_EQ(labels.Rent(), nullptr);
}

TEST_F(SceneHelpersTest, AnObjectPoolReusesReturnedObjectsAndReplacesDestroyedOnes) {
    Engine::GameObject& bullet = app.Show("widgets/badge");
    Engine::GameObject& flight = app.Canvas().CreateChild("Flight");
    flight.AddComponent<Engine::RectTransform>();
    // The pool copies the template and puts the copies under the given parent; the template itself
    // is not handed out.
    SceneObjectPool pool(app.Templates(), bullet, &flight);
    Engine::GameObject* first = pool.Rent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), &flight);
    EXPECT_NE(first, &bullet);
    EXPECT_NE(first->GetComponentInChildren<Engine::Label>(true), nullptr) << "a copy of the whole template";

    pool.Return(*first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool.Rent(), first);
    EXPECT_TRUE(first->ActiveSelf());

    pool.Return(*first);
    // Destroys an object while the pool is keeping it. Rent must pass over the dead entry and
    // build a new object, and the count of 0 shows that the entry was dropped too.
    first->DestroyNow();
    Engine::GameObject* fresh = pool.Rent();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveSelf());
    EXPECT_EQ(pool.KeptCount(), 0u);
}

TEST_F(SceneHelpersTest, SearchesOfASubtreePreferTheNearestAndChangeEveryLayer) {
    // Root/A/Target (deep, comes first) and Root/Target (direct, comes later); labels on Root/A/Target and on the
    // hidden Root/B/Name.
    Engine::GameObject& root = app.Canvas().CreateChild("Root");
    Engine::GameObject& deep = root.CreateChild("A").CreateChild("Target");
    Engine::GameObject& near = root.CreateChild("Target");
    Engine::GameObject& hidden = root.CreateChild("B");
    hidden.SetActive(false);
    Engine::GameObject& named = hidden.CreateChild("Name");
    Engine::Label& nameLabel = named.AddComponent<Engine::Label>();
    deep.AddComponent<Engine::Label>();

    // The direct child wins although the deeper Target comes first in order. Searching from A
    // finds the deep one, and a hidden parent does not hide its children from the search.
    EXPECT_EQ(ComponentUtils::GetChildByName(root, "Target"), &near);
    EXPECT_EQ(ComponentUtils::GetChildByName(root.Child(0), "Target"), &deep);
    EXPECT_EQ(ComponentUtils::GetChildByName(root, "Name"), &named);
    EXPECT_EQ(ComponentUtils::GetChildByName(root, "None"), nullptr);
    EXPECT_EQ(ComponentUtils::GetComponentByName<Engine::Label>(root, "Name"), &nameLabel);
    // A exists but has no label of its own. The label on its child must not be returned in its
    // place.
    EXPECT_EQ(ComponentUtils::GetComponentByName<Engine::Label>(root, "A"), nullptr);

    // The layer has to reach the root itself, the grandchildren and the hidden branch, so each is
    // checked by name.
    ComponentUtils::SetLayersRecursively(root, 9);
    for (const Engine::GameObject* object : {&root, &deep, &near, &hidden, &named}) {
        EXPECT_EQ(object->Layer(), 9) << object->Name();
    }
}

}  // namespace
}  // namespace Vorn::Testing
