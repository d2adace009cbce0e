/*
 * Draws a child skeleton figure as quads inside an interface rectangle. `Draw` finds the figure,
 * has `Placement` choose an origin and a scale, appends the quads and then gives them the
 * interface's sorting, clip and tint.
 */
#include "engine/ui/skeleton_image.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vorn::Engine {

void SkeletonImage::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields.Value("unitsHigh", unitsHigh);
    fields.Value("footing", footing);
    fields.Value("framePadding", framePadding);
    fields.Value("frameShare", frameShare);
}

// The order of `frameBones` is the order of preference. A bone without length is passed over, as
// it gives no span to scale by.
const Bone* SkeletonImage::FrameBone(const Skeleton& skeleton) const {
    for (const std::string& name : frameBones) {
        for (const Bone& bone : skeleton.Bones()) {
            if (bone.Name() == name && bone.Length() > 0.0f) return &bone;
        }
    }
    return nullptr;
}

std::pair<glm::vec2, float> SkeletonImage::Placement(const UiRect& area, const Skeleton& skeleton) const {
    const glm::vec2 centre = area.min + area.size * 0.5f;
    if (const Bone* bone = FrameBone(skeleton)) {
        const glm::vec2 start = bone->LocalToWorld({0.0f, 0.0f});
        const glm::vec2 end = bone->LocalToWorld({bone->Length(), 0.0f});
        const float span = glm::length(end - start);
        if (span > 0.0f) {
            // An area 220 wide with padding 10, share 0.5 and a span of 50 gives a scale of 2.
            // Padding wider than the area gives 0 rather than a mirrored figure.
            const float scale = std::max(0.0f, area.size.x - 2.0f * framePadding) * frameShare / span;
            // Puts the bone's midpoint, once scaled, on the area's centre.
            return {centre - (start + end) * 0.5f * scale, scale};
        }
    }
    // Without a usable bone the height decides: 300 high with `unitsHigh` 600 scales by 0.5.
    // `Draw` has already ruled out a `unitsHigh` of zero.
    return {{centre.x, area.min.y + area.size.y * footing}, area.size.y / unitsHigh};
}

SkeletonAnimation* SkeletonImage::Figure() const {
    auto* figure = GetComponentInChildren<SkeletonAnimation>();
    return figure && figure->IsInitialised() ? figure : nullptr;
}

void SkeletonImage::Draw(DrawContext& context) {
    const SkeletonAnimation* figure = Figure();
    if (!figure || unitsHigh <= 0.0f) return;
    const auto [origin, scale] = Placement(Rect().Rect(), figure->Skeleton());
    const glm::mat4 place =
        glm::scale(glm::translate(Transform().LocalToWorld(), glm::vec3(origin, 0.0f)), glm::vec3(scale, scale, 1.0f));
    // The list may already hold other graphics' quads; only those from here on are restyled.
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
