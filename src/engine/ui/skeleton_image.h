#pragma once
/// A figure inside the interface: the first skeleton under this object, drawn in this rectangle as the interface
/// draws, so it takes the dialog's order, fade and mask. The skeleton animates as it would in the world; the world
/// leaves out what stands under a canvas, so it shows only here. Its feet stand at `footing` of the height from the
/// bottom, and `unitsHigh` of its units fill the rectangle's height.

#include "engine/ui/graphic.h"

namespace Vorn::Engine {

class SkeletonAnimation;

class SkeletonImage : public Graphic {
public:
    void Bind(Fields& fields) override;
    void Draw(DrawContext& context) override;

    /// The figure drawn: the first initialised skeleton of an active child; null while there is none.
    SkeletonAnimation* Figure() const;

    float unitsHigh = 2.0f;
    float footing = 0.05f;
};

}  // namespace Vorn::Engine
