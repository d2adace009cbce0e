/*
 * Loads the room art by name and keeps it for the life of the scene. Props go through the sprite
 * library and skeleton pictures through the skeleton library, both filling one shared atlas, while
 * tiles and animators are cached in maps here. Those maps also store failures as null, so a
 * missing file is tried and logged once. Work asked for ahead changes when a picture is made, not
 * how it is looked up.
 */
#include "castle/view/world_art.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_library.h"
#include "engine/core/log.h"
#include "engine/core/xml.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace Vorn {

namespace {

// Names can come from the server's data through a room's type: only plain file names are read.
bool PlainName(std::string_view name) {
    // Dots and slashes fail the test, so "wall_2" passes and "../wall" does not. The characters
    // are taken as unsigned because isalnum is undefined for negative values.
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

}  // namespace

// The libraries take the stored folder, since the parameter has been moved from by then, and the
// atlas, which must therefore stay declared before them. Skeletons lie beside the art folder:
// "content/art" leads to "content/skeletons". The path needs to come without a trailing slash, or
// its parent would be the art folder itself.
WorldArt::WorldArt(std::filesystem::path artFolder)
    : _folder(std::move(artFolder)),
      _sprites(_folder, _atlas, Sharpness),
      _skeletons(std::make_unique<Engine::SkeletonLibrary>(_folder.parent_path() / "skeletons", _atlas)) {}

// Defined here because the header just declares SkeletonLibrary, and deleting it needs the full
// type.
WorldArt::~WorldArt() = default;

const Engine::Sprite* WorldArt::Sprite(std::string_view name) { return _sprites.Find(name); }

// The returned handle is kept, as letting go of it gives up the work; EndPrefetch does so for all
// of them at once.
void WorldArt::Prefetch(const std::vector<std::string>& names) { _ahead.push_back(_sprites.Prefetch(names)); }

void WorldArt::EndPrefetch() { _ahead.clear(); }

void WorldArt::AskTilesAhead(const std::vector<std::string>& names, Engine::ImagesAhead& images) const {
    for (const std::string& name : names) {
        // A tile already looked up is skipped even if it failed, because its null entry counts as
        // present.
        if (PlainName(name) && !_tiled.contains(name)) images.Ask(TileFile(name), TileSize);
    }
}

// The name is not checked here; callers test it with PlainName first.
std::filesystem::path WorldArt::TileFile(std::string_view name) const { return _folder / (std::string(name) + ".svg"); }

const Engine::Texture* WorldArt::Tiled(std::string_view name) {
    if (auto found = _tiled.find(name); found != _tiled.end()) return found->second.get();
    std::unique_ptr<Engine::Texture> texture;
    if (PlainName(name)) {
        texture = Engine::Texture::Load(TileFile(name), TileSize, {.smooth = true, .repeat = true});
    } else {
        Engine::Log::Error("no tiling picture \"{}\": a picture's name is a plain file name", name);
    }
    return _tiled.emplace(std::string(name), std::move(texture)).first->second.get();
}

}  // namespace Vorn

namespace Vorn {

std::shared_ptr<const Engine::AnimatorController> WorldArt::Controller(std::string_view name) {
    if (auto found = _controllers.find(name); found != _controllers.end()) return found->second;
    std::shared_ptr<const Engine::AnimatorController> controller;
    if (!PlainName(name)) {
        Engine::Log::Error("no animator \"{}\": an animator's name is a plain file name", name);
    } else {
        // A file that cannot be read costs its own animator and not the whole scene; the null is
        // cached below like a result.
        try {
            controller =
                Engine::AnimatorController::Load(_folder.parent_path() / "animators" / (std::string(name) + ".xml"));
        } catch (const std::exception& error) {
            Engine::Log::Error("the animator {} cannot be read: {}", name, error.what());
        }
    }
    return _controllers.emplace(std::string(name), controller).first->second;
}

}  // namespace Vorn

namespace Vorn {

// Nothing is remembered at this level, so a refused name is logged at every call, unlike in Tiled
// and Controller.
std::shared_ptr<const Engine::SkeletonData> WorldArt::Skeleton(std::string_view name) {
    if (!PlainName(name)) {
        Engine::Log::Error("no skeleton \"{}\": a skeleton's name is a plain file name", name);
        return nullptr;
    }
    try {
        return _skeletons->Get(name);
    } catch (const std::exception& error) {
        Engine::Log::Error("the skeleton {} cannot be read: {}", name, error.what());
        return nullptr;
    }
}

}  // namespace Vorn
