/*
 * Packs RGBA pictures into shared page textures and answers the region where each one lies. A
 * picture is padded with a border and offered to the pages in order; the first page whose shelf
 * packer finds a place takes the upload, and a new page opens when none does. Pictures too large
 * for a page, or added alone, get textures of their own. The name map sits in front of this, so
 * asking for a known name answers the stored region without packing or loading again.
 */
#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/log.h"

namespace Vorn::Engine {

namespace {

constexpr int Border = 1;

// A shelf takes a rectangle no shorter than this share of its height, so that tiny glyphs do not waste tall shelves.
constexpr float ShelfFill = 0.7f;

/// The picture with its edge pixels repeated around it.
std::vector<std::uint8_t> WithBorder(const Image& image) {
    // A 3x2 picture becomes 5x4, which is 80 bytes. Row 0 copies picture row 0 and row 3 copies
    // picture row 1, by the clamping below. The picture must have at least one pixel each way, or
    // the clamp would have no valid range.
    const glm::ivec2 size = image.size + 2 * Border;
    std::vector<std::uint8_t> padded(std::size_t(size.x) * std::size_t(size.y) * 4);
    for (int y = 0; y < size.y; ++y) {
        const int fromY = std::clamp(y - Border, 0, image.size.y - 1);
        for (int x = 0; x < size.x; ++x) {
            const int fromX = std::clamp(x - Border, 0, image.size.x - 1);
            std::memcpy(&padded[(std::size_t(y) * std::size_t(size.x) + std::size_t(x)) * 4],
                        &image.rgba[(std::size_t(fromY) * std::size_t(image.size.x) + std::size_t(fromX)) * 4], 4);
        }
    }
    return padded;
}

}  // namespace

// Among the open shelves that fit, the lowest is chosen, since it wastes the least height. A shelf
// 40 high takes rectangles 28 to 40 high at first, and lower ones only once no new shelf can open.
std::optional<glm::ivec2> ShelfPacker::Place(glm::ivec2 size) {
    if (size.x > _pageSize.x || size.y > _pageSize.y) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves) {
        const bool fits = size.y <= shelf.height && float(size.y) >= ShelfFill * float(shelf.height) &&
                          shelf.used + size.x <= _pageSize.x;
        if (fits && (best == nullptr || shelf.height < best->height)) best = &shelf;
    }
    if (best == nullptr) {
        if (_bottom + size.y > _pageSize.y) {
            // No room for a new shelf: any open shelf that is tall enough will do.
            for (Shelf& shelf : _shelves) {
                if (size.y <= shelf.height && shelf.used + size.x <= _pageSize.x) {
                    best = &shelf;
                    break;
                }
            }
            if (best == nullptr) return std::nullopt;
        } else {
            // The first rectangle fixes the shelf's height for good, and the next shelf starts
            // right below it.
            _shelves.push_back({_bottom, size.y, 0});
            _bottom += size.y;
            best = &_shelves.back();
        }
    }
    const glm::ivec2 at(best->used, best->top);
    best->used += size.x;
    return at;
}

TextureAtlas::TextureAtlas(glm::ivec2 pageSize) : _pageSize(pageSize) {}

TextureAtlas::TextureAtlas(glm::ivec2 pageSize, int fullPages) : _pageSize(pageSize), _fullPages(fullPages) {}

TextureAtlas::~TextureAtlas() = default;

