/*
 * Pins how Singleton finds or makes its one component in each world. An instance is looked for in
 * the world first and made in the keep-alive scene only when there is none, and a world that is
 * being destroyed hands out null. Log messages are captured where an error or a warning is part of
 * the result.
 */
#include "app/singleton.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/base/log_capture.h"

namespace Vorn::Testing {
namespace {

class Jukebox : public Singleton<Jukebox> {};

// Asks for the jukebox as it ends, as a component that the app's end destroys would.
class LastWords : public Engine::Component {
public:
    // The optional tells "never asked", which is empty, from "asked and given null". It must be
    // set before the object is destroyed, since OnDestroy writes through it.
    std::optional<Jukebox*>* answer = nullptr;

protected:
    void OnDestroy() override { *answer = Jukebox::Instance(Object().Scene().World()); }
};

TEST(Singleton, OneIsMadeOnDemandAndOutlivesSceneChanges) {
    Engine::World world;
    world.DefineScene("Next", {});
    Jukebox* made = Jukebox::Instance(world);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->Object().Scene(), &world.KeepAliveScene());
    world.LoadScene("Next");
    EXPECT_EQ(Jukebox::Instance(world), made);
    EXPECT_EQ(world.KeepAliveScene().RootCount(), 1u);
}

TEST(Singleton, OneAlreadyInTheSceneIsTheInstance) {
    Engine::World world;
    Engine::GameObject& holder = world.ActiveScene().CreateObject("Holder");
    // The search must also find a component under an inactive parent, or a second jukebox would be
    // made.
    holder.SetActive(false);
    Jukebox& placed = holder.CreateChild("Box").AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(world), &placed);
    EXPECT_EQ(world.KeepAliveScene().RootCount(), 0u);

    // Each world has its own.
    Engine::World other;
    Jukebox* second = Jukebox::Instance(other);
    EXPECT_NE(second, &placed);
    EXPECT_EQ(Jukebox::Instance(world), &placed);
}

TEST(Singleton, TwoFoundIsAnErrorAndTheFirstIsTheInstance) {
    LogCapture log;
    Engine::World world;
    Jukebox& first = world.ActiveScene().CreateObject("A").AddComponent<Jukebox>();
    world.ActiveScene().CreateObject("B").AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(world), &first);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "2 instances"));
}

TEST(Singleton, AnEndingAppGetsNoneAndAWarning) {
    LogCapture log;
    // Declared outside the block because it is written while the world's destructor runs, and read
    // after that.
    std::optional<Jukebox*> answer;
    {
        Engine::World world;
        Jukebox::Instance(world);
        world.ActiveScene().CreateObject("Last").AddComponent<LastWords>().answer = &answer;
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "[Singleton] The app is ending"));
}

}  // namespace
}  // namespace Vorn::Testing
