#pragma once
/// How one camera's quads become vertices and draw calls, without touching the graphics card: opaque quads first,
/// grouped by texture, then the blended ones in drawing order, with neighbours of one texture merged into one call.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/camera.h"
#include "engine/render/quad.h"

namespace Vorn::Engine {

struct QuadVertex {
    float position[3];
    float uv[2];
    std::uint8_t colour[4];
};

struct Batch {
    const Texture* texture;  // null for plain white
    bool opaque;
    glm::ivec4 clip;
    std::optional<WorldMask> mask;
    int firstQuad;
    int quadCount;
};

class BatchPlan {
public:
    /// Replaces the plan with one for these quads as the camera sees them. Quads are taken by index into `quads`.
    /// Given the aspect of the view it draws to, the plan leaves out the quads wholly outside the view, which would
    /// give no pixel: the driver never sees them.
    void Build(const Camera& camera, std::span<const Quad> quads, std::optional<float> aspect = std::nullopt);

    std::span<const QuadVertex> Vertices() const { return _vertices; }
    std::span<const Batch> Batches() const { return _batches; }
    /// The quads' indices in the order they are drawn.
    std::span<const int> Order() const { return _order; }

private:
    struct OpaqueKey {
        unsigned texture;  // its name, 0 for plain white
        int index;

        bool operator==(const OpaqueKey&) const = default;
    };
    struct Key {
        int sortingLayer;
        std::int64_t depth;  // view depth in thousandths, far first
        int index;

        bool operator==(const Key&) const = default;
    };

    /// Where a quad stands and what the camera makes of it. From one frame to the next most quads stand where the quad
    /// at their index stood the frame before: then their corners stand, and while the camera looks as it did, so do
    /// whether they show and their depth.
    struct Placed {
        glm::mat4 world{1.0f};
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.0f};
        /// The corners in the world, counter-clockwise from its lower left.
        glm::vec3 corners[4];
        /// Not wholly outside the view, and the view depth of its centre in thousandths, far first.
        bool shows = false;
        std::int64_t depth = 0;
        bool valid = false;
    };
    /// What the camera's view does to the quads' tests and keys.
    struct Look {
        glm::vec4 depthRow{0.0f};
        std::optional<glm::mat4> viewProjection;

        bool operator==(const Look&) const = default;
    };

    static void WriteQuad(const Quad& quad, const glm::vec3 (&corners)[4], QuadVertex* vertices);

    std::vector<QuadVertex> _vertices;
    std::vector<Batch> _batches;
    /// By the quad's index, as the last frame that brought the camera a quad there placed it.
    std::vector<Placed> _placed;
    Look _look;
    std::vector<int> _order;
    std::size_t _opaqueCount = 0;
    std::vector<OpaqueKey> _opaque;
    std::vector<Key> _blended;
    /// The keys that `_order` was sorted from, as they were gathered.
    std::vector<OpaqueKey> _lastOpaque;
    std::vector<Key> _lastBlended;
};

}  // namespace Vorn::Engine
