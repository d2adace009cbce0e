#pragma once
/// One textured rectangle to draw: what the scene, the interface and text hand the renderer each frame.
///
/// Opaque quads write depth and hide what lies behind them; pixels with less than half coverage are cut out. The rest
/// blend in order of sorting layer, then from far to near (view depth to 0.001), then in the order given. Nothing is
/// culled for facing away, and a world matrix that flattens z still draws.

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace Vorn::Engine {

/// A rectangle in the world that cuts what is drawn, as a mask on a world canvas needs. The rows take a world point to
/// the rectangle's own coordinates, which run from 0 to 1 across it and up it; pixels whose point falls outside are
/// not drawn. Being a rectangle in a plane, it cuts alike from every point of view.
struct WorldMask {
    glm::vec4 across{0.0f};
    glm::vec4 up{0.0f};

    bool operator==(const WorldMask&) const = default;
};

struct Quad {
    glm::mat4 world{1.0f};
    /// The rectangle in the quad's own space: its size, and the point of it at the local origin (0..1 of the size).
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    TextureRegion region;
    /// Multiplies the texture, with straight alpha.
    glm::vec4 colour{1.0f};
    /// The object layer, 0 to 31, that camera masks choose by.
    int layer = 0;
    int sortingLayer = 0;
    bool opaque = false;
    /// Pixels of the camera's surface outside this rectangle (x, y from the lower left, width, height) stay untouched,
    /// as a scroll view's mask needs. A width of 0 clips nothing.
    glm::ivec4 clip{0, 0, 0, 0};
    /// The world rectangle the quad is cut to, if any; both cuts may apply at once.
    std::optional<WorldMask> mask;
};

}  // namespace Vorn::Engine
