#include "engine/ui/skeleton_image.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/skeleton_animation.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vorn::Engine {

void SkeletonImage::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields.Value("unitsHigh", unitsHigh);
    fields.Value("footing", footing);
}

SkeletonAnimation* SkeletonImage::Figure() const {
    auto* figure = GetComponentInChildren<SkeletonAnimation>();
    return figure && figure->IsInitialised() ? figure : nullptr;
}

void SkeletonImage::Draw(DrawContext& context) {
    const SkeletonAnimation* figure = Figure();
    if (!figure || unitsHigh <= 0.0f) return;
    const UiRect area = Rect().Rect();
    const float scale = area.size.y / unitsHigh;
    const glm::vec3 feet{area.min.x + area.size.x * 0.5f, area.min.y + area.size.y * footing, 0.0f};
    const glm::mat4 place = glm::scale(glm::translate(Transform().LocalToWorld(), feet), glm::vec3(scale, scale, 1.0f));
    const std::size_t first = context.quads.size();
    AppendSkeletonQuads(figure->Skeleton(), place, figure->look, context.quads);
    // The interface's layer, order, clip and fade, whatever the figure would wear in the world.
    for (std::size_t i = first; i < context.quads.size(); ++i) {
        Quad& quad = context.quads[i];
        quad.layer = context.layer;
        quad.sortingLayer = context.sortingLayer;
        context.Cut(quad);
        quad.colour *= _colour;
        quad.colour.a *= context.alpha;
    }
}

}  // namespace Vorn::Engine
