/*
 * Gives each texture a name on the calling thread and leaves the GL work to tasks posted to the
 * render thread. The constructor, `Upload` and the destructor each post a task that carries the
 * name and its own copy of any pixels, so none of them touches the `Texture` object later. The
 * tasks meet in one table that maps names to driver names, which the constructor's task must fill
 * before the others find anything there. The region functions are plain arithmetic on texture
 * coordinates.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/image.h"
#include "engine/render/render_thread.h"

namespace Vorn::Engine {

namespace {

std::vector<std::uint8_t> Premultiplied(glm::ivec2 size, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> pixels(rgba, rgba + std::size_t(size.x) * std::size_t(size.y) * 4);
    for (std::size_t pixel = 0; pixel < pixels.size(); pixel += 4) {
        const unsigned alpha = pixels[pixel + 3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to the nearest value: 200 at alpha 127 gives 25527 / 255 = 100,
            // where plain division would give 99.
            pixels[pixel + channel] = std::uint8_t((pixels[pixel + channel] * alpha + 127) / 255);
        }
    }
    return pixels;
}

// Starts at 0 and is raised before use, so the first texture is named 1.
std::atomic<unsigned> lastName{0};

/// The driver's names by ours, the render thread's alone.
std::vector<GLuint>& DriverNames() {
    static std::vector<GLuint> names;
    return names;
}

}  // namespace

Texture::Texture(glm::ivec2 size, const std::uint8_t* rgba, TextureOptions options)
    : _id(lastName.fetch_add(1, std::memory_order_relaxed) + 1), _size(size) {
    std::vector<std::uint8_t> pixels = rgba != nullptr ? Premultiplied(size, rgba) : std::vector<std::uint8_t>();
    RenderThread::Post([id = _id, size, pixels = std::move(pixels), options] {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.empty() ? nullptr : pixels.data());
        const GLint filter = options.smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        std::vector<GLuint>& names = DriverNames();
        // Grows at least twofold, so rising names seldom reallocate; new slots hold 0, meaning no
        // driver texture.
        if (names.size() <= id) names.resize(std::max<std::size_t>(id + 1, names.size() * 2));
        names[id] = name;
    });
}

std::unique_ptr<Texture> Texture::Load(const std::filesystem::path& path, glm::ivec2 shownSize,
                                       TextureOptions options) {
    const std::optional<Image> image = LoadImage(path, shownSize);
    if (!image) return nullptr;
    return std::make_unique<Texture>(image->size, image->rgba.data(), options);
}

Texture::~Texture() {
    // Captures the name by value, because the object may be gone when the task runs.
    RenderThread::Post([id = _id] {
        std::vector<GLuint>& names = DriverNames();
        if (id >= names.size() || names[id] == 0) return;
        glDeleteTextures(1, &names[id]);
        names[id] = 0;
    });
}

void Texture::Upload(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* rgba) {
    // The pixels are converted and copied here, so the caller may free `rgba` on return.
    RenderThread::Post([id = _id, at, size, pixels = Premultiplied(size, rgba)] {
        glBindTexture(GL_TEXTURE_2D, DriverName(id));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    });
}

unsigned Texture::DriverName(unsigned id) {
    const std::vector<GLuint>& names = DriverNames();
    return id < names.size() ? names[id] : 0;
}

TextureRegion TextureRegion::Pixels(const Texture& texture, glm::ivec2 at, glm::ivec2 size) {
    const glm::vec2 whole(texture.Size());
    // In a 256 x 128 texture, 32 x 32 pixels at (64, 0) run from (0.25, 0) to (0.375, 0.25).
    return {&texture, glm::vec2(at) / whole, glm::vec2(at + size) / whole};
}

glm::vec2 TextureRegion::PixelSize() const {
    if (texture == nullptr) return glm::vec2(0.0f);
    // A mirrored region has a negative span, but its size stays positive.
    const glm::vec2 span = glm::abs(uvMax - uvMin);
    return glm::vec2(std::round(span.x * float(texture->Size().x)), std::round(span.y * float(texture->Size().y)));
}

TextureRegion TextureRegion::Part(glm::vec2 at, glm::vec2 size) const {
    const glm::vec2 pixels = PixelSize();
    if (texture == nullptr || pixels.x <= 0.0f || pixels.y <= 0.0f) return *this;
    // Keeps its sign, so parts of a mirrored region are mirrored too: with u from 1 to 0 over 100
    // pixels, the first 25 run from 1 to 0.75.
    const glm::vec2 span = uvMax - uvMin;
    return {texture, uvMin + span * (at / pixels), uvMin + span * ((at + size) / pixels)};
}

}  // namespace Vorn::Engine
