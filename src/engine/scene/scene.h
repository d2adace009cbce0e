#pragma once
/// One scene of the world: a named set of root objects. A scene that is still loading is not live: its objects exist
/// (their `OnCreate` has run) but are inactive in the tree until the scene takes over.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Engine {

class GameObject;
class World;

class Scene {
public:
    Scene(Engine::World& world, std::string name);
    Scene(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    Engine::World& World() const { return _world; }
    bool IsLive() const { return _live; }

    GameObject& CreateObject(std::string name);
    std::size_t RootCount() const { return _roots.size(); }
    GameObject& Root(std::size_t index) const { return *_roots.at(index); }

    /// An object by its path from the roots, such as "Canvas/Dialogs/RoomInfoDialog"; inactive ones included.
    GameObject* Find(std::string_view path) const;
    /// The first object of that name, depth first through the roots in order.
    GameObject* FindDescendant(std::string_view name) const;

private:
    friend class GameObject;
    friend class Engine::World;
    void SetLive(bool live);
    void DestroyAllNow();

    Engine::World& _world;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _live = false;
};

}  // namespace Vorn::Engine
