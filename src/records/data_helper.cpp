/*
 * Answers questions about the game rules by scanning small lists from front to back, with no index
 * or cache. LoadSettings fills the calling thread's three tables, and the lookups then read them
 * through the accessors of DataHelper. Stat lookups pack their result into a new record, while
 * equipment and ability lookups hand out the table's own record. Corrected health builds on the
 * battle-stat lookup.
 */
#include "records/data_helper.h"

#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/server_unit_config.h"
#include "records/unit_base_stat_effect.h"
#include "records/unit_stat_type_value.h"
#include "records/unit_stat_value.h"

namespace Vorn {
namespace {

// A fresh record for each answer, so a caller that changes it leaves the rule tables as they are.
std::shared_ptr<UnitStatTypeValue> MakeStatTypeValue(std::int64_t statType, std::int64_t value) {
    auto answer = std::make_shared<UnitStatTypeValue>();
    answer->set_statType(statType);
    answer->set_value(value);
    return answer;
}

// The first element of a list that `matches`, or null; a null element matches nothing.
template <typename T, typename Matches>
std::shared_ptr<T> FindFirst(const std::vector<std::shared_ptr<T>>& list, Matches matches) {
    for (const auto& element : list)
        if (element && matches(*element)) return element;
    return nullptr;
}

}  // namespace

const DamageTypeDescription DamageTypeDescription::DefaultInstance{};

// The result is the record held by the table, not a copy: a change made through it shows in later
// lookups.
std::shared_ptr<ServerEquipmentConfig::Equipment> DataHelperEquipment::GetEquipment(std::int64_t equipmentId) const {
    return FindFirst(_equipmentsList, [&](const auto& equipment) { return equipment.equipmentId() == equipmentId; });
}

std::shared_ptr<ServerAbilityConfig::Ability> DataHelperAbility::GetAbilityByType(std::int64_t type) const {
    return FindFirst(_abilitiesList, [&](const auto& ability) { return ability.type() == type; });
}

void DataHelperStat::SetData(const std::shared_ptr<ServerUnitConfig>& unitConfig) {
    // The lists are the helper's own, but their elements stay shared with the configuration.
    _baseStatEffectList = unitConfig ? unitConfig->baseStatEffect() : decltype(_baseStatEffectList){};
    _battleStatBase = unitConfig ? unitConfig->battleStatBase() : decltype(_battleStatBase){};
}

std::shared_ptr<UnitStatTypeValue> DataHelperStat::GetBattleBaseStatAndModifier(UnitStat battleStat) const {
    // An effect without a battle part drives no battle stat; it is passed over rather than read through.
    auto effect = FindFirst(_baseStatEffectList, [&](const UnitBaseStatEffect& effect) {
        // The search runs backwards, from the driven stat to its driver. If an effect has base
        // stat Vitality and a battle part of Health with value 10, asking for Health answers
        // statType Vitality, value 10.
        return effect.battleEffect() && effect.battleEffect()->statType() == static_cast<std::int64_t>(battleStat);
    });
    // A match implies a battle part, so it is read here without a second null check.
    return effect ? MakeStatTypeValue(effect->baseStatType(), effect->battleEffect()->value()) : nullptr;
}

std::shared_ptr<UnitStatTypeValue> DataHelperStat::GetProductionBaseStatAndMultiplier(ResourceType resource) const {
    auto effect = FindFirst(_baseStatEffectList, [&](const UnitBaseStatEffect& effect) {
        // The two parts of an effect are looked at separately, so one effect can answer both this
        // lookup and the battle one.
        return effect.productionEffect() && effect.productionEffect()->type() == static_cast<std::int64_t>(resource);
    });
    return effect ? MakeStatTypeValue(effect->baseStatType(), effect->productionEffect()->amount()) : nullptr;
}

std::int64_t DataHelperStat::GetBattleStatBase(UnitStat battleStat) const {
    auto base = FindFirst(_battleStatBase, [&](const UnitStatTypeValue& base) {
        return base.statType() == static_cast<std::int64_t>(battleStat);
    });
    // A base of 0 in the rules and a missing base look the same to the caller.
    return base ? base->value() : 0;
}

// Health plus the modifier times Vitality: with Health 100, Vitality 5 and a modifier of 10 the
// answer is 150. The modifier's statType is not read; Vitality is the multiplier in every case.
// The values passed in stay unchanged, as the answer is a new record.
std::shared_ptr<UnitStatValue> DataHelperStat::GetCorrectedHealth(const StatValues& values) const {
    auto valueOf = [&](UnitStat stat) -> std::int64_t {
        for (const auto& value : values)
            if (value && value->type() == static_cast<std::int64_t>(stat)) return value->value();
        return 0;
    };
    auto modifier = GetBattleBaseStatAndModifier(UnitStat::Health);
    std::uint64_t perPoint = modifier ? static_cast<std::uint64_t>(modifier->value()) : 0;
    // Unsigned, so that a sum beyond 64 bits wraps instead of being undefined.
    std::uint64_t health = static_cast<std::uint64_t>(valueOf(UnitStat::Health)) +
                           perPoint * static_cast<std::uint64_t>(valueOf(UnitStat::Vitality));
    auto answer = std::make_shared<UnitStatValue>();
    answer->set_type(static_cast<std::int64_t>(UnitStat::Health));
    // Negative numbers survive the way through unsigned: Health 100, a modifier of -2 and Vitality
    // 5 wrap round to 90.
    answer->set_value(static_cast<std::int64_t>(health));
    return answer;
}

// Per thread: the client computes on its main thread with the rules it was sent, the sandbox on its own thread with
// the rules it serves, and neither may see the other replace them in the middle of a lookup.
DataHelperEquipment& DataHelper::EquipmentData() {
    // Created empty on a thread's first call and destroyed when that thread ends, so the reference
    // must not be kept for longer or handed to another thread.
    thread_local DataHelperEquipment equipment;
    return equipment;
}

DataHelperAbility& DataHelper::AbilityData() {
    thread_local DataHelperAbility abilities;
    return abilities;
}

DataHelperStat& DataHelper::StatData() {
    thread_local DataHelperStat stats;
    return stats;
}

void DataHelper::LoadSettings(DataHelperEquipment::List equipments, DataHelperAbility::List abilities,
                              const std::shared_ptr<ServerUnitConfig>& unitConfig) {
    // Only the calling thread's tables change. Records that earlier lookups returned live on
    // through their shared pointers, but still hold the old rules.
    EquipmentData().SetData(std::move(equipments));
    AbilityData().SetData(std::move(abilities));
    StatData().SetData(unitConfig);
}

std::shared_ptr<ItemEntry> DataHelper::CreateItemEntryFromEquipment(std::shared_ptr<EquipmentEntry> equipment) {
    auto item = std::make_shared<ItemEntry>();
    item->set_type(static_cast<std::int64_t>(ItemType::EquipmentItem));
    item->set_equipmentItem(std::move(equipment));
    return item;
}

std::vector<DamageTypeDescription> DataHelper::Settings::DamageTypeList() {
    // A kind left out here, such as UnknownDamage, gets the default instance from
    // GetDamageTypeDescription.
    return {
        {DamageType::Physical, "Damage", "iconDamage", "DamagePerSecond"},
        {DamageType::Magical, "MagicDamage", "iconDamage", "MageicDamagePerSecond"},
    };
}

DamageTypeDescription DataHelper::GetDamageTypeDescription(DamageType type) {
    // The loop walks a temporary list that dies on return, so the match has to be returned by
    // value.
    for (DamageTypeDescription& description : Settings::DamageTypeList())
        if (description.DamageType() == type) return description;
    return DamageTypeDescription::DefaultInstance;
}

}  // namespace Vorn
