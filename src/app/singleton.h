#pragma once
/// One component of a type for the whole world, found where it already is or made on demand:
///
///     class MusicBox : public Singleton<MusicBox> { ... };
///     MusicBox* box = MusicBox::Instance(world);
///
/// `Instance` looks for the component among the objects of the scene on screen and of the kept-alive scene; when
/// there is none it makes one on a new object that outlives scene changes. More than one found is an error in the
/// log (the first is answered). Once the world has begun to end, it answers null with a warning rather than make
/// one that nothing would ever destroy. Any thread may ask; the world itself is the main thread's.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/reactive/type_id.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Vorn {

template <typename T>
class Singleton : public Engine::Component {
public:
    static T* Instance(Engine::World& world) {
        const std::lock_guard lock(guard);
        if (world.IsEnding()) {
            Engine::Log::Warning("[Singleton] The app is ending: no instance of {} is given out",
                                 Engine::TypeNameOf<T>());
            return nullptr;
        }
        if (instance && &instance->Object().Scene().World() == &world && !instance->Object().IsDestroying()) {
            return instance.Get();
        }
        std::vector<T*> found = FindIn(world.ActiveScene());
        for (T* kept : FindIn(world.KeepAliveScene())) found.push_back(kept);
        if (found.size() > 1) {
            Engine::Log::Error("[Singleton] There are {} instances of {}; there should never be more than one",
                               found.size(), Engine::TypeNameOf<T>());
        }
        if (found.empty()) {
            Engine::GameObject& object =
                world.KeepAliveScene().CreateObject("(singleton) " + std::string(Engine::TypeNameOf<T>()));
            found.push_back(&object.AddComponent<T>());
        }
        instance = found.front();
        return instance.Get();
    }

private:
    static std::vector<T*> FindIn(const Engine::Scene& scene) {
        std::vector<T*> found;
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            for (T* component : scene.Root(i).template GetComponentsInChildren<T>(true)) {
                if (!component->Object().IsDestroying()) found.push_back(component);
            }
        }
        return found;
    }

    static inline std::mutex guard;
    static inline Engine::Ref<T> instance;
};

}  // namespace Vorn
