#include "engine/render/renderer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <GLES3/gl3.h>
#include <fmt/core.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/platform_error.h"
#include "engine/render/render_target.h"
#include "engine/render/render_thread.h"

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

struct QuadProgram {
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint cutoff = -1;
    GLint maskAcross = -1;
    GLint maskUp = -1;
};

QuadProgram MakeProgram(bool masked) {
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

}  // namespace

struct Renderer::Device {
    Device() {
        plain = MakeProgram(false);
        masked = MakeProgram(true);
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        const auto stride = GLsizei(sizeof(QuadVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, colour)));
        glBindVertexArray(0);
    }

    ~Device() {
        if (lastFrame != nullptr) glDeleteSync(lastFrame);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(plain.id);
        glDeleteProgram(masked.id);
    }

    void Draw(const Frame& frame);
    /// One camera's share of a frame.
    void Submit(const Frame& frame, std::size_t index);
    void Clear(const Pass& pass);
    /// Writes the vertices of every camera's plan, one after another in drawing order, into the store.
    void UploadVertices(const Frame& frame);
    void UseVertices(std::size_t firstVertex);
    void UseProgram(const std::optional<WorldMask>& mask);
    void UseBlending(bool opaque);
    void UseClip(glm::ivec4 clip);
    void DrawBatches(std::span<const Batch> batches, const unsigned* textures);
    void EnsureIndices(int quadCount);
    void ReportDriverErrors();
    void WaitForLastFrame();

    QuadProgram plain;
    /// Cuts each pixel to a batch's world mask.
    QuadProgram masked;
    const QuadProgram* program = &plain;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    /// The vertices the store has room for.
    std::size_t vertexRoom = 0;
    int indexedQuads = 0;
    /// The fence after the last frame's commands, null before the first.
    GLsync lastFrame = nullptr;
    std::vector<GLenum> reportedErrors;
};

Renderer::Renderer() {
    RenderThread::Call([this] { _device = new Device(); });
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = std::make_unique<Texture>(glm::ivec2(1, 1), white, TextureOptions{.smooth = false});
}

Renderer::~Renderer() {
    // The frames still queued draw from the plans kept here, so they are drawn before the plans go.
    RenderThread::Post([device = _device] { delete device; });
    RenderThread::Finish();
}

void Renderer::Render(std::span<const Camera* const> cameras, std::span<const Quad> quads, glm::ivec2 windowSize) {
    Frame& frame = _frames[_planning];
    // Drawn two frames ago, so long done unless something waited for nothing since.
    RenderThread::WaitFor(frame.command);
    // Sorted in place and stably, into a list kept from frame to frame: there are few cameras, and the library's
    // stable sort takes a buffer from the heap.
    _ordered.assign(cameras.begin(), cameras.end());
    const auto before = [](const Camera* left, const Camera* right) { return left->order < right->order; };
    for (auto next = _ordered.begin(); next != _ordered.end(); ++next) {
        std::rotate(std::upper_bound(_ordered.begin(), next, *next, before), next, next + 1);
    }
    // Every camera is planned before anything is drawn, so that the frame's vertices go to the driver at once.
    if (frame.plans.size() < _ordered.size()) frame.plans.resize(_ordered.size());
    frame.passes.clear();
    frame.textures.clear();
    std::size_t firstVertex = 0;
    for (std::size_t index = 0; index < _ordered.size(); ++index) {
        const Camera& camera = *_ordered[index];
        BatchPlan& plan = frame.plans[index];
        Pass pass;
        pass.target = camera.target != nullptr ? camera.target->Buffers() : nullptr;
        pass.area = camera.ViewportPixels(SurfaceOf(camera, windowSize));
        pass.clearColour = camera.clearColour;
        pass.firstVertex = firstVertex;
        pass.firstBatch = frame.textures.size();
        plan.Build(camera, quads,
                   pass.area.w > 0 ? std::optional(float(pass.area.z) / float(pass.area.w)) : std::nullopt);
        if (!plan.Vertices().empty()) {
            pass.viewProjection =
                camera.ProjectionMatrix(float(pass.area.z) / float(pass.area.w)) * camera.ViewMatrix();
            for (const Batch& batch : plan.Batches()) {
                frame.textures.push_back((batch.texture != nullptr ? batch.texture : _white.get())->Id());
            }
            _stats.drawCalls += int(plan.Batches().size());
            _stats.quads += int(plan.Vertices().size() / 4);
        }
        firstVertex += plan.Vertices().size();
        frame.passes.push_back(pass);
    }
    // One frame in flight: the render thread has handed the frame before to the driver before this one goes over.
    RenderThread::WaitFor(_frames[1 - _planning].command);
    frame.command = RenderThread::Post([device = _device, &frame] { device->Draw(frame); });
    _planning = 1 - _planning;
}

void Renderer::Render(const Camera& camera, std::span<const Quad> quads, glm::ivec2 windowSize) {
    const Camera* cameras[] = {&camera};
    Render(cameras, quads, windowSize);
}

glm::ivec2 Renderer::SurfaceOf(const Camera& camera, glm::ivec2 windowSize) {
    return camera.target != nullptr ? camera.target->Size() : windowSize;
}

