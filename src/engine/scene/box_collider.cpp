#include "engine/scene/box_collider.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {

void BoxCollider::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("center", center);
    fields.Value("size", size);
}

void BoxCollider::OnCreate() { World().RegisterCollider(*this); }

void BoxCollider::OnDestroy() { World().UnregisterCollider(*this); }

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    const glm::mat4& toWorld = Transform().LocalToWorld();
    const glm::vec3 middle = glm::vec3(toWorld * glm::vec4(center, 1.0f));
    // The box's half edges in world space. They may be skewed by a parent's scale, or have no length at all.
    const glm::mat3 axes(toWorld);
    const glm::vec3 edges[3] = {axes[0] * (size.x * 0.5f), axes[1] * (size.y * 0.5f), axes[2] * (size.z * 0.5f)};
    constexpr float Tiny = 1e-12f;

    // The direction of each edge; a flat box's missing one stands square to the other two.
    glm::vec3 directions[3];
    int flat = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float length = glm::length(edges[axis]);
        if (length >= Tiny) {
            directions[axis] = edges[axis] / length;
        } else if (flat < 0) {
            flat = axis;
        } else {
            return std::nullopt;  // a line or a point: nothing to hit
        }
    }
    if (flat >= 0) {
        directions[flat] = glm::normalize(glm::cross(directions[(flat + 1) % 3], directions[(flat + 2) % 3]));
    }

    float nearest = 0.0f;
    float farthest = maxDistance;
    for (int face = 0; face < 3; ++face) {
        // Each pair of faces is a slab between two planes. A flat box is a slab of no width along its flat axis,
        // which the ray crosses at one distance.
        glm::vec3 normal = glm::cross(directions[(face + 1) % 3], directions[(face + 2) % 3]);
        const float length = glm::length(normal);
        if (length < Tiny) return std::nullopt;
        normal /= length;
        const float half = std::abs(glm::dot(edges[face], normal));
        const float offset = glm::dot(middle - ray.origin, normal);
        const float along = glm::dot(ray.direction, normal);
        if (std::abs(along) < Tiny) {
            if (std::abs(offset) > half + 1e-6f) return std::nullopt;
            continue;
        }
        float enter = (offset - half) / along;
        float leave = (offset + half) / along;
        if (enter > leave) std::swap(enter, leave);
        nearest = std::max(nearest, enter);
        farthest = std::min(farthest, leave);
        if (nearest > farthest) return std::nullopt;
    }
    return nearest;
}

std::optional<RaycastHit> Raycast(const World& world, const Ray& ray, float maxDistance, LayerMask layers) {
    std::optional<RaycastHit> best;
    for (BoxCollider* collider : world.Colliders()) {
        if (!collider->IsActiveAndEnabled() || !(layers & LayerBit(collider->Object().Layer()))) continue;
        auto distance = collider->Intersect(ray, maxDistance);
        if (!distance || (best && *distance >= best->distance)) continue;
        best = RaycastHit{collider, *distance, ray.origin + ray.direction * *distance};
    }
    return best;
}

}  // namespace Vorn::Engine
