/*
 * Builds the view and projection matrices from the camera's fields at each call, so a changed
 * field counts at once. Both pixel conversions take their aspect from the rounded viewport
 * rectangle; ScreenRay inverts projection times view, and WorldToScreen applies it forwards.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Vorn::Engine {

Camera Camera::Interface(glm::ivec2 surface) {
    Camera camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = float(surface.y) * 0.5f;
    // With the planes below, world z from -99.9 to 100 is in view.
    camera.position = {float(surface.x) * 0.5f, float(surface.y) * 0.5f, -100.0f};
    camera.nearPlane = 0.1f;
    camera.farPlane = 200.0f;
    camera.clearColour.reset();
    return camera;
}

// `forward` needs no unit length, but must not be zero or parallel to `up`.
glm::mat4 Camera::ViewMatrix() const { return glm::lookAtLH(position, position + forward, up); }

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (projection == Projection::Perspective) {
        return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
    }
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

glm::ivec4 Camera::ViewportPixels(glm::ivec2 surface) const {
    const glm::vec2 size(surface);
    const auto x = int(std::lround(viewport.x * size.x));
    const auto y = int(std::lround(viewport.y * size.y));
    const auto width = int(std::lround(viewport.z * size.x));
    const auto height = int(std::lround(viewport.w * size.y));
    // At least one pixel each way, so the aspect never divides by zero.
    return {x, y, std::max(width, 1), std::max(height, 1)};
}

Ray Camera::ScreenRay(glm::vec2 pixel, glm::ivec2 surface) const {
    const glm::ivec4 area = ViewportPixels(surface);
    // In an area 800 wide starting at 0, pixel 600 gives 0.5.
    const glm::vec2 ndc = (pixel - glm::vec2(area.x, area.y)) / glm::vec2(area.z, area.w) * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(float(area.z) / float(area.w)) * ViewMatrix());
    // Depth -1 is the near plane in these matrices, so the ray starts there, not at `position`.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world, glm::ivec2 surface) const {
    const glm::ivec4 area = ViewportPixels(surface);
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(float(area.z) / float(area.w)) * view;
    // In perspective `clip.w` equals `view.z`: points behind the camera land mirrored, told apart
    // by their negative z.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 pixel = (ndc * 0.5f + 0.5f) * glm::vec2(area.z, area.w) + glm::vec2(area.x, area.y);
    return {pixel, view.z};
}

}  // namespace Vorn::Engine
