/*
 * Follows one particle effect from play to pool and back. A single short burst is played, its
 * object must switch itself off and enter the pool once the particles are dead, and renting must
 * return that same object, switched on but not playing.
 */
#include <gtest/gtest.h>

#include "app/particle_object.h"
#include "engine/animation/particles.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

using ParticleObjectTest = AppTest;

TEST_F(ParticleObjectTest, AnEffectGoesBackToItsPoolOnceItsLastParticleHasDied) {
    auto& object = app.World().ActiveScene().CreateObject("Sparks");
    auto& sparks = object.AddComponent<Engine::ParticleSystem>();
    sparks.playOnEnable = false;
    sparks.emitter.settings.rate = 0;
    // All five particles come from one burst and live 0.5 s, with no loop to renew them, so the
    // 800 ms run below outlasts them.
    sparks.emitter.settings.burst = 5;
    sparks.emitter.settings.duration = 0.1f;
    sparks.emitter.settings.loop = false;
    sparks.emitter.settings.lifetimeMin = sparks.emitter.settings.lifetimeMax = 0.5f;
    auto& effect = object.AddComponent<ParticleObject>();
    ParticleObjectPool pool(app.Templates());
    // The effect was built by hand rather than rented, so it has to be told which pool to return
    // to.
    effect.Pool = &pool;

    effect.Play();
    app.RunFrames(2);
    EXPECT_GT(sparks.emitter.Count(), 0u);
    EXPECT_TRUE(object.ActiveSelf());
    app.RunFor(std::chrono::milliseconds(800));
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(pool.KeptCount(), 1u);

    EXPECT_EQ(pool.Rent(), &effect);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FALSE(sparks.emitter.IsPlaying());
    EXPECT_EQ(sparks.emitter.Count(), 0u);
}

}  // namespace
}  // namespace Vorn::Testing
