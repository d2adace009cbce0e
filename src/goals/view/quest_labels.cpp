/*
 * Turns a quest into a label's string in three steps. Compose looks up the translated room or stat
 * name that the quest's type calls for, the text rules choose a key with arguments or a fixed
 * text, and Localize makes the string from it. GetName and GetDesc differ only in the flag they
 * hand to Compose, and nothing is kept between calls.
 */
#include "goals/view/quest_labels.h"

#include "app/localization.h"
#include "app/settings.h"
#include "castle/rules/room_catalogue.h"
#include "goals/rules/quest_table.h"
#include "goals/rules/quest_text.h"
#include "records/quest.h"

namespace Vorn {

namespace {

// An empty key means there is nothing to translate: the fixed text comes out in red, or an empty
// string without any markup when it is empty too.
std::string Localize(const QuestText& text, const ILocalization& localization) {
    if (text.key.empty()) return text.fixed.empty() ? std::string() : "<color=#FF0000>" + text.fixed + "</color>";
    if (!text.args.empty()) return localization.Get(text.key, text.args);
    return localization.Get(text.key).value_or(std::string());
}

std::string Compose(const Quest& quest, bool description, const ILocalization& localization, const RoomCatalogue& rooms,
                    const UnitStatSettings& stats) {
    // Both names stay empty for the other quest types, and the room's also when the catalogue has
    // no definition for its type.
    std::string room;
    std::string stat;
    const auto type = TypeOf(quest);
    if (type == QuestType::BuildRoom || type == QuestType::UpgradeRoom) {
        if (const auto* def = rooms.GetRoomDef(static_cast<RoomType>(RoomTypeOf(quest)))) {
            room = localization.Get(def->nameKey).value_or(std::string());
        }
    } else if (type == QuestType::Training) {
        stat = localization.Get(stats.GetUnitStatDef(static_cast<UnitStat>(StatTypeOf(quest))).nameKey)
                   .value_or(std::string());
    }
    const QuestText text = description ? QuestDescText(quest, room, stat) : QuestNameText(quest, room, stat);
    return Localize(text, localization);
}

}  // namespace

std::string GetName(const Quest& quest, const ILocalization& localization, const RoomCatalogue& rooms,
                    const UnitStatSettings& stats) {
    return Compose(quest, false, localization, rooms, stats);
}

std::string GetDesc(const Quest& quest, const ILocalization& localization, const RoomCatalogue& rooms,
                    const UnitStatSettings& stats) {
    return Compose(quest, true, localization, rooms, stats);
}

}  // namespace Vorn
