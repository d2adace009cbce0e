/*
 * Collects, for each catalogue type and merge width, the sorted levels that have a model of their
 * own, and picks a room's template name from them. The lists are built once in the constructor, so
 * templates listed later are not found.
 */
#include "kit/room_settings.h"

#include <algorithm>
#include <cctype>

namespace Vorn {

namespace {

int Width(RoomSize size) { return static_cast<int>(size); }

std::string BaseModel(RoomType type, RoomSize size) {
    return "rooms/" + RoomSettings::TypeName(type) + "_" + std::to_string(Width(size));
}

}  // namespace

RoomSettings::RoomSettings(RoomCatalogue catalogue, const std::vector<std::string>& templateNames)
    : _catalogue(std::move(catalogue)) {
    for (const RoomDef& def : _catalogue.Entries()) {
        for (const RoomSize size : def.linkSizes) {
            const std::string prefix = BaseModel(def.type, size) + "_l";
            auto& levels = _levelModels[{def.type, Width(size)}];
            // Level 1 stands for the plain template and is entered without looking for it, so the
            // list is never empty; GetRoomModel relies on that when it steps back from the end.
            levels.push_back(1);
            for (const std::string& name : templateNames) {
                if (!name.starts_with(prefix)) continue;
                const std::string digits = name.substr(prefix.size());
                // At most four digits keeps stoi in range, and a suffix such as "2_night" is
                // refused.
                if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) {
                    continue;
                }
                levels.push_back(std::stoi(digits));
            }
            // Sorting comes first because unique drops only neighbours and lower_bound needs
            // ascending levels.
            std::sort(levels.begin(), levels.end());
            levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        }
    }
}

std::string RoomSettings::GetRoomModel(RoomType type, std::int64_t link, std::int32_t roomLevel) const {
    const RoomSize size = GetRoomSize(type, link);
    if (size == RoomSize::None) return {};
    const auto found = _levelModels.find({type, Width(size)});
    if (found == _levelModels.end()) return BaseModel(type, size);
    const std::vector<std::int32_t>& levels = found->second;
    // The first model whose level is at least the one below the room's, else the last: a look is worn from one level
    // after the one it is listed at.
    auto model = std::lower_bound(levels.begin(), levels.end(), roomLevel - 1);
    // With looks at 1, 4 and 7, a room of level 5 searches for 4 and gets "_l4", level 6 searches
    // for 5 and gets "_l7", and level 12 runs off the end and steps back to 7.
    if (model == levels.end()) --model;
    if (*model <= 1) return BaseModel(type, size);
    return BaseModel(type, size) + "_l" + std::to_string(*model);
}

std::string RoomSettings::TypeName(RoomType type) {
    const std::string name = ToString(type);
    std::string snake;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c) && i > 0) snake += '_';
        snake += static_cast<char>(std::tolower(c));
    }
    return snake;
}

std::string RoomSnapshotSprite(RoomType type) {
    std::string name = "room";
    for (const char letter : ToString(type)) {
        // Unlike in TypeName, the first capital gets an underscore too, which parts it from
        // "room".
        if (std::isupper(static_cast<unsigned char>(letter))) name += '_';
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return name;
}

}  // namespace Vorn
