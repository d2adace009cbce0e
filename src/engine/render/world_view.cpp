#include "engine/render/world_view.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/animation/particles.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace Vorn::Engine {

namespace {

// What a component is to the world's picture. Its type alone decides, so the casts run once per type and the frames
// after look the type up.
enum Role : std::uint8_t {
    Nothing,
    Drawable,
    Skeleton,
    Particles,
    Viewpoint,
    Interface,
};

Role RoleOf(const Component& component) {
    // Main thread only, as the scenes are.
    static std::unordered_map<const std::type_info*, Role> roles;
    const std::type_info* type = &typeid(component);
    if (const auto known = roles.find(type); known != roles.end()) return known->second;
    Role role = Nothing;
    if (dynamic_cast<const WorldDrawable*>(&component)) {
        role = Drawable;
    } else if (const auto* skeleton = dynamic_cast<const SkeletonAnimation*>(&component)) {
        role = dynamic_cast<const InterfaceSkeleton*>(skeleton) ? Nothing : Skeleton;
    } else if (dynamic_cast<const ParticleSystem*>(&component)) {
        role = Particles;
    } else if (dynamic_cast<const WorldCamera*>(&component)) {
        role = Viewpoint;
    } else if (dynamic_cast<const Canvas*>(&component)) {
        role = Interface;
    }
    roles.emplace(type, role);
    return role;
}

void AppendComponentQuads(const Component& component, Role role, std::vector<Quad>& quads) {
    if (!component.Enabled()) return;
    switch (role) {
        case Drawable: static_cast<const WorldDrawable&>(component).AppendQuads(quads); break;
        case Skeleton:
            if (const auto& skeleton = static_cast<const SkeletonAnimation&>(component); skeleton.IsInitialised())
                skeleton.AppendQuads(quads);
            break;
        case Particles: static_cast<const ParticleSystem&>(component).AppendQuads(quads); break;
        default: break;
    }
}

/// One walk for both: quads while `drawing` (never under a canvas), and the first enabled camera while `camera` is
/// asked for and not found yet.
void Walk(const GameObject& object, bool drawing, const Camera** camera, std::vector<Quad>& quads) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    // The roles of the first components, looked up once for the canvas and once more for drawing.
    constexpr std::size_t Kept = 8;
    Role roles[Kept];
    const std::size_t count = object.ComponentCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Component& component = object.ComponentAt(i);
        const Role role = RoleOf(component);
        if (i < Kept) roles[i] = role;
        // A live canvas on the object: its subtree belongs to the interface.
        if (role == Interface && !component.IsDestroyed()) drawing = false;
    }
    const bool seeking = camera != nullptr && *camera == nullptr;
    if (!drawing && !seeking) return;
    for (std::size_t i = 0; i < count; ++i) {
        const Component& component = object.ComponentAt(i);
        const Role role = i < Kept ? roles[i] : RoleOf(component);
        if (role == Viewpoint) {
            if (camera != nullptr && *camera == nullptr && component.Enabled())
                *camera = &static_cast<const WorldCamera&>(component).View();
        } else if (drawing) {
            AppendComponentQuads(component, role, quads);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), drawing, camera, quads);
}

}  // namespace

void AppendWorldQuads(const World& world, std::vector<Quad>& quads) {
    for (const Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) Walk(scene->Root(i), true, nullptr, quads);
    }
}

const Camera* FindWorldCamera(const World& world) {
    const Scene& scene = world.ActiveScene();
    const Camera* camera = nullptr;
    std::vector<Quad> none;
    for (std::size_t i = 0; i < scene.RootCount() && camera == nullptr; ++i) Walk(scene.Root(i), false, &camera, none);
    return camera;
}

const Camera* AppendWorldView(const World& world, std::vector<Quad>& quads) {
    const std::size_t first = quads.size();
    const Camera* camera = nullptr;
    const Scene& active = world.ActiveScene();
    for (std::size_t i = 0; i < active.RootCount(); ++i) Walk(active.Root(i), true, &camera, quads);
    if (camera == nullptr) {
        quads.resize(first);
        return nullptr;
    }
    const Scene& kept = world.KeepAliveScene();
    for (std::size_t i = 0; i < kept.RootCount(); ++i) Walk(kept.Root(i), true, nullptr, quads);
    return camera;
}

}  // namespace Vorn::Engine
