#include "engine/render/world_view.h"

#include <cstdint>

#include "engine/animation/particles.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace Vorn::Engine {

namespace {

// What a component is to the world's picture. Its type alone decides, so the casts run once per component and the
// answer is kept on it.
enum Role : std::uint8_t {
    Unknown,
    Nothing,
    Drawable,
    Skeleton,
    Particles,
    Viewpoint,
    Interface,
};

Role FindRole(const Component& component) {
    if (dynamic_cast<const WorldDrawable*>(&component)) return Drawable;
    if (const auto* skeleton = dynamic_cast<const SkeletonAnimation*>(&component))
        return dynamic_cast<const InterfaceSkeleton*>(skeleton) ? Nothing : Skeleton;
    if (dynamic_cast<const ParticleSystem*>(&component)) return Particles;
    if (dynamic_cast<const WorldCamera*>(&component)) return Viewpoint;
    if (dynamic_cast<const Canvas*>(&component)) return Interface;
    return Nothing;
}

Role RoleOf(const Component& component) {
    std::uint8_t& role = component.DrawRole();
    if (role == Unknown) role = FindRole(component);
    return Role(role);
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
    const std::size_t count = object.ComponentCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Component& component = object.ComponentAt(i);
        // A live canvas on the object: its subtree belongs to the interface.
        if (RoleOf(component) == Interface && !component.IsDestroyed()) drawing = false;
    }
    const bool seeking = camera != nullptr && *camera == nullptr;
    if (!drawing && !seeking) return;
    for (std::size_t i = 0; i < count; ++i) {
        const Component& component = object.ComponentAt(i);
        const Role role = RoleOf(component);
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
