#pragma once
/// Particles: small quads that an emitter sends out and that fade, grow or fall over their lives. The same emitter
/// serves the world (units, a scene object's transform) and the interface (a canvas's pixels), since it only ever
/// sees the matrix that places it.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/skeleton_data.h"
#include "engine/render/quad.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {

enum class SimulationSpace {
    /// Particles stay where they were born when the emitter moves on: sparks, smoke trails.
    World,
    /// Particles move with the emitter: a glow around a badge.
    Local,
};

struct ParticleSettings {
    /// Particles a second while playing, and at once when play begins.
    float rate = 10;
    int burst = 0;
    /// Seconds of emitting; a looping emitter starts over, one that does not stops and lets its particles die.
    float duration = 1;
    bool loop = true;
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    /// Degrees counter-clockwise from +x in the emitter's space, and the spread either side of it.
    float direction = 90, spread = 0;
    /// Added to every particle's velocity each second, in the simulation space's units.
    glm::vec3 gravity{0.0f};
    float angularSpeedMin = 0, angularSpeedMax = 0;  // degrees a second
    /// Colour and size over the share of life lived (0..1).
    std::vector<Key<glm::vec4>> colourOverLife{{0, glm::vec4(1.0f)}, {1, glm::vec4(1, 1, 1, 0)}};
    std::vector<Key<float>> sizeOverLife{{0, 0.1f}, {1, 0.1f}};
    int maxParticles = 200;
    SimulationSpace space = SimulationSpace::World;
    TextureRegion region;
    int layer = 0;
    int sortingLayer = 0;
    std::uint32_t seed = 1;
};

/// Binds the fields that shape a particle's life (lifetime, speed, spin, direction, spread, gravity, start and end
/// colour and size, the most particles at once) to a template, for every component that owns an emitter.
void BindParticleShape(Fields& fields, ParticleSettings& settings);

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings = {});

    /// May change at any time; the seed takes effect at the next `Play`.
    ParticleSettings settings;

    /// Starts emitting from the beginning of the period, burst first, with the random sequence of the seed.
    void Play();
    /// Stops emitting; living particles live on.
    void Stop();
    void Clear();
    bool IsPlaying() const { return _playing; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    std::size_t Count() const { return _particles.size(); }

    /// Sends out `count` particles at once from the emitter's place.
    void Emit(int count, const glm::mat4& place);
    /// Ages, moves and emits; `place` is the emitter's matrix to the world (or the canvas).
    void Update(float seconds, const glm::mat4& place);
    /// Appends a quad a particle, oldest first.
    void AppendQuads(const glm::mat4& place, std::vector<Quad>& quads) const;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float rotation;
        float angularSpeed;
        float age;
        float lifetime;
    };
    float Random(float low, float high);

    std::vector<Particle> _particles;
    bool _playing = false;
    float _clock = 0;  // seconds into the emitting period
    float _owed = 0;   // particles due but not yet sent, as a fraction
    std::uint32_t _random;
};

/// An emitter on a scene object, placed by its transform. It starts playing on its first frame, once whoever made it
/// has set it up, and again whenever it is enabled after that.
class ParticleSystem : public Component {
public:
    /// A template sets the settings by name: rate, burst, duration, loop, lifetime and speed ("min max"), direction,
    /// spread, gravity, spin ("min max"), startColour, endColour, startSize, endSize, maxParticles, space
    /// ("World" or "Local"), layer, sortingLayer, seed, playOnEnable, unscaledTime.
    void Bind(Fields& fields) override;

    ParticleEmitter emitter;
    bool playOnEnable = true;
    bool unscaledTime = false;
    void AppendQuads(std::vector<Quad>& quads) const;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool _started = false;
};

}  // namespace Vorn::Engine
