#pragma once
/// A figure inside the interface: the first skeleton under this object, drawn in this rectangle as the interface
/// draws, so it takes the dialog's order, fade and mask. The skeleton animates as it would in the world; the world
/// leaves out what stands under a canvas, so it shows only here. Its feet stand at `footing` of the height from the
/// bottom, and `unitsHigh` of its units fill the rectangle's height. Framed on a bone instead (`frameBones`, the first
/// of them that the skeleton has with a length), the bone's middle sits at the rectangle's centre and its length spans
/// the rectangle's width less `framePadding` at each side, as a portrait frames a head.

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/graphic.h"

namespace Vorn::Engine {

class Bone;
class Skeleton;
class SkeletonAnimation;

class SkeletonImage : public Graphic {
public:
    void Bind(Fields& fields) override;
    void Draw(DrawContext& context) override;

    /// The figure drawn: the first initialised skeleton of an active child; null while there is none.
    SkeletonAnimation* Figure() const;

    float unitsHigh = 2.0f;
    float footing = 0.05f;
    std::vector<std::string> frameBones;
    float framePadding = 0.0f;
    float frameShare = 1.0f;

private:
    const Bone* FrameBone(const Skeleton& skeleton) const;
    /// Where the skeleton's origin goes in the rectangle, and how large one of its units is drawn.
    std::pair<glm::vec2, float> Placement(const UiRect& area, const Skeleton& skeleton) const;
};

}  // namespace Vorn::Engine
