#pragma once
/// The pictures the castle's rooms are drawn with: furniture and effects packed into an atlas, rasterised sharp
/// enough for the nearest zoom, and the textures that tile (walls, floor boards, stone), each on a texture of its own
/// that repeats; the state machines and figures of the rooms' decorations beside them. A name is a file name of the art
/// folder without ".svg"; one with a path in it is refused. One per home scene, main thread, with a GL context.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture_atlas.h"
#include "engine/ui/sprite_library.h"

namespace Vorn::Engine {
struct AnimatorController;
class ImagesAhead;
class SkeletonData;
class SkeletonLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class WorldArt {
public:
    /// Pixels per unit of the art's own size: a 64 unit prop becomes 256 pixels, as wide as the nearest zoom shows it.
    static constexpr float Sharpness = 4.0f;
    /// Pixels of a tiling texture across one repeat.
    static constexpr int TilePixels = 256;
    /// Every room's furniture and effects fit on one page of this size (the memory of two square pages), so that
    /// props drawn back to front do not alternate between pages, a draw call at each change. A picture that comes
    /// when the shelves leave no room for it gets a page of its own size rather than a second full one.
    static constexpr glm::ivec2 PageSize{4096, 2048};

    explicit WorldArt(std::filesystem::path artFolder);
    ~WorldArt();

    /// Null (logged once) for a picture that is not there.
    const Engine::Sprite* Sprite(std::string_view name);
    /// A texture that repeats past 0..1; null (logged once) for a picture that is not there or a refused name.
    const Engine::Texture* Tiled(std::string_view name);

    /// Has these pictures rasterised ahead on another thread, in the order given, so that the rooms built soon after
    /// find them made; each still packs at its first use, where it would have packed without. Asking again adds to
    /// what is asked.
    void Prefetch(const std::vector<std::string>& names);
    /// Gives up the pictures asked for ahead and not used yet, and what the thread has not reached.
    void EndPrefetch();
    /// Has these tiling pictures decoded on `images` at the size that `Tiled` makes them, so that `Tiled` finds each
    /// made; a refused name is left to `Tiled`, which says so.
    void AskTilesAhead(const std::vector<std::string>& names, Engine::ImagesAhead& images) const;

    /// The state machine of content/animators/NAME.xml, read once; null (logged) for one that cannot be read.
    std::shared_ptr<const Engine::AnimatorController> Controller(std::string_view name);

    /// The figure of content/skeletons/NAME.skeleton, its pictures on this atlas; null (logged) for one that cannot be
    /// read.
    std::shared_ptr<const Engine::SkeletonData> Skeleton(std::string_view name);

private:
    // Only the width is given, so a tile keeps its proportions: the floor boards are four times as wide as high.
    static constexpr glm::ivec2 TileSize{TilePixels, 0};

    std::filesystem::path TileFile(std::string_view name) const;

    std::filesystem::path _folder;
    std::map<std::string, std::shared_ptr<const Engine::AnimatorController>, std::less<>> _controllers;
    Engine::TextureAtlas _atlas{PageSize, 1};
    Engine::SpriteLibrary _sprites;
    std::unique_ptr<Engine::SkeletonLibrary> _skeletons;
    std::map<std::string, std::unique_ptr<Engine::Texture>, std::less<>> _tiled;
    std::vector<Engine::SpritePrefetch> _ahead;
};

}  // namespace Vorn
