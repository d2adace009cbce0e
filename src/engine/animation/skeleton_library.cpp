/*
 * Loads skeletons by name from one folder and keeps them in a map, so later requests share one
 * object. Get does the full load and places the images in the atlas; AskAhead reads the file just
 * to learn which images to request and stores nothing, so Get reads it again.
 */
#include "engine/animation/skeleton_library.h"

#include "engine/core/xml.h"
#include "engine/render/image.h"
#include "engine/render/texture_atlas.h"

namespace Vorn::Engine {

SkeletonLibrary::SkeletonLibrary(std::filesystem::path folder, TextureAtlas& atlas)
    : _folder(std::move(folder)), _atlas(atlas) {}

std::filesystem::path SkeletonLibrary::PathOf(std::string_view name) const {
    return _folder / (std::string(name) + ".skeleton");
}

// Looks for the file without parsing it, so a broken skeleton still counts as existing.
bool SkeletonLibrary::Exists(std::string_view name) const {
    return _loaded.contains(name) || std::filesystem::is_regular_file(PathOf(name));
}

void SkeletonLibrary::AskAhead(std::string_view name, ImagesAhead& images) const {
    if (_loaded.contains(name)) return;
    const std::filesystem::path path = PathOf(name);
    if (!std::filesystem::is_regular_file(path)) return;
    try {
        const std::shared_ptr<SkeletonData> data = SkeletonData::Load(path);
        for (const auto& [file, size] : data->ImageFiles(data->ImageFolder())) images.Ask(file, size);
    } catch (const XmlError&) {
    }
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(std::string_view name) {
    if (const auto found = _loaded.find(name); found != _loaded.end()) return found->second;
    const std::filesystem::path path = PathOf(name);
    if (!std::filesystem::is_regular_file(path)) throw XmlError(path.string(), 0, "there is no such skeleton");
    std::shared_ptr<SkeletonData> data = SkeletonData::Load(path);
    // Images are loaded before the entry is stored, so an exception here leaves no half-loaded
    // skeleton in the map.
    data->LoadImages(_atlas, data->ImageFolder());
    return _loaded.emplace(std::string(name), std::move(data)).first->second;
}

}  // namespace Vorn::Engine
