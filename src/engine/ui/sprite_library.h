#pragma once
/// The interface's pictures by name: "button_green" is content/art/button_green.svg, packed into an atlas the first
/// time it is shown. A picture that stretches states its slice margins in a comment at its top, in units of its own
/// size ("Nine-slice margins: 20 left and right, 24 top, 20 bottom." or "Three-slice: 56 fixed on the left and on the
/// right"); they are read from there, so the art stays the one place that knows them.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"

namespace Vorn::Engine {

struct Sprite {
    TextureRegion region;
    /// The size in canvas units, as the art gives it.
    glm::vec2 size{0.0f};
    /// The slice margins: left, bottom, right, top.
    glm::vec4 border{0.0f};
};

/// Reads the slice margins out of a picture's opening comment; zeros where it states none.
glm::vec4 ParseSliceMargins(std::string_view svgText);

class SpriteLibrary {
public:
    /// `folder` holds the pictures. They are rasterised at `pixelsPerUnit` times their size, so that they stay sharp
    /// on a screen larger than the reference.
    explicit SpriteLibrary(std::filesystem::path folder, float pixelsPerUnit = 1.0f);
    /// Packs into the given atlas, which must outlive the library: shared with the fonts, a panel and its labels draw
    /// in one call.
    SpriteLibrary(std::filesystem::path folder, TextureAtlas& atlas, float pixelsPerUnit = 1.0f);

    /// A name is a file name of the folder without its extension; one with a path in it is never found.
    bool Exists(std::string_view name) const;
    /// The sprite, loaded on first use; nothing for a name without a picture (logged once).
    const Sprite* Find(std::string_view name);
    /// Plain white on the atlas, for images without a sprite, so that they batch with the pictures.
    TextureRegion White() { return _atlas->White(); }

private:
    std::filesystem::path _folder;
    float _pixelsPerUnit;
    std::unique_ptr<TextureAtlas> _ownAtlas;
    TextureAtlas* _atlas;
    std::map<std::string, std::optional<Sprite>, std::less<>> _loaded;
};

}  // namespace Vorn::Engine
