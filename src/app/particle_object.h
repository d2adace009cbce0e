#pragma once
/// Effects that come and go in numbers (hits, coins, sparks): a pooled object with particle systems that goes back
/// to its pool by itself once its last particle has died.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class GameObject;
class ParticleSystem;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class ParticleObjectPool;

class ParticleObject : public Engine::Component {
public:
    /// Plays, or stops emitting, every particle system of the object and its children.
    void Play();
    void Stop();
    /// Stops and clears, as before it is rented again.
    void ResetObject();

    ParticleObjectPool* Pool = nullptr;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> _systems;
};

class ParticleObjectPool {
public:
    explicit ParticleObjectPool(Engine::TemplateLibrary& templates) : _templates(templates) {}
    ParticleObjectPool(const ParticleObjectPool&) = delete;

    /// The effect copied for each new one; its copies go beside it.
    void SetTemplate(const ParticleObject& prototype) {
        Template = Engine::Ref<ParticleObject>(const_cast<ParticleObject*>(&prototype));
    }

    /// A stopped effect, shown; play it where it belongs.
    ParticleObject* Rent();
    void Return(ParticleObject& effect);
    std::size_t KeptCount() const { return _kept.size(); }

    Engine::Ref<ParticleObject> Template;

private:
    Engine::TemplateLibrary& _templates;
    std::vector<Engine::Ref<ParticleObject>> _kept;
};

}  // namespace Vorn
