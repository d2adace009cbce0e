#pragma once
/// Draws quads through cameras with the window's GLES 3.0 context, in as few calls as the textures allow. It knows
/// nothing of scenes: each frame the caller hands it the cameras and one list of quads. The frame's batches are
/// planned on the calling thread and drawn by the render thread, which the caller does not wait for.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/batch_plan.h"
#include "engine/render/camera.h"
#include "engine/render/quad.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace Vorn::Engine {

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

class Renderer {
public:
    /// Makes its programs and buffers in the context current on the render thread: the window's opened or made
    /// current last.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the cameras in ascending order (the given order among equals): one frame. The batches are planned here
    /// and the frame handed to the render thread, which draws it after whatever was asked of it before; the quads
    /// may change as soon as this returns. Only one frame is ever in flight: this waits while the render thread is
    /// still on the frame before, which itself waits until the driver has drawn the one before that, so that frames
    /// never queue up in the driver. `windowSize` is the window's drawing surface in pixels; cameras that draw into
    /// a target use its size instead.
    void Render(std::span<const Camera* const> cameras, std::span<const Quad> quads, glm::ivec2 windowSize);
    /// A frame of one camera, handed over in the same way.
    void Render(const Camera& camera, std::span<const Quad> quads, glm::ivec2 windowSize);

    /// What the frames since the last reset cost.
    RenderStats Stats() const { return _stats; }
    void ResetStats() { _stats = {}; }

private:
    /// One camera's share of a frame, as the render thread draws it.
    struct Pass {
        /// Its target's buffers, null for the window.
        const RenderTarget::Framebuffer* target = nullptr;
        glm::ivec4 area{0};
        std::optional<glm::vec4> clearColour;
        glm::mat4 viewProjection{1.0f};
        /// Where its vertices start in the frame's store, and where its batches' textures start in `textures`.
        std::size_t firstVertex = 0;
        std::size_t firstBatch = 0;
    };
    /// A frame as it is handed over. Two take turns, so that one is planned while the render thread draws the other
    /// and neither takes memory once both have grown to a frame.
    struct Frame {
        /// A plan for each camera by its place in the drawing order, each reusing its last order while its quads
        /// keep their places.
        std::vector<BatchPlan> plans;
        std::vector<Pass> passes;
        /// The name of each batch's texture, pass after pass: the render thread never touches a texture itself,
        /// which the main thread may free while the frame waits.
        std::vector<unsigned> textures;
        /// The command that draws it, zero before its first.
        std::uint64_t command = 0;
    };
    /// The driver's side of the renderer, which the render thread alone touches.
    struct Device;

    /// What the camera draws on: its target, or else the window.
    static glm::ivec2 SurfaceOf(const Camera& camera, glm::ivec2 windowSize);

    /// The frame's cameras in the order they draw.
    std::vector<const Camera*> _ordered;
    Frame _frames[2];
    /// The frame being planned.
    int _planning = 0;
    std::unique_ptr<Texture> _white;
    Device* _device = nullptr;
    RenderStats _stats;
};

}  // namespace Vorn::Engine
