#pragma once
/// A picture on the graphics card, and the part of one that a quad shows. Textures live on the main thread; what they
/// ask of the card goes to the render thread in order, so a texture can be drawn as soon as it is made. Rows are
/// uploaded top first, so v = 0 is the top edge of a picture. Pixels are given with straight alpha, as pictures are
/// stored, and kept premultiplied, as drawing blends them.

#include <cstdint>

#include <glm/vec2.hpp>

namespace Vorn::Engine {

struct TextureOptions {
    /// Smooth sampling, or the nearest pixel.
    bool smooth = true;
    /// Whether coordinates past 0..1 repeat the picture, as tiling walls and floors need; else the edge stretches.
    bool repeat = false;
};

class Texture {
public:
    /// Pixels are RGBA, 8 bits a channel, rows top first; null leaves the texture transparent.
    Texture(glm::ivec2 size, const std::uint8_t* rgba = nullptr, TextureOptions options = {});

    /// A picture file as a texture of its own (SVG at the size shown), for what an atlas cannot hold: pictures that
    /// tile. A missing or broken file logs an error naming it and answers null.
    static std::unique_ptr<Texture> Load(const std::filesystem::path& path, glm::ivec2 shownSize = {0, 0},
                                         TextureOptions options = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces a rectangle of pixels, `at` measured from the top left.
    void Upload(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* rgba);

    /// The texture's name, known at once: names rise in the order textures are made and are never given again, so
    /// that what is drawn in their order draws the same from run to run. Never zero, which stands for plain white.
    unsigned Id() const { return _id; }
    glm::ivec2 Size() const { return _size; }

    /// On the render thread: the driver's name for the texture of this name, zero once it is freed.
    static unsigned DriverName(unsigned id);

private:
    unsigned _id = 0;
    glm::ivec2 _size;
};

/// What a quad shows: a rectangle of a texture in texture coordinates. No texture means plain white, so the quad
/// shows its colour alone. A region may run backwards (min above max) to mirror the picture.
struct TextureRegion {
    const Texture* texture = nullptr;
    glm::vec2 uvMin{0.0f, 0.0f};
    glm::vec2 uvMax{1.0f, 1.0f};

    /// The region of a whole texture, or of the pixels [at, at + size) of it.
    static TextureRegion Whole(const Texture& texture) { return {&texture}; }
    static TextureRegion Pixels(const Texture& texture, glm::ivec2 at, glm::ivec2 size);
    /// The size in pixels, 0 x 0 for plain white.
    glm::vec2 PixelSize() const;
    /// The part at pixels [at, at + size) of this region, counted from its top left, as a sliced picture cuts it.
    TextureRegion Part(glm::vec2 at, glm::vec2 size) const;
};

}  // namespace Vorn::Engine
