#pragma once
/// The interface's pictures by name: "button_green" is content/art/button_green.svg, packed into an atlas the first
/// time it is shown. A picture that stretches states its slice margins in a comment at its top, in units of its own
/// size ("Nine-slice margins: 20 left and right, 24 top, 20 bottom." or "Three-slice: 56 fixed on the left and on the
/// right"); they are read from there, so the art stays the one place that knows them.
///
/// Rasterising a picture takes long enough to show in the frame that first needs it, so pictures that will be
/// wanted soon (a dialog's, before it opens) can be asked for ahead with `Prefetch`: a worker thread of low priority
/// rasterises them, and each waits, made, for its first use. `Find` takes a picture that is ready as it is, waits for
/// the one picture it needs when the worker is at it, and rasterises any other on the spot, as without a prefetch.
/// Either way a picture is packed into the atlas at its first use, so it lands where it would without a prefetch,
/// whatever the order and the moment in which the worker made it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/component.h"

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

class SpritePrefetch;

class SpriteLibrary {
public:
    /// `folder` holds the pictures. They are rasterised at `pixelsPerUnit` times their size, so that they stay sharp
    /// on a screen larger than the reference.
    explicit SpriteLibrary(std::filesystem::path folder, float pixelsPerUnit = 1.0f);
    /// Packs into the given atlas, which must outlive the library: shared with the fonts, a panel and its labels draw
    /// in one call.
    SpriteLibrary(std::filesystem::path folder, TextureAtlas& atlas, float pixelsPerUnit = 1.0f);
    /// Waits for the picture the worker is at, if any, and drops the rest.
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    /// A name is a file name of the folder without its extension; one with a path in it is never found. Main thread
    /// only.
    bool Exists(std::string_view name) const;
    /// The sprite, loaded on first use; nothing for a name without a picture (logged once).
    const Sprite* Find(std::string_view name);
    /// Plain white on the atlas, for images without a sprite, so that they batch with the pictures.
    TextureRegion White() { return _atlas->White(); }
    /// The atlas the pictures are packed into.
    TextureAtlas& Atlas() { return *_atlas; }

    /// Rasterises these pictures ahead, in order, skipping names that are loaded, asked for already, not plain or
    /// not SVG (other pictures decode quickly on use). A name without a picture is logged when it is used, not here.
    [[nodiscard]] SpritePrefetch Prefetch(const std::vector<std::string>& names);
    /// Whether the worker has made a picture that waits for its first use.
    bool IsMadeAhead(std::string_view name) const;
    /// Pictures that one scene alone shows and gives back when it goes: those of a quarter of an atlas page or more
    /// (backdrops) get a texture of their own when they are loaded, so that `Release` can free them. Smaller ones
    /// pack as any other, since alone each would draw in a call of its own.
    void SetApart(const std::vector<std::string>& names);
    /// Frees the pictures set apart with a texture of their own; each is loaded again should it be shown again.
    /// Answers how many were freed.
    int Release(const std::vector<std::string>& names);
    /// Changes whenever a sprite that `Find` answered may have gone, and never repeats, not even in another library:
    /// whoever keeps a sprite between frames keeps this beside it and asks again once it differs.
    std::uint64_t Generation() const { return _generation; }
    /// Whether a picture is packed, that is, used.
    bool IsLoaded(std::string_view name) const { return _loaded.find(name) != _loaded.end(); }
    /// The file a picture of this name is read from in `folder`: its SVG, or else its PNG; nothing when neither is
    /// there.
    static std::optional<std::filesystem::path> PathOf(const std::filesystem::path& folder, std::string_view name);

private:
    friend class SpritePrefetch;
    struct Rasterised;
    struct Worker;
    std::optional<std::filesystem::path> PathOf(std::string_view name) const { return PathOf(_folder, name); }
    /// Remembers the picture under its name and packs it; null remembers a broken one.
    const Sprite* Pack(const std::string& name, const Rasterised* picture);

    std::filesystem::path _folder;
    float _pixelsPerUnit;
    std::unique_ptr<TextureAtlas> _ownAtlas;
    TextureAtlas* _atlas;
    std::map<std::string, std::optional<Sprite>, std::less<>> _loaded;
    std::set<std::string, std::less<>> _apart;
    /// The names `Exists` has found a picture for. Art is not taken away while the game runs, so a yes holds; a no is
    /// asked again.
    mutable std::set<std::string, std::less<>> _existing;
    std::shared_ptr<Worker> _worker;
    std::uint64_t _generation;
};

/// Pictures asked for ahead, until the handle goes: then what is still queued or not yet used is given up. A scene
/// keeps its handle, so that work for a scene that is gone is not done. The handle may outlive its library.
class SpritePrefetch {
public:
    SpritePrefetch() = default;
    ~SpritePrefetch();
    SpritePrefetch(SpritePrefetch&& other) noexcept;
    SpritePrefetch& operator=(SpritePrefetch&& other) noexcept;
    SpritePrefetch(const SpritePrefetch&) = delete;
    SpritePrefetch& operator=(const SpritePrefetch&) = delete;

    /// Gives up what has not been used yet; pictures already packed stay.
    void Cancel();

private:
    friend class SpriteLibrary;
    SpritePrefetch(std::weak_ptr<SpriteLibrary::Worker> worker, std::uint64_t batch)
        : _worker(std::move(worker)), _batch(batch) {}

    std::weak_ptr<SpriteLibrary::Worker> _worker;
    std::uint64_t _batch = 0;
};

/// The pictures that only its scene shows: set apart when it names them, freed when its object goes, which it does
/// with the scene, so that the next scene does not carry them (see `SpriteLibrary::SetApart`).
class SceneSprites : public Component {
public:
    /// Call before the pictures are first shown, on an object of a world with an interface.
    void SetNames(std::vector<std::string> names);

protected:
    void OnDestroy() override;

private:
    std::vector<std::string> _names;
};

}  // namespace Vorn::Engine
