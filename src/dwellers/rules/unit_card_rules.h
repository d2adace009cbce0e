#pragma once
/// What the dweller card works out from a record and the rules: the battle values its base stats and items add up
/// to, the talent limit, the room mates it offers as tabs, whether a dweller may be banished and which items a
/// banished dweller gives back. The local server returns the items by the same rule.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "records/enums.h"

namespace Vorn {

class StoredItemData;
class UnitBaseStatEffect;
class UnitData;

namespace UnitCardRules {

/// A battle stat and what it comes to, in the order the stats were first met.
using BattleValues = std::vector<std::pair<UnitStat, std::int64_t>>;

/// For each base stat in the record's order, the battle effect of the first rule naming it, times the stat's value;
/// then every stat bonus of the items worn, slot by slot. A base stat no rule names adds nothing, and a battle stat
/// that two sources name adds both.
BattleValues BattleValueTable(const std::vector<std::shared_ptr<UnitBaseStatEffect>>& effects, const UnitData& unit);

/// The sum of the record's base stats, each taken as 32 bits.
std::int32_t BaseStatSum(const UnitData& unit);
/// The talent label's text: the sum in yellow over the limit.
std::string TalentText(std::int32_t sum, std::int32_t max);

/// The dwellers the card shows as tabs: everyone of the dweller's work room, in roster order, when there are at
/// least two; nobody for a dweller alone or without a room.
std::vector<std::shared_ptr<UnitData>> RoomMates(const std::vector<std::shared_ptr<UnitData>>& roster,
                                                 const UnitData& unit);

/// The toast key that refuses a banishment, or empty when the dweller may go.
std::string BanishRefusal(const UnitData& unit);
/// What a banished dweller gives back to the inventory, one item per filled slot in slot order, each counted once
/// and already seen; without ids, which the inventory gives.
std::vector<std::shared_ptr<StoredItemData>> BanishedItems(const UnitData& unit);

}  // namespace UnitCardRules
}  // namespace Vorn
