/*
 * Builds the table of room types with their sizes per link, and the list of castle sizes per
 * throne level. The default constructor passes the built-in lists to the other one, which fills in
 * missing text keys. Lookups then search the finished table and answer with null or RoomSize::None
 * when nothing fits.
 */
#include "castle/rules/room_catalogue.h"

#include <algorithm>
#include <cctype>

namespace Vorn {

namespace {

// The position is the link: an unmerged room is Size3, link 1 is Size6 and link 2 is Size9. Adding
// a size here raises the highest link of every type in the first loop below.
constexpr RoomSize Mergeable[] = {RoomSize::Size3, RoomSize::Size6, RoomSize::Size9};

std::vector<RoomDef> CastleRooms() {
    const std::vector<RoomSize> merges(std::begin(Mergeable), std::end(Mergeable));
    // A single entry means link 0 only, so these types never merge.
    const std::vector<RoomSize> wide{RoomSize::Size6};
    std::vector<RoomDef> rooms;
    const auto add = [&rooms](RoomType type, std::vector<RoomSize> sizes) {
        // The three keys are left empty for the constructor to fill.
        rooms.push_back({type, {}, {}, {}, std::move(sizes)});
    };
    for (const RoomType type :
         {RoomType::GoldProduction, RoomType::FoodProduction, RoomType::ElixirProduction, RoomType::LumberProduction,
          RoomType::IronProduction, RoomType::GoldStorage, RoomType::FoodStorage, RoomType::ElixirStorage,
          RoomType::LumberStorage, RoomType::IronStorage, RoomType::StrengthTraining, RoomType::AgilityTraining,
          RoomType::IntelligenceTraining, RoomType::SpiritTraining, RoomType::VitalityTraining, RoomType::LivingRoom}) {
        add(type, merges);
    }
    add(RoomType::Stair, {RoomSize::Size1});
    for (const RoomType type : {RoomType::ClanHall, RoomType::EquipmentWorkshop, RoomType::RuneWorkshop,
                                RoomType::ThroneRoom, RoomType::Barracks}) {
        add(type, wide);
    }
    return rooms;
}

// The castle grows three columns wider and one floor higher with each throne level. A new player's castle holds its
// first rooms and leaves room beside them for a new one on each floor, and no more, so that its walls sit close
// around the rooms; the first floor above comes with the throne's second level.
std::vector<glm::ivec2> CastleSizes() {
    std::vector<glm::ivec2> sizes;
    // Level 1 gives 16 columns and 2 floors, level 10 gives 43 and 11.
    for (int level = 1; level <= 10; ++level) sizes.emplace_back(13 + 3 * level, 1 + level);
    return sizes;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

RoomSize RoomDef::GetSize(std::int64_t link) const {
    // The link is checked in 64 bits before the cast, so a negative or huge one from a record
    // cannot index the list.
    return link >= 0 && link < std::ssize(linkSizes) ? linkSizes[static_cast<std::size_t>(link)] : RoomSize::None;
}

RoomCatalogue::RoomCatalogue() : RoomCatalogue(CastleRooms(), CastleSizes()) {}

RoomCatalogue::RoomCatalogue(std::vector<RoomDef> defs, std::vector<glm::ivec2> sizes)
    : entries(std::move(defs)), castleSizes(std::move(sizes)) {
    for (RoomDef& def : entries) {
        const std::string name = Lower(ToString(def.type));
        // Keys that are already set are kept. A type whose text is "GoldStorage" would get
        // "goldstorage_name".
        if (def.nameKey.empty()) def.nameKey = name + "_name";
        if (def.descKey.empty()) def.descKey = name + "_desc";
        if (def.descBriefKey.empty()) def.descBriefKey = name + "_desc_brief";
    }
}

const RoomDef* RoomCatalogue::GetRoomDef(RoomType type) const {
    // If a type is listed twice, the first entry wins.
    auto found = std::find_if(entries.begin(), entries.end(), [type](const RoomDef& def) { return def.type == type; });
    // The pointer leads into the catalogue's own vector, so it must not outlive the catalogue.
    return found == entries.end() ? nullptr : &*found;
}

RoomSize RoomCatalogue::GetRoomSize(RoomType type, std::int64_t link) const {
    const RoomDef* def = GetRoomDef(type);
    return def ? def->GetSize(link) : RoomSize::None;
}

RoomSize RoomCatalogue::GetRoomSize(const RoomData& room) const { return GetRoomSize(room.RoomType(), room.Link()); }

glm::ivec2 RoomCatalogue::CastleSize(std::int32_t throneLevel) const {
    // Must come before the clamp, whose upper bound would otherwise be 0, below its lower bound of
    // 1.
    if (castleSizes.empty()) return {Constants::MaxGridSizeX, Constants::MaxGridSizeY};
    // Levels count from 1 and entries from 0. Level 0 reads the first entry, and level 12 of ten
    // reads the last.
    const auto index = std::clamp<std::int64_t>(throneLevel, 1, std::ssize(castleSizes)) - 1;
    return castleSizes[static_cast<std::size_t>(index)];
}

}  // namespace Vorn
