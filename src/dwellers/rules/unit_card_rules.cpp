/*
 * Works out what a dweller's card shows and what banishing gives back, reading the unit record
 * without changing it. The functions keep no state between calls and can be used in any order.
 * Null entries in the record's lists are skipped throughout.
 */
#include "dwellers/rules/unit_card_rules.h"

#include <algorithm>

#include "engine/core/numbers.h"
#include "records/equipment_entry.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "records/unit_base_stat_effect.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "records/unit_stat_type_value.h"
#include "records/unit_stat_value.h"

namespace Vorn::UnitCardRules {
namespace {

// Keeps one entry per stat, in the order the stats first appear: 10 and later 5 for the same stat
// give a single entry of 15.
void Add(BattleValues& table, UnitStat stat, std::int64_t value) {
    const auto found =
        std::find_if(table.begin(), table.end(), [stat](const auto& entry) { return entry.first == stat; });
    if (found == table.end()) {
        table.emplace_back(stat, value);
    } else {
        found->second += value;
    }
}

// The first match wins. The pointer belongs to `effects` and is good only as long as that list
// holds the effect.
const UnitBaseStatEffect* EffectOf(const std::vector<std::shared_ptr<UnitBaseStatEffect>>& effects,
                                   std::int64_t baseStat) {
    for (const auto& effect : effects) {
        if (effect && effect->baseStatType() == baseStat) return effect.get();
    }
    return nullptr;
}

}  // namespace

// Base stats are multiplied by their effect, while equipment adds its absolute value as it stands.
// An effect of 3 with 4 points gives 12, and a piece of equipment with 5 on the same battle stat
// makes it 17. A base stat without a battle effect adds nothing.
BattleValues BattleValueTable(const std::vector<std::shared_ptr<UnitBaseStatEffect>>& effects, const UnitData& unit) {
    BattleValues table;
    for (const auto& stat : unit.baseStat()) {
        if (!stat) continue;
        const UnitBaseStatEffect* effect = EffectOf(effects, stat->type());
        if (!effect || !effect->battleEffect()) continue;
        const auto& battle = *effect->battleEffect();
        Add(table, static_cast<UnitStat>(battle.statType()), battle.value() * stat->value());
    }
    for (const auto& slot : unit.slots()) {
        if (!slot || !slot->equipment()) continue;
        for (const auto& parameter : slot->equipment()->statParameters()) {
            if (!parameter || !parameter->statValue()) continue;
            Add(table, static_cast<UnitStat>(parameter->statType()), parameter->statValue()->absoluteValue());
        }
    }
    return table;
}

std::int32_t BaseStatSum(const UnitData& unit) {
    std::int32_t sum = 0;
    for (const auto& stat : unit.baseStat()) {
        if (stat) sum = Engine::WrapAdd(sum, Engine::WrapTo32(stat->value()));
    }
    return sum;
}

// For 12 and 40 the text reads 12/40, with only the 12 in yellow.
std::string TalentText(std::int32_t sum, std::int32_t max) {
    return "<color=#ffff00>" + std::to_string(sum) + "</color>/" + std::to_string(max);
}

std::vector<std::shared_ptr<UnitData>> RoomMates(const std::vector<std::shared_ptr<UnitData>>& roster,
                                                 const UnitData& unit) {
    std::vector<std::shared_ptr<UnitData>> mates;
    // Without this check, dwellers who have no room would be matched with each other by their
    // equal room id.
    if (unit.workRoomId() <= 0) return mates;
    for (const auto& other : roster) {
        if (other && other->workRoomId() == unit.workRoomId()) mates.push_back(other);
    }
    // The roster may include the unit itself, so a single match means it is alone and has no
    // mates. With two or more, the unit stays in the result.
    if (mates.size() < 2) mates.clear();
    return mates;
}

std::string BanishRefusal(const UnitData& unit) { return unit.IsPregnant() ? "banish_pregnant_fail" : std::string(); }

// Every filled slot gives its own stored item with a count of 1; equal pieces are not merged.
// Three slots with one empty give two items.
std::vector<std::shared_ptr<StoredItemData>> BanishedItems(const UnitData& unit) {
    std::vector<std::shared_ptr<StoredItemData>> items;
    for (const auto& slot : unit.slots()) {
        if (!slot || !slot->equipment()) continue;
        auto entry = std::make_shared<ItemEntry>();
        entry->set_type(static_cast<std::int64_t>(ItemType::EquipmentItem));
        entry->set_equipmentItem(slot->equipment());
        auto stored = std::make_shared<StoredItemData>();
        stored->set_count(1);
        stored->set_reviewed(1);
        stored->set_item(entry);
        items.push_back(std::move(stored));
    }
    return items;
}

}  // namespace Vorn::UnitCardRules
