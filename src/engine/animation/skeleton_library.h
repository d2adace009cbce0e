#pragma once
/// The skeleton files of a folder, each loaded once, with its pictures packed into one atlas, and shared by every
/// figure made from it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/skeleton_data.h"

namespace Vorn::Engine {

class ImagesAhead;
class TextureAtlas;

class SkeletonLibrary {
public:
    SkeletonLibrary(std::filesystem::path folder, TextureAtlas& atlas);

    /// The skeleton NAME.skeleton of the folder (NAME may hold subfolders), loaded on first use. A file that is
    /// missing or broken throws `XmlError` naming it and its line, every time it is asked for.
    std::shared_ptr<const SkeletonData> Get(std::string_view name);
    bool Exists(std::string_view name) const;
    /// Has the pictures of a skeleton not loaded yet decoded ahead, for a figure about to be made from it; one that is
    /// missing or broken asks for nothing, and says so when it is used.
    void AskAhead(std::string_view name, ImagesAhead& images) const;

private:
    std::filesystem::path PathOf(std::string_view name) const;

    std::filesystem::path _folder;
    TextureAtlas& _atlas;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> _loaded;
};

}  // namespace Vorn::Engine
