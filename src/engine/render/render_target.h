#pragma once
/// A texture that cameras draw into, with a depth buffer of its own. Its picture can be shown on quads like any other.

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/texture.h"

namespace Vorn::Engine {

class RenderTarget {
public:
    /// What the render thread draws into; it outlives the target until the commands given before its end have run.
    struct Framebuffer;

    explicit RenderTarget(glm::ivec2 size);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 Size() const { return _colour->Size(); }
    const Texture& ColourTexture() const { return *_colour; }
    /// The picture the right way up: drawing fills a target from the bottom row.
    TextureRegion Region() const { return {_colour.get(), {0.0f, 1.0f}, {1.0f, 0.0f}}; }
    const Framebuffer* Buffers() const { return _buffers.get(); }

    /// On the render thread: makes a target's buffers, or the window's for null, the target of drawing.
    static void Bind(const Framebuffer* buffers);

private:
    std::unique_ptr<Texture> _colour;
    std::unique_ptr<Framebuffer> _buffers;
};

}  // namespace Vorn::Engine
