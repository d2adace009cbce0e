#pragma once
/// The rooms' looks and the castle's sizes, over the room catalogue: which template shows a room of a type, merge
/// size and level, and how large the castle is at a throne level. A room's template is "rooms/<type>_<width>", the
/// type in lower case with words apart by "_" ("rooms/gold_production_3"); a look of a higher level is
/// "rooms/<type>_<width>_l<level>", found when the templates are listed. A room of level L takes the first look whose
/// level is at least L - 1, else the last: beside the first look at 1, "_l2" serves levels 3 and, as the last, every
/// level above. Main thread.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "castle/rules/room_catalogue.h"
#include "records/enums.h"

namespace Vorn {

class RoomSettings {
public:
    /// The catalogue of the castle's own room types, and the level models found among `templateNames` (the template
    /// library's paths under "rooms/").
    explicit RoomSettings(RoomCatalogue catalogue = RoomCatalogue(),
                          const std::vector<std::string>& templateNames = {});

    const RoomCatalogue& Catalogue() const { return _catalogue; }
    /// None for an unknown type or link.
    RoomSize GetRoomSize(RoomType type, std::int64_t link) const { return _catalogue.GetRoomSize(type, link); }
    const RoomDef* GetRoomDef(RoomType type) const { return _catalogue.GetRoomDef(type); }
    /// Columns and floors at the throne level; levels past the list take its last entry.
    glm::ivec2 CastleSize(std::int32_t throneLevel) const { return _catalogue.CastleSize(throneLevel); }

    /// The template of a room of `roomLevel`: the first model whose level is at least `roomLevel` - 1, else the last;
    /// a room being built (level 0) takes the first. Empty for a type or link the catalogue does not know.
    std::string GetRoomModel(RoomType type, std::int64_t link, std::int32_t roomLevel) const;
    /// "gold_production" for GoldProduction.
    static std::string TypeName(RoomType type);

private:
    RoomCatalogue _catalogue;
    /// Per type and width, the levels from which a model of its own applies, ascending.
    std::map<std::pair<RoomType, int>, std::vector<std::int32_t>> _levelModels;
};

/// The picture of a room type in menus: "room_" and the type's name in lower case, words apart by "_".
std::string RoomSnapshotSprite(RoomType type);

}  // namespace Vorn
