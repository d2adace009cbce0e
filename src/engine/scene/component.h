#pragma once
/// The base of everything that sits on a scene object and takes part in the frame.
///
/// Hooks, in the order they come: `OnCreate` (at once, when the component is added or its template instantiated),
/// `OnEnable` (whenever it becomes enabled in an active object of a loaded scene), `OnStart` (once, before its first
/// fixed step or update, never while inactive and never after destruction), `OnFixedStep` (every 0.02 s of game
/// time), `OnUpdate`, `OnLateUpdate` (after every update of the frame), `OnDisable` and `OnDestroy`. What a hook
/// throws is logged and the frame goes on.
///
/// The base's `OnFixedStep`, `OnUpdate` and `OnLateUpdate` do nothing, and a component that leaves one of them to the
/// base is not called for it again: the frame passes it by. An override therefore never calls the base's own.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace Vorn::Engine {

class Fields;
class GameObject;
class Transform;
class World;
struct FrameTime;

class Component : public Referent {
public:
    Component() = default;
    ~Component() override;

    GameObject& Object() const { return *_object; }
    Engine::Transform& Transform() const;
    Engine::World& World() const;
    const FrameTime& Time() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the tree of a loaded scene, and not destroyed.
    bool IsActiveAndEnabled() const;

    /// The searches of `GameObject`, from this component's object.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    /// Destroys the component at the end of the frame; `DestroyNow` at once. Its memory lasts until the frame ends.
    void Destroy();
    void DestroyNow();

    /// Runs `routine` at once up to its first wait; it belongs to this component from then on.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Names the fields that a template may fill (see fields.h). A derived component calls its base first.
    virtual void Bind(Fields& fields);

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep();
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A named notice sent to the object tree this component is in (`GameObject::Notify`).
    virtual void OnNotice(std::string_view notice);

public:
    /// What the world's picture takes this component for, worked out from its type by the picture's walk the first
    /// time it meets it, and kept here so that it is not worked out again. 0 until then.
    std::uint8_t& DrawRole() const { return _drawRole; }

private:
    friend class GameObject;
    friend class World;

    /// The frame hooks found to be the base's, which the world no longer calls.
    enum QuietHook : std::uint8_t {
        QuietFixedStep = 1,
        QuietUpdate = 2,
        QuietLateUpdate = 4,
    };

    GameObject* _object = nullptr;
    std::size_t _slot = 0;  // in the world's list of components
    bool _enabled = true;
    bool _created = false;  // OnCreate has run
    bool _live = false;     // OnEnable has run and OnDisable has not
    bool _started = false;
    bool _destroying = false;  // Destroy was asked, or DestroyNow is under way
    std::uint8_t _quiet = 0;   // QuietHook bits
    mutable std::uint8_t _drawRole = 0;
};

}  // namespace Vorn::Engine
