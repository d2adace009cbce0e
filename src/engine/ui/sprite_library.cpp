#include "engine/ui/sprite_library.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/image.h"

namespace Vorn::Engine {
namespace {

// The number just before `word` in the clause, as in "20 left": -1 when the clause does not name it.
float NumberBefore(std::string_view clause, std::string_view word) {
    const auto at = clause.find(word);
    if (at == std::string_view::npos) return -1.0f;
    std::size_t end = at;
    while (end > 0 && clause[end - 1] == ' ') --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(clause[begin - 1]))) --begin;
    if (begin == end) return -1.0f;
    return std::stof(std::string(clause.substr(begin, end - begin)));
}

// Sprite names can come from data the server sends (an item's icon), so a name is only ever a file name of the art
// folder: letters, digits, '_' and '-'. Anything else could lead the path out of it.
bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

glm::vec4 ParseSliceMargins(std::string_view text) {
    const auto comment = text.find("<!--");
    if (comment == std::string_view::npos) return glm::vec4(0.0f);
    const auto close = text.find("-->", comment);
    std::string lower(text.substr(comment, close - comment));
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto slice = lower.find("slice");
    if (slice == std::string::npos) return glm::vec4(0.0f);
    const auto stop = lower.find_first_of(".;(", slice);
    const std::string_view statement = std::string_view(lower).substr(slice, stop - slice);

    // left, bottom, right, top
    glm::vec4 border(0.0f);
    if (const float all = NumberBefore(statement, "on every side"); all >= 0) border = glm::vec4(all);
    if (const float sides = NumberBefore(statement, "fixed on the left"); sides >= 0) border.x = border.z = sides;
    if (const float sides = NumberBefore(statement, "left and right"); sides >= 0) border.x = border.z = sides;
    if (const float ends = NumberBefore(statement, "top and bottom"); ends >= 0) border.y = border.w = ends;
    if (const float both = NumberBefore(statement, "right and bottom"); both >= 0) border.y = border.z = both;
    if (const float sides = NumberBefore(statement, "at the sides"); sides >= 0) border.x = border.z = sides;
    // A side named alone; "left and right" and the like were read above, so skip the words that follow a number there.
    const std::pair<std::string_view, int> single[] = {{"left,", 0}, {"bottom", 1}, {"right,", 2},
                                                       {"top,", 3},  {"top ", 3},   {"left ", 0}};
    for (const auto& [word, index] : single) {
        if (const float value = NumberBefore(statement, word); value >= 0) border[index] = value;
    }
    return border;
}

SpriteLibrary::SpriteLibrary(std::filesystem::path folder, float pixelsPerUnit)
    : _folder(std::move(folder)),
      _pixelsPerUnit(pixelsPerUnit),
      _ownAtlas(std::make_unique<TextureAtlas>()),
      _atlas(_ownAtlas.get()) {}

SpriteLibrary::SpriteLibrary(std::filesystem::path folder, TextureAtlas& atlas, float pixelsPerUnit)
    : _folder(std::move(folder)), _pixelsPerUnit(pixelsPerUnit), _atlas(&atlas) {}

bool SpriteLibrary::Exists(std::string_view name) const {
    return IsPlainName(name) && (std::filesystem::exists(_folder / (std::string(name) + ".svg")) ||
                                 std::filesystem::exists(_folder / (std::string(name) + ".png")));
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    if (auto found = _loaded.find(name); found != _loaded.end()) return found->second ? &*found->second : nullptr;
    auto& slot = _loaded[std::string(name)];
    if (!IsPlainName(name)) {
        Log::Error("\"{}\" is not the name of a sprite", name);
        return nullptr;
    }
    std::filesystem::path path = _folder / (std::string(name) + ".svg");
    const bool vector = std::filesystem::exists(path);
    if (!vector) path.replace_extension(".png");
    if (!vector && !std::filesystem::exists(path)) {
        Log::Error("there is no sprite \"{}\" in {}", name, _folder.string());
        return nullptr;
    }
    std::optional<Image> image = LoadImage(path);
    if (!image) return nullptr;
    Sprite sprite;
    sprite.size = glm::vec2(image->size);
    if (vector) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        sprite.border = ParseSliceMargins(text.str());
        if (_pixelsPerUnit != 1.0f) {
            image = LoadImage(path, glm::ivec2(glm::round(sprite.size * _pixelsPerUnit)));
            if (!image) return nullptr;
        }
    }
    sprite.region = _atlas->Add(std::string(name), *image);
    slot = sprite;
    return &*slot;
}

}  // namespace Vorn::Engine
