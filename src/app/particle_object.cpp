/*
 * An effect gathers its particle systems once on creation and watches them each update; when none
 * is alive it hands itself back to the pool that made it. The pool hides returned effects and
 * prefers them over new copies.
 */
#include "app/particle_object.h"

#include "engine/animation/particles.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"

namespace Vorn {

void ParticleObject::OnCreate() {
    for (auto* system : Object().GetComponentsInChildren<Engine::ParticleSystem>(true)) _systems.emplace_back(system);
}

void ParticleObject::Play() {
    for (auto& system : _systems) {
        if (system) system->emitter.Play();
    }
}

void ParticleObject::Stop() {
    for (auto& system : _systems) {
        if (system) system->emitter.Stop();
    }
}

void ParticleObject::ResetObject() {
    for (auto& system : _systems) {
        if (!system) continue;
        system->emitter.Stop();
        system->emitter.Clear();
    }
}

void ParticleObject::OnUpdate() {
    // An effect that no pool made stays where it is after its particles die.
    if (!Pool) return;
    for (auto& system : _systems) {
        // One living system keeps the whole effect out. A rented effect comes cleared, so play it
        // before its next update or it goes straight back.
        if (system && system->emitter.IsAlive()) return;
    }
    Pool->Return(*this);
}

ParticleObject* ParticleObjectPool::Rent() {
    ParticleObject* effect = nullptr;
    // Kept effects may have been destroyed meanwhile; their empty references are dropped until a
    // living one turns up.
    while (!effect && !_kept.empty()) {
        effect = _kept.back().Get();
        _kept.pop_back();
    }
    if (!effect && Template && Template->Object().Parent()) {
        effect = _templates.Clone(Template->Object(), *Template->Object().Parent()).GetComponent<ParticleObject>();
        if (effect) effect->Pool = this;
    }
    if (!effect) return nullptr;
    effect->ResetObject();
    effect->Object().SetActive(true);
    return effect;
}

void ParticleObjectPool::Return(ParticleObject& effect) {
    effect.Object().SetActive(false);
    _kept.emplace_back(&effect);
}

}  // namespace Vorn
