#pragma once
// A world camera whose view the test sets by hand.

#include "engine/render/camera.h"
#include "engine/render/world_view.h"

namespace Vorn::Testing {

class FixedCamera final : public Engine::WorldCamera {
public:
    const Engine::Camera& View() const override { return camera; }
    Engine::Camera camera;
};

}  // namespace Vorn::Testing
