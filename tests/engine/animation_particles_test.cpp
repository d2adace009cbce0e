#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/animation/particles.h"

namespace Vorn::Engine {
namespace {

const glm::mat4 Here(1.0f);

void Age(ParticleEmitter& emitter, float seconds, const glm::mat4& place = Here, float step = 0.02f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) emitter.Update(step, place);
}

TEST(Particles, ARateAndABurstSendTheRightCountAndTheyDieOfAge) {
    ParticleSettings settings;
    settings.rate = 10;
    settings.burst = 5;
    settings.duration = 1;
    settings.loop = false;
    settings.lifetimeMin = settings.lifetimeMax = 3;
    ParticleEmitter emitter(settings);
    emitter.Play();
    Age(emitter, 2);
    EXPECT_EQ(emitter.Count(), 15u);
    EXPECT_FALSE(emitter.IsPlaying());
    Age(emitter, 2.1f);
    EXPECT_EQ(emitter.Count(), 0u);
    EXPECT_FALSE(emitter.IsAlive());

    settings.loop = true;
    settings.rate = 1000;
    settings.maxParticles = 50;
    ParticleEmitter capped(settings);
    capped.Play();
    Age(capped, 0.5f);
    EXPECT_EQ(capped.Count(), 50u);
}

TEST(Particles, GravityBendsTheFlightAndColourAndSizeFollowTheLife) {
    ParticleSettings settings;
    settings.rate = 0;
    settings.speedMin = settings.speedMax = 2;
    settings.direction = 0;  // to the right
    settings.gravity = {0, -10, 0};
    settings.lifetimeMin = settings.lifetimeMax = 1;
    settings.colourOverLife = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    settings.sizeOverLife = {{0, 0.2f}, {0.5f, 0.6f}};
    ParticleEmitter emitter(settings);
    emitter.Emit(1, Here);
    Age(emitter, 0.5f, Here, 0.001f);
    std::vector<Quad> quads;
    emitter.AppendQuads(Here, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].world[3].x, 1.0f, 0.01f);
    EXPECT_NEAR(quads[0].world[3].y, -1.25f, 0.01f) << "half of g t squared";
    EXPECT_NEAR(quads[0].colour.r, 0.5f, 0.01f);
    EXPECT_NEAR(quads[0].colour.a, 0.5f, 0.01f);
    EXPECT_NEAR(quads[0].size.x, 0.6f, 0.01f);
}

TEST(Particles, WorldParticlesStayBehindAMovingEmitterAndLocalOnesGoWithIt) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSettings settings;
        settings.space = space;
        settings.speedMin = settings.speedMax = 0;
        settings.lifetimeMin = settings.lifetimeMax = 5;
        ParticleEmitter emitter(settings);
        const glm::mat4 start = glm::translate(glm::mat4(1.0f), {2, 0, 0});
        const glm::mat4 later = glm::translate(glm::mat4(1.0f), {7, 0, 0});
        emitter.Emit(1, start);
        emitter.Update(0.1f, later);
        std::vector<Quad> quads;
        emitter.AppendQuads(later, quads);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FLOAT_EQ(quads[0].world[3].x, space == SimulationSpace::World ? 2.0f : 7.0f) << int(space);
    }
}

}  // namespace
}  // namespace Vorn::Engine