void Renderer::Device::Draw(const Frame& frame) {
    WaitForLastFrame();
    UploadVertices(frame);
    for (std::size_t index = 0; index < frame.passes.size(); ++index) {
        Submit(frame, index);
        ReportDriverErrors();
    }
    lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The rasteriser starts on the frame now, while the next one is being made, not when it is waited for.
    glFlush();
}

// A window that is not shown, or a driver that does not wait at the swap, would let the frames queue up behind the
// rasteriser, each holding its binned triangles; one frame in flight is what a display's swap allows anyway.
void Renderer::Device::WaitForLastFrame() {
    if (lastFrame == nullptr) return;
    glClientWaitSync(lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, FrameWaitLimit);
    glDeleteSync(lastFrame);
    lastFrame = nullptr;
}

void Renderer::Device::ReportDriverErrors() {
    // Each kind of error is told once: a fault that repeats every frame would otherwise drown the log.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (std::find(reportedErrors.begin(), reportedErrors.end(), error) != reportedErrors.end()) continue;
        reportedErrors.push_back(error);
        RenderThread::Report(fmt::format("The graphics driver reported error 0x{:04x} while drawing", error));
    }
}

void Renderer::Device::EnsureIndices(int quadCount) {
    if (quadCount <= indexedQuads) return;
    indexedQuads = std::max(quadCount, indexedQuads * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(std::size_t(indexedQuads) * 6);
    for (std::uint32_t quad = 0; quad < std::uint32_t(indexedQuads); ++quad) {
        const std::uint32_t first = quad * 4;
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void Renderer::Device::Submit(const Frame& frame, std::size_t index) {
    const Pass& pass = frame.passes[index];
    const BatchPlan& plan = frame.plans[index];
    RenderTarget::Bind(pass.target);
    glViewport(pass.area.x, pass.area.y, pass.area.z, pass.area.w);
    Clear(pass);
    if (plan.Vertices().empty()) return;

    for (const QuadProgram* each : {&masked, &plain}) {
        glUseProgram(each->id);
        glUniformMatrix4fv(each->viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    }
    UseVertices(pass.firstVertex);
    DrawBatches(plan.Batches(), frame.textures.data() + pass.firstBatch);
}

void Renderer::Device::Clear(const Pass& pass) {
    // Only the camera's own part of the surface is cleared.
    const glm::ivec4 area = pass.area;
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.z, area.w);
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (pass.clearColour) {
        const glm::vec4 colour = *pass.clearColour;
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Device::UploadVertices(const Frame& frame) {
    std::size_t count = 0;
    int mostQuads = 0;
    for (std::size_t index = 0; index < frame.passes.size(); ++index) {
        count += frame.plans[index].Vertices().size();
        mostQuads = std::max(mostQuads, int(frame.plans[index].Vertices().size() / 4));
    }
    if (count == 0) return;
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // One store, kept from frame to frame and rewritten in place: a fresh one for every camera of every frame had the
    // driver take new memory from the system and give the old back each time. The frame before has been waited for,
    // so nothing is still drawing from it.
    if (count > vertexRoom) {
        vertexRoom = std::max(count, vertexRoom * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexRoom * sizeof(QuadVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    std::size_t firstVertex = 0;
    for (std::size_t index = 0; index < frame.passes.size(); ++index) {
        const std::span<const QuadVertex> vertices = frame.plans[index].Vertices();
        if (vertices.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(firstVertex * sizeof(QuadVertex)), GLsizeiptr(vertices.size_bytes()),
                        vertices.data());
        firstVertex += vertices.size();
    }
    EnsureIndices(mostQuads);
}

void Renderer::Device::UseVertices(std::size_t firstVertex) {
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // A camera's quads are numbered from its first vertex, so that every camera draws with the same indices.
    const auto stride = GLsizei(sizeof(QuadVertex));
    const auto at = [firstVertex](std::size_t member) {
        return reinterpret_cast<void*>(firstVertex * sizeof(QuadVertex) + member);
    };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadVertex, colour)));
}

void Renderer::Device::UseProgram(const std::optional<WorldMask>& mask) {
    program = mask ? &masked : &plain;
    glUseProgram(program->id);
    if (mask) {
        glUniform4fv(masked.maskAcross, 1, glm::value_ptr(mask->across));
        glUniform4fv(masked.maskUp, 1, glm::value_ptr(mask->up));
    }
}

void Renderer::Device::UseBlending(bool opaque) {
    glDepthMask(opaque ? GL_TRUE : GL_FALSE);
    glUniform1f(program->cutoff, opaque ? OpaqueCutoff : BlendedCutoff);
    if (opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void Renderer::Device::UseClip(glm::ivec4 clip) {
    if (clip.z <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, clip.z, std::max(clip.w, 0));
}

void Renderer::Device::DrawBatches(std::span<const Batch> batches, const unsigned* textures) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t index = 0; index < batches.size(); ++index) {
        const Batch& batch = batches[index];
        const bool newProgram = index == 0 || batch.mask != batches[index - 1].mask;
        if (newProgram) UseProgram(batch.mask);
        // Each program keeps its own cutoff, so a change of program sets it again.
        if (newProgram || batch.opaque != batches[index - 1].opaque) UseBlending(batch.opaque);
        if (index == 0 || batch.clip != batches[index - 1].clip) UseClip(batch.clip);
        glBindTexture(GL_TEXTURE_2D, Texture::DriverName(textures[index]));
        glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::uintptr_t(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Vorn::Engine
