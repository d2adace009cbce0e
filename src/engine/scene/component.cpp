/*
 * Passes a component's requests on: switching and immediate destruction go to its object, routines
 * and delayed destruction to the world. The world is reached through the object, whose pointer
 * starts out null, so a component must sit on an object before it makes these calls.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {

Component::~Component() = default;

Engine::Transform& Component::Transform() const { return _object->Transform(); }

Engine::World& Component::World() const { return _object->World(); }

const FrameTime& Component::Time() const { return World().Time(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled) {
        // Under an inactive object only the flag changes, and the object is not told.
        if (_object->ActiveInHierarchy()) _object->Enable(*this);
    } else {
        _object->Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return _live; }

void Component::Destroy() {
    // Once destruction is under way or done, a further request does nothing, so it is not started
    // twice.
    if (_destroying || IsDestroyed()) return;
    World().AskToDestroy(*this);
}

void Component::DestroyNow() {
    if (_destroying || IsDestroyed()) return;
    _object->DestroyComponentNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return World().Routines().Start(*this, std::move(routine)); }

void Component::StopAllRoutines() { World().Routines().StopOwnedBy(*this); }

void Component::Bind(Fields&) {}

// The base's frame hooks mark themselves, so that the world stops calling them.
void Component::OnFixedStep() { _quiet |= QuietFixedStep; }

void Component::OnUpdate() { _quiet |= QuietUpdate; }

void Component::OnLateUpdate() { _quiet |= QuietLateUpdate; }

void Component::OnNotice(std::string_view) {}

}  // namespace Vorn::Engine
