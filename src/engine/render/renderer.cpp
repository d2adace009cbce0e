#include "engine/render/renderer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/platform/platform_error.h"
#include "engine/render/render_target.h"

namespace Vorn::Engine {

namespace {

// One source for both programs: the masked one also cuts each pixel to a world rectangle. The plain one compiles to
// exactly what it was before masks, so whatever draws unmasked costs and looks the same.
constexpr const char* VertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_colour;
#ifdef MASKED
uniform vec4 u_maskAcross;
uniform vec4 u_maskUp;
out highp vec2 v_mask;
#endif
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
#ifdef MASKED
    v_mask = vec2(dot(u_maskAcross, vec4(a_position, 1.0)), dot(u_maskUp, vec4(a_position, 1.0)));
#endif
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

constexpr const char* FragmentShader = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform float u_cutoff;
#ifdef MASKED
in highp vec2 v_mask;
#endif
out vec4 o_colour;
void main() {
#ifdef MASKED
    if (any(lessThan(v_mask, vec2(0.0))) || any(greaterThanEqual(v_mask, vec2(1.0)))) discard;
#endif
    vec4 colour = texture(u_texture, v_uv) * vec4(v_colour.rgb * v_colour.a, v_colour.a);
    if (colour.a < u_cutoff) discard;
    o_colour = colour;
}
)";

// Textures hold premultiplied colour, so that smooth sampling at a picture's edge never mixes in the colour of its
// clear pixels, and what is drawn into a target can be shown again as it is.

// Opaque quads cut out what is mostly clear, so sprites with holes can still write depth; blended ones skip only
// what is wholly clear.
constexpr float OpaqueCutoff = 0.5f;
constexpr float BlendedCutoff = 0.5f / 255.0f;

// Nanoseconds a frame waits at most for the one before it to be drawn. A slow rasteriser is waited for, however far
// behind it is, so that frames never pile up in the driver; only one that has not finished a frame in this long is
// taken for stuck, so that it cannot stop the game.
constexpr GLuint64 FrameWaitLimit = 2'000'000'000;

GLuint Compile(GLenum kind, const char* body, bool masked) {
    const char* parts[] = {"#version 300 es\n", masked ? "#define MASKED\n" : "", body};
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw PlatformError(std::string("The graphics driver refused the quad shader: ") + log);
    }
    return shader;
}

GLuint Link(bool masked) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShader, masked);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader, masked);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) throw PlatformError("The graphics driver could not link the quad shader");
    return program;
}

}  // namespace

Renderer::QuadProgram Renderer::MakeProgram(bool masked) {
    QuadProgram program;
    program.id = Link(masked);
    program.viewProjection = glGetUniformLocation(program.id, "u_viewProjection");
    program.cutoff = glGetUniformLocation(program.id, "u_cutoff");
    program.maskAcross = glGetUniformLocation(program.id, "u_maskAcross");
    program.maskUp = glGetUniformLocation(program.id, "u_maskUp");
    glUseProgram(program.id);
    glUniform1i(glGetUniformLocation(program.id, "u_texture"), 0);
    return program;
}

Renderer::Renderer() {
    _plain = MakeProgram(false);
    _masked = MakeProgram(true);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = std::make_unique<Texture>(glm::ivec2(1, 1), white, TextureOptions{.smooth = false});

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const auto stride = GLsizei(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, colour)));
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    if (_lastFrame != nullptr) glDeleteSync(static_cast<GLsync>(_lastFrame));
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteProgram(_plain.id);
    glDeleteProgram(_masked.id);
}

void Renderer::Render(std::span<const Camera* const> cameras, std::span<const Quad> quads, glm::ivec2 windowSize) {
    WaitForLastFrame();
    // Sorted in place and stably, into a list kept from frame to frame: there are few cameras, and the library's
    // stable sort takes a buffer from the heap.
    _ordered.assign(cameras.begin(), cameras.end());
    const auto before = [](const Camera* left, const Camera* right) { return left->order < right->order; };
    for (auto next = _ordered.begin(); next != _ordered.end(); ++next) {
        std::rotate(std::upper_bound(_ordered.begin(), next, *next, before), next, next + 1);
    }
    // Each camera keeps a plan of its own, which reuses its last order while its quads keep their places. All are
    // planned before anything is drawn, so that the frame's vertices go to the driver at once.
    if (_plans.size() < _ordered.size()) _plans.resize(_ordered.size());
    for (std::size_t index = 0; index < _ordered.size(); ++index) {
        const Camera& camera = *_ordered[index];
        const glm::ivec4 area = camera.ViewportPixels(SurfaceOf(camera, windowSize));
        _plans[index].Build(camera, quads, area.w > 0 ? std::optional(float(area.z) / float(area.w)) : std::nullopt);
    }
    UploadVertices();
    std::size_t firstVertex = 0;
    for (std::size_t index = 0; index < _ordered.size(); ++index) {
        _plan = &_plans[index];
        Submit(*_ordered[index], SurfaceOf(*_ordered[index], windowSize), firstVertex);
        ReportDriverErrors();
        firstVertex += _plan->Vertices().size();
    }
    _lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The rasteriser starts on the frame now, while the next one is being made, not when it is waited for.
    glFlush();
}

