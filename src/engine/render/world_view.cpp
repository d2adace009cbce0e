#include "engine/render/world_view.h"

#include <bit>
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

// What the walk keeps on each object (`GameObject::DrawMark`): which of its components take part in the picture, and
// whether anything in its subtree draws or is a camera at all, inactive objects and disabled components included, so
// that a subtree with nothing to draw or see through is passed by whole, the search for the camera passes by those
// without one, and a component that takes no part is never looked at.
constexpr std::uint32_t Known = 1u << 31;
constexpr std::uint32_t Empty = 1u << 30;
// No camera in the subtree: a search for the camera alone passes it by.
constexpr std::uint32_t Blind = 1u << 29;
// More components than the slots below have bits for: those past them are all looked at.
constexpr std::uint32_t Crowded = 1u << 28;
constexpr std::uint32_t Slots = Crowded - 1;
constexpr std::size_t SlotCount = 28;

bool Draws(Role role) { return role == Drawable || role == Skeleton || role == Particles || role == Viewpoint; }

std::uint32_t MarkOf(const GameObject& object) {
    std::uint32_t& mark = object.DrawMark();
    if (mark & Known) return mark;
    std::uint32_t found = Known;
    bool draws = false;
    bool sees = false;
    const std::size_t count = object.ComponentCount();
    if (count > SlotCount) found |= Crowded;
    for (std::size_t i = 0; i < count; ++i) {
        const Role role = RoleOf(object.ComponentAt(i));
        if (role == Nothing) continue;
        if (i < SlotCount) found |= 1u << i;
        draws = draws || Draws(role);
        sees = sees || role == Viewpoint;
    }
    for (std::size_t i = 0; i < object.ChildCount() && !sees; ++i) {
        const std::uint32_t child = MarkOf(object.Child(i));
        draws = draws || !(child & Empty);
        sees = !(child & Blind);
    }
    if (!draws) found |= Empty;
    if (!sees) found |= Blind;
    mark = found;
    return found;
}

// Calls `visit` with each component of the object that takes part in the picture, in their order on the object.
template <typename Visit>
void EachTakingPart(const GameObject& object, std::uint32_t mark, Visit visit) {
    for (std::uint32_t slots = mark & Slots; slots != 0; slots &= slots - 1)
        visit(object.ComponentAt(std::size_t(std::countr_zero(slots))));
    if (mark & Crowded) {
        for (std::size_t i = SlotCount; i < object.ComponentCount(); ++i) visit(object.ComponentAt(i));
    }
}

/// One walk for both: quads while `drawing` (never under a canvas), and the first enabled camera while `camera` is
/// asked for and not found yet.
void Walk(const GameObject& object, bool drawing, const Camera** camera, std::vector<Quad>& quads) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    const std::uint32_t mark = MarkOf(object);
    if (mark & Empty || (!drawing && mark & Blind)) return;
    EachTakingPart(object, mark, [&](const Component& component) {
        // A live canvas on the object: its subtree belongs to the interface.
        if (RoleOf(component) == Interface && !component.IsDestroyed()) drawing = false;
    });
    const bool seeking = camera != nullptr && *camera == nullptr;
    if (!drawing && !seeking) return;
    EachTakingPart(object, mark, [&](const Component& component) {
        const Role role = RoleOf(component);
        if (role == Viewpoint) {
            if (camera != nullptr && *camera == nullptr && component.Enabled())
                *camera = &static_cast<const WorldCamera&>(component).View();
        } else if (drawing) {
            AppendComponentQuads(component, role, quads);
        }
    });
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
