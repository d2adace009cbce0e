#pragma once
/// A texture that cameras draw into, with a depth buffer of its own. Its picture can be shown on quads like any other.

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/texture.h"

namespace Vorn::Engine {

class RenderTarget {
public:
    explicit RenderTarget(glm::ivec2 size);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 Size() const { return _colour->Size(); }
    const Texture& ColourTexture() const { return *_colour; }
    /// The picture the right way up: drawing fills a target from the bottom row.
    TextureRegion Region() const { return {_colour.get(), {0.0f, 1.0f}, {1.0f, 0.0f}}; }

    /// Makes this the target of drawing; Unbind returns drawing to the window.
    void Bind() const;
    static void Unbind();

private:
    std::unique_ptr<Texture> _colour;
    unsigned _framebuffer = 0;
    unsigned _depth = 0;
};

}  // namespace Vorn::Engine
