#pragma once
/// A dweller's stats as fixed-point values, kept in the order the stats were first set.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "records/enums.h"
#include "records/parameter_value.h"

namespace Vorn {

class DataHelperStat;
class UnitStatValue;

class UnitStatsMap {
public:
    using StatValues = std::vector<std::shared_ptr<UnitStatValue>>;

    /// `statData` is handed on to clones; the map itself does not read it.
    explicit UnitStatsMap(const DataHelperStat* statData) : _statData(statData) {}
    /// A map with the stats of `values`, set in their order.
    static UnitStatsMap CreateFromData(const StatValues& values, const DataHelperStat* statData);

    std::size_t Count() const { return _map.size(); }
    bool Contains(UnitStat stat) const;
    /// The stat's value, or a zero when the map lacks it (the map stays as it is).
    ParameterValue Get(UnitStat stat) const;
    void Set(UnitStat stat, ParameterValue value);
    /// The record's value, rounded to a whole number, under its stat.
    void Set(const UnitStatValue& value);

    /// The stat as a record, its value a whole number.
    std::shared_ptr<UnitStatValue> GetUnitStatValue(UnitStat stat) const;
    StatValues ToUnitStatValueList() const;
    StatValues ConvertToStatValue() const { return ToUnitStatValueList(); }
    std::vector<UnitStat> GetKeys() const;

    /// Lifts a negative value of a stat that the map holds to zero.
    void ClampWithStatDescription(UnitStat stat);
    void ClampAllWithStatDescription();

    UnitStatsMap Clone() const { return *this; }
    const DataHelperStat* StatData() const { return _statData; }

private:
    const ParameterValue* Find(UnitStat stat) const;
    ParameterValue* Find(UnitStat stat) { return const_cast<ParameterValue*>(std::as_const(*this).Find(stat)); }

    std::vector<std::pair<UnitStat, ParameterValue>> _map;
    const DataHelperStat* _statData;
};

}  // namespace Vorn
