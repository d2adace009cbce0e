/*
 * Simulates particles on the CPU and turns the living ones into quads. `Play` resets the clock and
 * the random sequence, `Update` ages and moves what is alive and then sends out what has fallen
 * due, and `AppendQuads` reads the result without changing it. The component at the end drives one
 * emitter from its scene object's start, enable and update calls, with its transform as the
 * emitter's place. Fractions of a particle are carried in `_owed`, so the rate holds at any frame
 * length.
 */
#include "engine/animation/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/transform.h"

namespace Vorn::Engine {
namespace {

constexpr float Radians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

// `this->settings` is the member; the parameter of the same name has been moved from by then. A
// seed of 0 becomes 1 because xorshift never leaves the state 0.
ParticleEmitter::ParticleEmitter(ParticleSettings settings)
    : settings(std::move(settings)), _random(this->settings.seed ? this->settings.seed : 1) {}

void ParticleEmitter::Play() {
    _random = settings.seed ? settings.seed : 1;
    _playing = true;
    _clock = 0;
    // The burst is only owed here; it goes out with the next `Update`, and looping does not repeat
    // it.
    _owed = float(settings.burst);
}

void ParticleEmitter::Stop() { _playing = false; }

// Leaves the emitter playing and its clock running.
void ParticleEmitter::Clear() {
    _particles.clear();
    _owed = 0;
}

float ParticleEmitter::Random(float low, float high) {
    // xorshift32: the same seed sends the same particles, which keeps effects in tests and replays alike.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The upper 24 bits fit a float exactly, so the division gives a share from 0 up to, but not
    // including, 1.
    return low + (high - low) * float(_random >> 8) / float(1u << 24);
}

// What does not fit under `maxParticles` is dropped, not sent later. Each particle takes four
// random numbers in a fixed order (angle, speed, spin, lifetime); changing that order changes what
// a seed produces.
void ParticleEmitter::Emit(int count, const glm::mat4& place) {
    const bool world = settings.space == SimulationSpace::World;
    for (int i = 0; i < count && int(_particles.size()) < settings.maxParticles; ++i) {
        const float angle = (settings.direction + Random(-settings.spread, settings.spread)) * Radians;
        const glm::vec3 heading{std::cos(angle), std::sin(angle), 0.0f};
        Particle particle;
        particle.velocity = heading * Random(settings.speedMin, settings.speedMax);
        particle.position = glm::vec3(0.0f);
        if (world) {
            particle.position = glm::vec3(place * glm::vec4(0, 0, 0, 1));
            // A w of 0 lets the emitter's rotation and scale act on the velocity but not its
            // position.
            particle.velocity = glm::vec3(place * glm::vec4(particle.velocity, 0));
        }
        particle.rotation = 0;
        particle.angularSpeed = Random(settings.angularSpeedMin, settings.angularSpeedMax);
        particle.age = 0;
        // The floor keeps `AppendQuads` from dividing by a lifetime of zero.
        particle.lifetime = std::max(Random(settings.lifetimeMin, settings.lifetimeMax), 1e-3f);
        _particles.push_back(particle);
    }
}

void ParticleEmitter::Update(float seconds, const glm::mat4& place) {
    for (Particle& particle : _particles) {
        particle.age += seconds;
        particle.velocity += settings.gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.angularSpeed * seconds;
    }
    // Erasing after the ageing keeps the share of life below 1 for whatever is drawn, and keeps
    // the particles in order of birth.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!_playing) return;

    // Emitting stops at the end of a period that does not loop, counting only the part of the step inside it.
    float emitting = seconds;
    _clock += seconds;
    if (!settings.loop && _clock >= settings.duration) {
        // With a duration of 1, a clock at 0.9 and a step of 0.25, the clock reaches 1.15 and 0.1
        // seconds of emitting remain.
        emitting = std::max(0.0f, seconds - (_clock - settings.duration));
        _playing = false;
    } else if (settings.loop && settings.duration > 0.0f && _clock >= settings.duration) {
        _clock = std::fmod(_clock, settings.duration);
    }
    // At a rate of 10 and steps of 0.25, 2.5 are owed: 2 go out and 0.5 waits, so the next step
    // sends 3.
    _owed += settings.rate * emitting;
    const int due = int(std::floor(_owed));
    _owed -= float(due);
    Emit(due, place);
}

void ParticleEmitter::AppendQuads(const glm::mat4& place, std::vector<Quad>& quads) const {
    // World particles were already placed at birth, so placing them again would move them twice;
    // local ones take the emitter's present matrix.
    const glm::mat4 space = settings.space == SimulationSpace::World ? glm::mat4(1.0f) : place;
    for (const Particle& particle : _particles) {
        const float life = particle.age / particle.lifetime;
        const glm::vec4 colour = Sample(settings.colourOverLife, life);
        if (colour.a <= 0.0f) continue;
        const float size = Sample(settings.sizeOverLife, life);
        const float cosine = std::cos(particle.rotation * Radians), sine = std::sin(particle.rotation * Radians);
        glm::mat4 local(1.0f);
        local[0] = {cosine, sine, 0, 0};
        local[1] = {-sine, cosine, 0, 0};
        local[3] = glm::vec4(particle.position, 1);
        Quad quad;
        quad.world = space * local;
        quad.size = {size, size};
        quad.region = settings.region;
        quad.colour = colour;
        quad.layer = settings.layer;
        quad.sortingLayer = settings.sortingLayer;
        quads.push_back(quad);
    }
}

void BindParticleShape(Fields& fields, ParticleSettings& s) {
    // The inner function keeps references to the two settings, so these must still exist when the
    // field is read.
    const auto range = [&fields](std::string_view name, float& low, float& high) {
        fields.Add(name, [&low, &high](const FieldInput& in) {
            const glm::vec4 pair = in.Vector(2);
            low = pair.x;
            high = pair.y;
        });
    };
    range("lifetime", s.lifetimeMin, s.lifetimeMax);
    range("speed", s.speedMin, s.speedMax);
    range("spin", s.angularSpeedMin, s.angularSpeedMax);
    fields.Value("direction", s.direction);
    fields.Value("spread", s.spread);
    fields.Value("gravity", s.gravity);
    // Start and end are the first and last keys, so both lists need at least one key; keys between
    // them stay as they are.
    fields.Colour("startColour", s.colourOverLife.front().value);
    fields.Colour("endColour", s.colourOverLife.back().value);
    fields.Value("startSize", s.sizeOverLife.front().value);
    fields.Value("endSize", s.sizeOverLife.back().value);
    fields.Value("maxParticles", s.maxParticles);
}

void ParticleSystem::Bind(Fields& fields) {
    Component::Bind(fields);
    ParticleSettings& s = emitter.settings;
    fields.Value("rate", s.rate);
    fields.Value("burst", s.burst);
    fields.Value("duration", s.duration);
    fields.Value("loop", s.loop);
    BindParticleShape(fields, s);
    fields.Choice("space", s.space, {{"World", SimulationSpace::World}, {"Local", SimulationSpace::Local}});
    fields.Value("layer", s.layer);
    fields.Value("sortingLayer", s.sortingLayer);
    fields.Add("seed", [&s](const FieldInput& in) { s.seed = std::uint32_t(in.Integer()); });
    fields.Value("playOnEnable", playOnEnable);
    fields.Value("unscaledTime", unscaledTime);
}

void ParticleSystem::AppendQuads(std::vector<Quad>& quads) const {
    emitter.AppendQuads(Transform().LocalToWorld(), quads);
}

void ParticleSystem::OnStart() {
    _started = true;
    // An emitter that was already set playing by hand is not restarted.
    if (playOnEnable && !emitter.IsPlaying()) emitter.Play();
}

void ParticleSystem::OnEnable() {
    // Before `OnStart` has run this does nothing, which leaves time to change the settings first.
    if (_started && playOnEnable && !emitter.IsPlaying()) emitter.Play();
}

void ParticleSystem::OnUpdate() {
    emitter.Update(unscaledTime ? Time().unscaledDelta : Time().delta, Transform().LocalToWorld());
}

}  // namespace Vorn::Engine
