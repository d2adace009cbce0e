/*
 * Scales the interface surface by the world camera's viewport share, if there is a camera, and
 * compares width over height with the threshold.
 */
#include "app/screen_shape.h"

#include <glm/vec2.hpp>

#include "engine/render/world_view.h"
#include "engine/ui/interface.h"

namespace Vorn {

float ScreenShape::MainCameraAspect(const Engine::World& world) {
    const auto* ui = Engine::Interface::Find(world);
    if (!ui) return 0.0f;
    glm::vec2 drawn(ui->Surface());
    if (const Engine::Camera* camera = Engine::FindWorldCamera(world)) {
        drawn *= glm::vec2(camera->viewport.z, camera->viewport.w);
    }
    // A 2400 by 1080 surface gives about 2.22, which is wide; a zero height gives 0, which is not.
    return drawn.y > 0.0f ? drawn.x / drawn.y : 0.0f;
}

bool ScreenShape::IsWide(const Engine::World& world) { return MainCameraAspect(world) >= MaxAspectRatio; }

}  // namespace Vorn
