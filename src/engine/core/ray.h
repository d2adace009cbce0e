#pragma once
/// A half-line in world space: what a camera casts through a pixel and what boxes are hit by.

#include <glm/vec3.hpp>

namespace Vorn::Engine {

struct Ray {
    glm::vec3 origin{0.0f};
    /// A camera's rays are of length 1; a hit test takes any length and measures distances in it.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace Vorn::Engine
