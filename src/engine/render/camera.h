#pragma once
/// A point of view on the world, left-handed: x right, y up, z away from the viewer. A camera draws the quads whose
/// layer is in its mask, into the window or into a render target, after the cameras of a lower order.

#include <cstdint>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ray.h"

namespace Vorn::Engine {

class RenderTarget;

enum class Projection { Perspective, Orthographic };

struct Camera {
    Projection projection = Projection::Perspective;
    glm::vec3 position{0.0f, 0.0f, -10.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    /// Vertical, in degrees.
    float fieldOfView = 55.0f;
    /// Half the height of the view in world units.
    float orthographicSize = 5.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;

    /// Bit n draws the quads of layer n.
    std::uint32_t layerMask = 0xffffffffu;
    /// None keeps what earlier cameras drew; depth is cleared either way.
    std::optional<glm::vec4> clearColour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    /// Null draws into the window.
    const RenderTarget* target = nullptr;
    /// The part of the surface drawn on, as fractions of it: x, y from the lower left, width, height.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    int order = 0;

    /// An orthographic camera whose units are the surface's pixels, origin at the lower left and z = 0 in view, as
    /// the interface draws. It keeps what the cameras before it drew.
    static Camera Interface(glm::ivec2 surface);

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (layerMask >> layer & 1u) != 0; }

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// The pixel rectangle drawn on, of a surface of the given size.
    glm::ivec4 ViewportPixels(glm::ivec2 surface) const;

    /// The ray through a pixel of the surface (origin lower left), for hit tests.
    Ray ScreenRay(glm::vec2 pixel, glm::ivec2 surface) const;
    /// Where a world point lands: pixel x, y from the lower left, and its distance along the view (z).
    glm::vec3 WorldToScreen(glm::vec3 world, glm::ivec2 surface) const;
};

}  // namespace Vorn::Engine
