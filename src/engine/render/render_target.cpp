#include "engine/render/render_target.h"

#include <GLES3/gl3.h>

#include "engine/core/log.h"
#include "engine/render/render_thread.h"

namespace Vorn::Engine {

struct RenderTarget::Framebuffer {
    GLuint name = 0;
    GLuint depth = 0;
};

RenderTarget::RenderTarget(glm::ivec2 size)
    : _colour(std::make_unique<Texture>(size)), _buffers(std::make_unique<Framebuffer>()) {
    bool complete = false;
    // Waited for, so that a target the driver cannot draw into is told at once.
    RenderThread::Call([&] {
        Framebuffer& buffers = *_buffers;
        glGenFramebuffers(1, &buffers.name);
        glBindFramebuffer(GL_FRAMEBUFFER, buffers.name);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Texture::DriverName(_colour->Id()),
                               0);
        glGenRenderbuffers(1, &buffers.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers.depth);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    });
    if (!complete) Log::Error("A render target of {}x{} is incomplete and draws nothing", size.x, size.y);
}

RenderTarget::~RenderTarget() {
    // Frames handed over before still draw into the buffers; they go after them, and the colour texture after that.
    RenderThread::Post([buffers = _buffers.release()] {
        glDeleteFramebuffers(1, &buffers->name);
        glDeleteRenderbuffers(1, &buffers->depth);
        delete buffers;
    });
}

void RenderTarget::Bind(const Framebuffer* buffers) {
    glBindFramebuffer(GL_FRAMEBUFFER, buffers != nullptr ? buffers->name : 0);
}

}  // namespace Vorn::Engine