// A window that is not shown, or a driver that does not wait at the swap, would let the frames queue up behind the
// rasteriser, each holding its binned triangles; one frame in flight is what a display's swap allows anyway.
void Renderer::WaitForLastFrame() {
    if (_lastFrame == nullptr) return;
    glClientWaitSync(static_cast<GLsync>(_lastFrame), GL_SYNC_FLUSH_COMMANDS_BIT, FrameWaitLimit);
    glDeleteSync(static_cast<GLsync>(_lastFrame));
    _lastFrame = nullptr;
}

void Renderer::Render(const Camera& camera, std::span<const Quad> quads, glm::ivec2 windowSize) {
    const Camera* cameras[] = {&camera};
    Render(cameras, quads, windowSize);
}

glm::ivec2 Renderer::SurfaceOf(const Camera& camera, glm::ivec2 windowSize) {
    return camera.target != nullptr ? camera.target->Size() : windowSize;
}

void Renderer::ReportDriverErrors() {
    // Each kind of error is told once: a fault that repeats every frame would otherwise drown the log.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (std::find(_reportedErrors.begin(), _reportedErrors.end(), error) != _reportedErrors.end()) continue;
        _reportedErrors.push_back(error);
        Log::Error("The graphics driver reported error 0x{:04x} while drawing", error);
    }
}

void Renderer::EnsureIndices(int quadCount) {
    if (quadCount <= _indexedQuads) return;
    _indexedQuads = std::max(quadCount, _indexedQuads * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(std::size_t(_indexedQuads) * 6);
    for (std::uint32_t quad = 0; quad < std::uint32_t(_indexedQuads); ++quad) {
        const std::uint32_t first = quad * 4;
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void Renderer::Submit(const Camera& camera, glm::ivec2 surface, std::size_t firstVertex) {
    if (camera.target != nullptr) {
        camera.target->Bind();
    } else {
        RenderTarget::Unbind();
    }
    const glm::ivec4 area = camera.ViewportPixels(surface);
    glViewport(area.x, area.y, area.z, area.w);
    Clear(camera, area);
    if (_plan->Vertices().empty()) return;

    const glm::mat4 viewProjection = camera.ProjectionMatrix(float(area.z) / float(area.w)) * camera.ViewMatrix();
    for (const QuadProgram* program : {&_masked, &_plain}) {
        glUseProgram(program->id);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
    UseVertices(firstVertex);
    DrawBatches();
    _stats.quads += int(_plan->Vertices().size() / 4);
}

void Renderer::Clear(const Camera& camera, glm::ivec4 area) {
    // Only the camera's own part of the surface is cleared.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.z, area.w);
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (camera.clearColour) {
        const glm::vec4 colour = *camera.clearColour;
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::UploadVertices() {
    std::size_t count = 0;
    int mostQuads = 0;
    for (std::size_t index = 0; index < _ordered.size(); ++index) {
        count += _plans[index].Vertices().size();
        mostQuads = std::max(mostQuads, int(_plans[index].Vertices().size() / 4));
    }
    if (count == 0) return;
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // One store, kept from frame to frame and rewritten in place: a fresh one for every camera of every frame had the
    // driver take new memory from the system and give the old back each time. The frame before has been waited for,
    // so nothing is still drawing from it.
    if (count > _vertexRoom) {
        _vertexRoom = std::max(count, _vertexRoom * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertexRoom * sizeof(QuadVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    std::size_t firstVertex = 0;
    for (std::size_t index = 0; index < _ordered.size(); ++index) {
        const std::span<const QuadVertex> vertices = _plans[index].Vertices();
        if (vertices.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(firstVertex * sizeof(QuadVertex)), GLsizeiptr(vertices.size_bytes()),
                        vertices.data());
        firstVertex += vertices.size();
    }
    EnsureIndices(mostQuads);
}

void Renderer::UseVertices(std::size_t firstVertex) {
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // A camera's quads are numbered from its first vertex, so that every camera draws with the same indices.
    const auto stride = GLsizei(sizeof(QuadVertex));
    const auto at = [firstVertex](std::size_t member) {
        return reinterpret_cast<void*>(firstVertex * sizeof(QuadVertex) + member);
    };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadVertex, colour)));
}

void Renderer::UseProgram(const std::optional<WorldMask>& mask) {
    _program = mask ? &_masked : &_plain;
    glUseProgram(_program->id);
    if (mask) {
        glUniform4fv(_masked.maskAcross, 1, glm::value_ptr(mask->across));
        glUniform4fv(_masked.maskUp, 1, glm::value_ptr(mask->up));
    }
}

void Renderer::UseBlending(bool opaque) {
    glDepthMask(opaque ? GL_TRUE : GL_FALSE);
    glUniform1f(_program->cutoff, opaque ? OpaqueCutoff : BlendedCutoff);
    if (opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void Renderer::UseClip(glm::ivec4 clip) {
    if (clip.z <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, clip.z, std::max(clip.w, 0));
}

void Renderer::DrawBatches() {
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    const std::span<const Batch> batches = _plan->Batches();
    for (std::size_t index = 0; index < batches.size(); ++index) {
        const Batch& batch = batches[index];
        const bool newProgram = index == 0 || batch.mask != batches[index - 1].mask;
        if (newProgram) UseProgram(batch.mask);
        // Each program keeps its own cutoff, so a change of program sets it again.
        if (newProgram || batch.opaque != batches[index - 1].opaque) UseBlending(batch.opaque);
        if (index == 0 || batch.clip != batches[index - 1].clip) UseClip(batch.clip);
        glBindTexture(GL_TEXTURE_2D, (batch.texture != nullptr ? batch.texture : _white.get())->Id());
        glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::uintptr_t(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++_stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Vorn::Engine
