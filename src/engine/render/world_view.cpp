#include "engine/render/world_view.h"

#include "engine/animation/particles.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace Vorn::Engine {

namespace {

void AppendComponentQuads(const Component& component, std::vector<Quad>& quads) {
    if (!component.Enabled()) return;
    if (const auto* drawable = dynamic_cast<const WorldDrawable*>(&component)) {
        drawable->AppendQuads(quads);
    } else if (const auto* skeleton = dynamic_cast<const SkeletonAnimation*>(&component)) {
        if (skeleton->IsInitialised() && !dynamic_cast<const InterfaceSkeleton*>(skeleton))
            skeleton->AppendQuads(quads);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&component)) {
        particles->AppendQuads(quads);
    }
}

void AppendObjectQuads(const GameObject& object, std::vector<Quad>& quads) {
    if (!object.ActiveSelf() || object.IsDestroying() || object.GetComponent<Canvas>()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) AppendComponentQuads(object.ComponentAt(i), quads);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) AppendObjectQuads(object.Child(i), quads);
}

const Camera* FindCamera(const GameObject& object) {
    if (!object.ActiveSelf() || object.IsDestroying()) return nullptr;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* camera = dynamic_cast<const WorldCamera*>(&object.ComponentAt(i));
        if (camera && camera->Enabled()) return &camera->View();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (const Camera* found = FindCamera(object.Child(i))) return found;
    }
    return nullptr;
}

}  // namespace

void AppendWorldQuads(const World& world, std::vector<Quad>& quads) {
    for (const Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) AppendObjectQuads(scene->Root(i), quads);
    }
}

const Camera* FindWorldCamera(const World& world) {
    const Scene& scene = world.ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (const Camera* found = FindCamera(scene.Root(i))) return found;
    }
    return nullptr;
}

}  // namespace Vorn::Engine
