/*
 * Runs particle emitters through fixed time steps and checks how many particles live, where they
 * are drawn and how they look. The emitter tests build a ParticleSettings, construct an emitter
 * from it, start particles with Play or Emit, advance time through Update and read the outcome
 * from Count or the quads of AppendQuads. The last test goes through a template file on disk
 * instead and checks that its attributes arrive in the settings of the created components.
 */
#include <fstream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/animation/particles.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {
namespace {

const glm::mat4 Here(1.0f);

// Advances in equal steps. The small margin keeps float rounding in the summed time from adding an
// extra update at the end.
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
    // One second at 10 a second gives 10, plus the burst of 5. None has died, as each lives 3 s
    // and only 2 s have passed.
    EXPECT_EQ(emitter.Count(), 15u);
    EXPECT_FALSE(emitter.IsPlaying());
    // This brings the total to 4.1 s. The last particle was born by 1 s and dies by 4 s.
    Age(emitter, 2.1f);
    EXPECT_EQ(emitter.Count(), 0u);
    EXPECT_FALSE(emitter.IsAlive());

    settings.loop = true;
    settings.rate = 1000;
    settings.maxParticles = 50;
    ParticleEmitter capped(settings);
    capped.Play();
    // Half a second at 1000 a second would give hundreds, so the count can only stop at 50 through
    // maxParticles.
    Age(capped, 0.5f);
    EXPECT_EQ(capped.Count(), 50u);
}

TEST(Particles, GravityBendsTheFlightAndColourAndSizeFollowTheLife) {
    ParticleSettings settings;
    // With no rate, the single Emit below is the only source, so exactly one quad is expected.
    settings.rate = 0;
    settings.speedMin = settings.speedMax = 2;
    settings.direction = 0;  // to the right
    settings.gravity = {0, -10, 0};
    settings.lifetimeMin = settings.lifetimeMax = 1;
    settings.colourOverLife = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    settings.sizeOverLife = {{0, 0.2f}, {0.5f, 0.6f}};
    ParticleEmitter emitter(settings);
    emitter.Emit(1, Here);
    // The fine step keeps integration error well inside the 0.01 tolerance. After 0.5 s, x is 2 *
    // 0.5 = 1 and y is -10 * 0.25 / 2 = -1.25.
    Age(emitter, 0.5f, Here, 0.001f);
    std::vector<Quad> quads;
    emitter.AppendQuads(Here, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].world[3].x, 1.0f, 0.01f);
    EXPECT_NEAR(quads[0].world[3].y, -1.25f, 0.01f) << "half of g t squared";
    EXPECT_NEAR(quads[0].colour.r, 0.5f, 0.01f);
    EXPECT_NEAR(quads[0].colour.a, 0.5f, 0.01f);
    // Half of the 1 s life is gone, which is exactly the time of the last size key.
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
        // Born with the emitter at x = 2, then updated and drawn with it at x = 7. Speed is zero,
        // so x shows only which space the particle is kept in.
        emitter.Emit(1, start);
        emitter.Update(0.1f, later);
        std::vector<Quad> quads;
        emitter.AppendQuads(later, quads);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FLOAT_EQ(quads[0].world[3].x, space == SimulationSpace::World ? 2.0f : 7.0f) << int(space);
    }
}

TEST(Particles, ATemplateSetsUpAnEffectAndAFiguresLook) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("animation_templates_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the library reads it.
    std::ofstream(folder / "sparkle.xml") << R"(<template>
  <object name="Sparkle">
    <component type="ParticleSystem" rate="40" burst="12" loop="false" lifetime="0.5 1.5" speed="2 3"
               direction="45" spread="15" gravity="0 -9.8 0" startColour="#ffcc00" endColour="#ff000000"
               startSize="0.2" endSize="0.05" space="Local" seed="9" sortingLayer="3"/>
    <component type="SkeletonAnimation" timeScale="1.5" outlineWidth="0.02" outlineColour="#ffff00"/>
  </object>
</template>)";
    World world;
    TemplateLibrary library(folder);
    // The template names its components by these strings, so both types are registered before
    // Instantiate.
    library.Components().Add<ParticleSystem>("ParticleSystem");
    library.Components().Add<SkeletonAnimation>("SkeletonAnimation");
    GameObject& sparkle = library.Instantiate("sparkle", world.ActiveScene());
    std::filesystem::remove_all(folder);

    const ParticleSettings& s = sparkle.GetComponent<ParticleSystem>()->emitter.settings;
    EXPECT_EQ(s.rate, 40.0f);
    EXPECT_EQ(s.burst, 12);
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(s.lifetimeMin, 0.5f);
    EXPECT_EQ(s.lifetimeMax, 1.5f);
    EXPECT_EQ(s.speedMax, 3.0f);
    EXPECT_EQ(s.gravity, glm::vec3(0, -9.8f, 0));
    // Six digits leave alpha at 1, and cc is 204 / 255 = 0.8. The end colour has eight digits, the
    // last two giving alpha 0.
    EXPECT_EQ(s.colourOverLife.front().value, glm::vec4(1, 0.8f, 0, 1));
    EXPECT_EQ(s.colourOverLife.back().value, glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(s.sizeOverLife.back().value, 0.05f);
    EXPECT_EQ(s.space, SimulationSpace::Local);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.sortingLayer, 3);
    const SkeletonAnimation& figure = *sparkle.GetComponent<SkeletonAnimation>();
    EXPECT_EQ(figure.timeScale, 1.5f);
    EXPECT_EQ(figure.look.outlineWidth, 0.02f);
    EXPECT_EQ(figure.look.outlineColour, glm::vec4(1, 1, 0, 1));
}

}  // namespace
}  // namespace Vorn::Engine