TextureRegion TextureAtlas::Add(const Image& image) {
    // The sides are widened before they are multiplied, so the product cannot overflow an int.
    // Later steps read four bytes for each pixel and rely on this check.
    if (image.size.x <= 0 || image.size.y <= 0 ||
        image.rgba.size() != std::size_t(image.size.x) * std::size_t(image.size.y) * 4) {
        Log::Error("A picture of {}x{} with {} bytes cannot be packed", image.size.x, image.size.y, image.rgba.size());
        return {};
    }
    const glm::ivec2 padded = image.size + 2 * Border;
    // The border counts: on a page 2048 wide, a picture of 2046 still fits and one of 2047 gets
    // its own texture. That texture needs no border, having no neighbours.
    if (padded.x > _pageSize.x || padded.y > _pageSize.y) {
        _loners.push_back(std::make_unique<Texture>(image.size, image.rgba.data()));
        return TextureRegion::Whole(*_loners.back());
    }
    std::optional<glm::ivec2> at;
    Page* page = nullptr;
    for (Page& candidate : _pages) {
        // A successful call already reserves the room, so the search must stop at the first page
        // that answers.
        at = candidate.packer.Place(padded);
        if (at) {
            page = &candidate;
            break;
        }
    }
    if (page == nullptr) {
        // Past the limit a page is only as large as the picture needs. Its sides stay powers of two, as the full
        // pages' are, so the picture is sampled where it would be on one of them, to the bit.
        const glm::ivec2 size =
            _fullPages > 0 && int(_pages.size()) >= _fullPages
                ? glm::ivec2(int(std::bit_ceil(unsigned(padded.x))), int(std::bit_ceil(unsigned(padded.y))))
                : _pageSize;
        // Growing the list moves the pages, but each texture stays where it is on the heap, so
        // regions handed out earlier still point to it.
        _pages.push_back({std::make_unique<Texture>(size), ShelfPacker(size)});
        page = &_pages.back();
        // An empty page at least as large as the padded picture always has room. Past the limit, a
        // 100x30 picture is padded to 102x32 and gets a 128x32 page.
        at = page->packer.Place(padded);
    }
    page->texture->Upload(*at, padded, WithBorder(image).data());
    return TextureRegion::Pixels(*page->texture, *at + Border, image.size);
}

TextureRegion TextureAtlas::Add(const std::string& name, const Image& image) {
    if (auto found = Find(name)) return *found;
    return _named.emplace(name, Add(image)).first->second;
}

TextureRegion TextureAtlas::AddAlone(const std::string& name, const Image& image) {
    if (auto found = Find(name)) return *found;
    // A malformed picture takes the packing path, which logs it and files the empty region under
    // the name.
    if (image.size.x <= 0 || image.size.y <= 0 ||
        image.rgba.size() != std::size_t(image.size.x) * std::size_t(image.size.y) * 4) {
        return Add(name, image);
    }
    _loners.push_back(std::make_unique<Texture>(image.size, image.rgba.data()));
    return _named.emplace(name, TextureRegion::Whole(*_loners.back())).first->second;
}

std::optional<TextureRegion> TextureAtlas::Load(const std::filesystem::path& path, glm::ivec2 shownSize) {
    // Each shown size is an entry of its own: a.svg at 64x32 is kept as a.svg@64x32, next to a
    // plain a.svg.
    const std::string name = shownSize == glm::ivec2(0) ? path.string()
                                                        : path.string() + "@" + std::to_string(shownSize.x) + "x" +
                                                              std::to_string(shownSize.y);
    if (auto found = Find(name)) return found;
    // A broken file has been reported once; asking again must not flood the log.
    if (std::find(_broken.begin(), _broken.end(), name) != _broken.end()) return std::nullopt;
    std::optional<Image> image = LoadImage(path, shownSize);
    if (!image) {
        _broken.push_back(name);
        return std::nullopt;
    }
    return Add(name, *image);
}

bool TextureAtlas::OpenPageAhead(float filled) {
    // With `filled` at 0.75, a page 2048 high must have more than 1536 pixels of shelves; exactly
    // 1536 opens nothing.
    if (_pages.empty() || _pages.back().packer.IsEmpty() || _pages.back().packer.Filled() <= filled) return false;
    if (_fullPages > 0 && int(_pages.size()) >= _fullPages) return false;
    _pages.push_back({std::make_unique<Texture>(_pageSize), ShelfPacker(_pageSize)});
    return true;
}

TextureRegion TextureAtlas::White() {
    constexpr std::string_view Name = "<plain white>";
    if (auto found = Find(Name)) return *found;
    const Image white{{4, 4}, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
    const TextureRegion block = Add(white);
    // The middle of the block, where smooth sampling reaches no neighbour.
    return _named.emplace(Name, block.Part({1, 1}, {2, 2})).first->second;
}

bool TextureAtlas::Remove(std::string_view name) {
    const auto found = _named.find(name);
    if (found == _named.end()) return false;
    // The list of lone textures decides, not how the picture was added: one too big for a page can
    // be given back as well.
    const auto alone = std::find_if(_loners.begin(), _loners.end(),
                                    [&](const auto& texture) { return texture.get() == found->second.texture; });
    if (alone == _loners.end()) return false;
    // This destroys the texture, so the name must go too, or a later lookup would answer a region
    // of a freed texture.
    _loners.erase(alone);
    _named.erase(found);
    return true;
}

std::optional<TextureRegion> TextureAtlas::Find(std::string_view name) const {
    const auto found = _named.find(name);
    if (found == _named.end()) return std::nullopt;
    return found->second;
}

}  // namespace Vorn::Engine
