#include "castle/view/world_art.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace Vorn {

namespace {

// Names can come from the server's data through a room's type: only plain file names are read.
bool PlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

}  // namespace

WorldArt::WorldArt(std::filesystem::path artFolder)
    : _folder(std::move(artFolder)), _sprites(_folder, _atlas, Sharpness) {}

const Engine::Sprite* WorldArt::Sprite(std::string_view name) { return _sprites.Find(name); }

const Engine::Texture* WorldArt::Tiled(std::string_view name) {
    if (auto found = _tiled.find(name); found != _tiled.end()) return found->second.get();
    std::unique_ptr<Engine::Texture> texture;
    if (PlainName(name)) {
        const std::filesystem::path file = _folder / (std::string(name) + ".svg");
        // Only the width is given, so a tile keeps its proportions: the floor boards are four times as wide as high.
        texture = Engine::Texture::Load(file, {TilePixels, 0}, {.smooth = true, .repeat = true});
    } else {
        Engine::Log::Error("no tiling picture \"{}\": a picture's name is a plain file name", name);
    }
    return _tiled.emplace(std::string(name), std::move(texture)).first->second.get();
}

}  // namespace Vorn
