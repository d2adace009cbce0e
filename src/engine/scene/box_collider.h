#pragma once
/// Boxes that rays can hit: taps on rooms and dwellers. A box is axis-aligned in its object's space and follows the
/// object's placement; a box without thickness (a size or scale of 0 along one axis) is a flat rectangle and still
/// hits.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/ray.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Vorn::Engine {

class BoxCollider;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0;  // along the ray, in lengths of its direction
    glm::vec3 point{0.0f};
};

class BoxCollider final : public Component {
public:
    /// In the object's own space.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    void Bind(Fields& fields) override;
    /// Where the ray first meets the box at a distance of 0 to `maxDistance`; from inside, at distance 0.
    std::optional<float> Intersect(const Ray& ray, float maxDistance) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// The nearest box of the given layers that the ray hits within `maxDistance`, among enabled boxes of active objects.
/// Of two at the same distance, the one made first wins.
std::optional<RaycastHit> Raycast(const World& world, const Ray& ray, float maxDistance = 1e30f,
                                  LayerMask layers = AllLayers);

}  // namespace Vorn::Engine
