/*
 * Keeps stats in a vector of pairs that is searched from the front, so the order of first setting
 * is preserved. New stats enter through Set, which overwrites a held stat and appends only a
 * missing one, so no stat appears twice.
 */
#include "records/unit_stats_map.h"

#include "records/unit_stat_value.h"

namespace Vorn {

UnitStatsMap UnitStatsMap::CreateFromData(const StatValues& values, const DataHelperStat* statData) {
    UnitStatsMap map(statData);
    // A repeated stat keeps its first place but takes its last value: Strength 3, Agility 2,
    // Strength 5 gives Strength 5, Agility 2.
    for (const auto& value : values)
        if (value) map.Set(*value);
    return map;
}

// The pointer leads into the vector, so a Set that appends a stat may invalidate it.
const ParameterValue* UnitStatsMap::Find(UnitStat stat) const {
    for (const auto& [key, value] : _map)
        if (key == stat) return &value;
    return nullptr;
}

bool UnitStatsMap::Contains(UnitStat stat) const { return Find(stat) != nullptr; }

ParameterValue UnitStatsMap::Get(UnitStat stat) const {
    const ParameterValue* value = Find(stat);
    return value ? *value : ParameterValue::Zero;
}

void UnitStatsMap::Set(UnitStat stat, ParameterValue value) {
    if (ParameterValue* held = Find(stat)) {
        *held = value;
    } else {
        _map.emplace_back(stat, value);
    }
}

void UnitStatsMap::Set(const UnitStatValue& value) {
    Set(static_cast<UnitStat>(value.type()), ParameterValue::CreateFromFloat(static_cast<float>(value.value())));
}

// A stat that the map lacks gives a record of value 0 and is not added to the map.
std::shared_ptr<UnitStatValue> UnitStatsMap::GetUnitStatValue(UnitStat stat) const {
    auto record = std::make_shared<UnitStatValue>();
    record->set_type(static_cast<std::int64_t>(stat));
    record->set_value(Get(stat).ExactInt());
    return record;
}

UnitStatsMap::StatValues UnitStatsMap::ToUnitStatValueList() const {
    StatValues values;
    values.reserve(_map.size());
    for (const auto& entry : _map) values.push_back(GetUnitStatValue(entry.first));
    return values;
}

std::vector<UnitStat> UnitStatsMap::GetKeys() const {
    std::vector<UnitStat> keys;
    keys.reserve(_map.size());
    for (const auto& entry : _map) keys.push_back(entry.first);
    return keys;
}

void UnitStatsMap::ClampWithStatDescription(UnitStat stat) {
    // A value of -3 becomes 0 and 4 stays; a missing stat is not created.
    if (ParameterValue* value = Find(stat)) *value = ParameterValue::Max(*value, ParameterValue::Zero);
}

void UnitStatsMap::ClampAllWithStatDescription() {
    for (UnitStat stat : GetKeys()) ClampWithStatDescription(stat);
}

}  // namespace Vorn
