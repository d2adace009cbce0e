#include "engine/render/batch_plan.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Engine {

namespace {

// Rounds half away from zero, as lround does, without its call: the scaled channel is never negative, and its
// fraction is exact.
std::uint8_t ToByte(float channel) {
    const float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
    const int whole = int(scaled);
    return std::uint8_t(whole + (scaled - float(whole) >= 0.5f ? 1 : 0));
}

unsigned TextureName(const Texture* texture) { return texture != nullptr ? texture->Id() : 0; }

// The corners of a quad in the world, counter-clockwise from its lower left, as its vertices take them.
void Corners(const Quad& quad, glm::vec3 (&corners)[4]) {
    const glm::vec2 lowest = -quad.pivot * quad.size;
    const glm::vec3 origin = glm::vec3(quad.world * glm::vec4(lowest, 0.0f, 1.0f));
    const glm::vec3 across = glm::vec3(quad.world[0]) * quad.size.x;
    const glm::vec3 upward = glm::vec3(quad.world[1]) * quad.size.y;
    corners[0] = origin;
    corners[1] = origin + across;
    corners[2] = origin + across + upward;
    corners[3] = origin + upward;
}

// A point in clip space: the sum glm makes of the columns, in its order, so that what is drawn is what it would give.
glm::vec4 ToClip(const glm::mat4& viewProjection, const glm::vec3& point) {
    return (viewProjection[0] * point.x + viewProjection[1] * point.y) +
           (viewProjection[2] * point.z + viewProjection[3]);
}

// Whether all four corners lie beyond one side of the view, in clip space, so that none of the quad can show. A quad
// is convex, so this misses none that shows; one that reaches past a side only by rounding covers no pixel's centre.
bool OutsideView(const glm::mat4& viewProjection, const glm::vec3 (&corners)[4]) {
    unsigned beyond = 0x3f;
    for (const glm::vec3& corner : corners) {
        const glm::vec4 clip = ToClip(viewProjection, corner);
        beyond &= unsigned(clip.x < -clip.w) | unsigned(clip.x > clip.w) << 1 | unsigned(clip.y < -clip.w) << 2 |
                  unsigned(clip.y > clip.w) << 3 | unsigned(clip.z < -clip.w) << 4 | unsigned(clip.z > clip.w) << 5;
    }
    return beyond != 0;
}

}  // namespace

void BatchPlan::Build(const Camera& camera, std::span<const Quad> quads, std::optional<float> aspect) {
    // The vertices are all written below; what the list held stays in place rather than being cleared first.
    _batches.clear();
    _opaque.clear();
    _blended.clear();
    if (_placed.size() < quads.size()) _placed.resize(quads.size());

    const glm::mat4 view = camera.ViewMatrix();
    const Look look{glm::vec4(view[0][2], view[1][2], view[2][2], view[3][2]),
                    aspect ? std::optional(camera.ProjectionMatrix(*aspect) * view) : std::nullopt};
    const bool sameLook = look == _look;
    if (!sameLook) _look = look;
    for (int index = 0; index < int(quads.size()); ++index) {
        const Quad& quad = quads[std::size_t(index)];
        if (!camera.Sees(quad.layer)) continue;
        Placed& placed = _placed[std::size_t(index)];
        const bool stands =
            placed.valid && placed.world == quad.world && placed.size == quad.size && placed.pivot == quad.pivot;
        if (!stands) {
            placed.world = quad.world;
            placed.size = quad.size;
            placed.pivot = quad.pivot;
            placed.valid = true;
            // The corners are worked out once, for the view's test and for the vertices.
            Corners(quad, placed.corners);
        }
        if (!stands || !sameLook) {
            placed.shows = !(look.viewProjection && OutsideView(*look.viewProjection, placed.corners));
            const glm::vec2 centre = (glm::vec2(0.5f) - quad.pivot) * quad.size;
            const glm::vec4 world = quad.world * glm::vec4(centre, 0.0f, 1.0f);
            placed.depth = std::llround(glm::dot(look.depthRow, world) * 1000.0f);
        }
        if (!placed.shows) continue;
        if (quad.opaque) {
            _opaque.push_back({TextureName(quad.region.texture), index});
        } else {
            _blended.push_back({quad.sortingLayer, placed.depth, index});
        }
    }

    // The order follows from the keys alone, and from one frame to the next they seldom change: what moves mostly
    // moves across the view, not nearer. So the last order stands while the keys are the ones it was sorted from.
    if (_opaque != _lastOpaque || _blended != _lastBlended) {
        _lastOpaque = _opaque;
        _lastBlended = _blended;
        // Opaque quads may go in any order, since depth sorts them out; grouping them by texture saves calls. Where
        // two meet at one depth the later wins, so the groups go by the textures' names, which follow the order the
        // textures were made in, and not by their addresses, which differ from run to run. Ties keep the order given:
        // the index is the last key.
        std::sort(_opaque.begin(), _opaque.end(), [](const OpaqueKey& left, const OpaqueKey& right) {
            return left.texture != right.texture ? left.texture < right.texture : left.index < right.index;
        });
        std::sort(_blended.begin(), _blended.end(), [](const Key& left, const Key& right) {
            if (left.sortingLayer != right.sortingLayer) return left.sortingLayer < right.sortingLayer;
            if (left.depth != right.depth) return left.depth > right.depth;
            return left.index < right.index;
        });
        _order.clear();
        for (const OpaqueKey& key : _opaque) _order.push_back(key.index);
        _opaqueCount = _order.size();
        for (const Key& key : _blended) _order.push_back(key.index);
    }

    _vertices.resize(_order.size() * 4);
    QuadVertex* vertex = _vertices.data();
    for (std::size_t position = 0; position < _order.size(); ++position) {
        const Quad& quad = quads[std::size_t(_order[position])];
        const bool opaque = position < _opaqueCount;
        const bool joins = !_batches.empty() && _batches.back().texture == quad.region.texture &&
                           _batches.back().opaque == opaque && _batches.back().clip == quad.clip &&
                           _batches.back().mask == quad.mask;
        if (!joins) _batches.push_back({quad.region.texture, opaque, quad.clip, quad.mask, int(position), 0});
        ++_batches.back().quadCount;
        WriteQuad(quad, _placed[std::size_t(_order[position])].corners, vertex);
        vertex += 4;
    }
}

void BatchPlan::WriteQuad(const Quad& quad, const glm::vec3 (&corners)[4], QuadVertex* vertices) {
    // v runs down a picture, so the bottom of the quad takes uvMax.y.
    const glm::vec2 uvs[4] = {{quad.region.uvMin.x, quad.region.uvMax.y},
                              {quad.region.uvMax.x, quad.region.uvMax.y},
                              {quad.region.uvMax.x, quad.region.uvMin.y},
                              {quad.region.uvMin.x, quad.region.uvMin.y}};
    const std::uint8_t colour[4] = {ToByte(quad.colour.r), ToByte(quad.colour.g), ToByte(quad.colour.b),
                                    ToByte(quad.colour.a)};
    for (int corner = 0; corner < 4; ++corner) {
        vertices[corner] = {{corners[corner].x, corners[corner].y, corners[corner].z},
                            {uvs[corner].x, uvs[corner].y},
                            {colour[0], colour[1], colour[2], colour[3]}};
    }
}

}  // namespace Vorn::Engine
