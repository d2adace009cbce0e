#pragma once
/// Many small pictures packed into a few large textures, so that a screen of sprites needs few draw calls. Each
/// picture keeps a one-pixel border of its own edge pixels, so smooth sampling never bleeds a neighbour in.
/// A page never gives space back, since its shelves cannot take a picture out of their middle; a picture that is to
/// be given back (a backdrop that one scene alone shows) is added alone, on a texture of its own.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace Vorn::Engine {

/// Places rectangles on one page in shelves, left to right; a new shelf opens below when no open one fits.
class ShelfPacker {
public:
    explicit ShelfPacker(glm::ivec2 pageSize) : _pageSize(pageSize) {}
    /// Where a rectangle of this size goes, or nothing when the page is full.
    std::optional<glm::ivec2> Place(glm::ivec2 size);
    /// The share of the page's height its shelves take.
    float Filled() const { return float(_bottom) / float(_pageSize.y); }
    bool IsEmpty() const { return _shelves.empty(); }

private:
    struct Shelf {
        int top;
        int height;
        int used;
    };
    glm::ivec2 _pageSize;
    std::vector<Shelf> _shelves;
    int _bottom = 0;
};

class TextureAtlas {
public:
    explicit TextureAtlas(glm::ivec2 pageSize = {2048, 2048});
    /// An atlas whose pictures are meant to fit on `fullPages` pages: one that finds no room on them opens a page only
    /// as large as it needs, where a full page would hold little besides it and cost a draw call at each change all
    /// the same.
    TextureAtlas(glm::ivec2 pageSize, int fullPages);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Packs a picture; one too big for a page gets a texture of its own. An empty or malformed picture is logged
    /// and answers an empty region.
    TextureRegion Add(const Image& image);
    /// Packs a picture under a name, replacing nothing: a name that is already there answers what it holds.
    TextureRegion Add(const std::string& name, const Image& image);
    /// A picture under a name on a texture of its own, which `Remove` can give back. It draws in a call of its own.
    TextureRegion AddAlone(const std::string& name, const Image& image);
    /// Loads and packs a picture file under its path, SVG at the size it is shown at. A missing or broken file logs
    /// an error naming it and answers nothing.
    std::optional<TextureRegion> Load(const std::filesystem::path& path, glm::ivec2 shownSize = {0, 0});
    std::optional<TextureRegion> Find(std::string_view name) const;
    /// Frees a named picture that has a texture of its own and forgets its name; a region of it must not be drawn
    /// afterwards. Answers false, and keeps the picture, when it shares a page: the page's memory stays either way.
    bool Remove(std::string_view name);
    /// Opens the page that the next picture to find no room would open, once the last page's shelves take more than
    /// `filled` of its height, so that the driver's clearing of a new page (milliseconds for a full one) comes at a
    /// moment the caller chooses rather than in the frame of that picture. Pictures land where they would have all
    /// the same. Does nothing while a page stands empty, or past the full pages, where each picture sizes its page.
    /// Answers whether a page was opened.
    bool OpenPageAhead(float filled);
    /// Plain white on the atlas's first page: plain-coloured quads that use it batch with the atlas's pictures.
    TextureRegion White();

    int PageCount() const { return int(_pages.size()); }
    glm::ivec2 PageSize() const { return _pageSize; }
    /// Pictures with a texture of their own.
    int AloneCount() const { return int(_loners.size()); }

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        ShelfPacker packer;
    };

    glm::ivec2 _pageSize;
    int _fullPages = 0;
    std::vector<Page> _pages;
    std::vector<std::unique_ptr<Texture>> _loners;
    std::map<std::string, TextureRegion, std::less<>> _named;
    std::vector<std::string> _broken;
};

}  // namespace Vorn::Engine
