#pragma once
/// Draws quads through cameras with the window's GLES 3.0 context, in as few calls as the textures allow. It knows
/// nothing of scenes: each frame the caller hands it the cameras and one list of quads.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/batch_plan.h"
#include "engine/render/camera.h"
#include "engine/render/quad.h"
#include "engine/render/texture.h"

namespace Vorn::Engine {

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

class Renderer {
public:
    /// Needs the window's context to be current.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the cameras in ascending order (the given order among equals): one frame. It first waits until the
    /// frame before has been drawn, so that no more than one is ever queued in the driver. `windowSize` is the
    /// window's drawing surface in pixels; cameras that draw into a target use its size instead.
    void Render(std::span<const Camera* const> cameras, std::span<const Quad> quads, glm::ivec2 windowSize);
    /// A frame of one camera, waited for in the same way.
    void Render(const Camera& camera, std::span<const Quad> quads, glm::ivec2 windowSize);

    /// What the frames since the last reset cost.
    RenderStats Stats() const { return _stats; }
    void ResetStats() { _stats = {}; }

private:
    /// What the camera draws on: its target, or else the window.
    static glm::ivec2 SurfaceOf(const Camera& camera, glm::ivec2 windowSize);

    struct QuadProgram {
        unsigned id = 0;
        int viewProjection = -1;
        int cutoff = -1;
        int maskAcross = -1;
        int maskUp = -1;
    };

    static QuadProgram MakeProgram(bool masked);
    /// One camera's share of a frame, whose vertices start at `firstVertex` of the store.
    void Submit(const Camera& camera, glm::ivec2 surface, std::size_t firstVertex);
    void Clear(const Camera& camera, glm::ivec4 area);
    /// Writes the vertices of every camera's plan, one after another in drawing order, into the store.
    void UploadVertices();
    void UseVertices(std::size_t firstVertex);
    void UseProgram(const std::optional<WorldMask>& mask);
    void UseBlending(bool opaque);
    void UseClip(glm::ivec4 clip);
    void DrawBatches();
    void EnsureIndices(int quadCount);
    void ReportDriverErrors();
    void WaitForLastFrame();

    /// A plan for each camera of the frame, by its place in the drawing order; `_plan` is the one drawing.
    std::vector<BatchPlan> _plans;
    BatchPlan* _plan = nullptr;
    /// The frame's cameras in the order they draw.
    std::vector<const Camera*> _ordered;
    std::unique_ptr<Texture> _white;
    QuadProgram _plain;
    /// Cuts each pixel to a batch's world mask.
    QuadProgram _masked;
    const QuadProgram* _program = &_plain;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    /// The vertices the store has room for.
    std::size_t _vertexRoom = 0;
    int _indexedQuads = 0;
    /// The fence after the last frame's commands (a GLsync), null before the first.
    void* _lastFrame = nullptr;
    RenderStats _stats;
    std::vector<unsigned> _reportedErrors;
};

}  // namespace Vorn::Engine
