#pragma once
/// The equipment economy's decisions as plain functions of the records, shared by the client's services and the
/// local server so that both reach the same durations, refunds, level caps, item ids and crafted items.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "records/enums.h"
#include "records/game_resource.h"

namespace Vorn {

class EquipmentCardConfig;
class EquipmentCardConfigEntry;
class EquipmentCardData;
class EquipmentCraftProgressData;
class EquipmentEntry;
class RoomData;
class StoredItemData;

using StoredItems = std::vector<std::shared_ptr<StoredItemData>>;

namespace EquipmentRules {

/// A craft's stored duration: for a premium account the ceiling of duration x multiplier, in single precision
/// (101 s at 0.8 is 81 s). A multiplier of 0 or below means the rules name none, and the duration stays whole.
std::int64_t CraftDuration(std::int64_t duration, bool premium, float multiplier);

/// What disenchanting an item crafted for `craftCost` gives back: per cost entry, in order, floor(share x amount +
/// 0.5) of its resource where the share is above 0. No cost gives an empty list.
Costs DisenchantRefund(const Costs* craftCost, const std::function<float(ResourceType)>& shareOf);

/// The highest card level that upgrades may reach with this workshop: entry (level - 1) of the table, its last
/// entry past its end, and 1 without a table, without a built workshop or for one still under construction.
std::int64_t WorkshopCardCap(const std::vector<std::int64_t>* levelConfigs, const RoomData* workshop);

/// One more than the largest id held, counted from 0; 1 without a list.
std::int64_t NextItemId(const StoredItems* items);

/// The entry of a card level; null outside the configured levels.
const EquipmentCardConfigEntry* CardLevel(const EquipmentCardConfig& config, std::int64_t level);

/// Why a card cannot rise one level now; None when it can.
enum class UpgradeRefusal { None, MaxLevel, NotEnoughCards, WorkshopCap };
UpgradeRefusal CheckCardUpgrade(const EquipmentCardData& card, const EquipmentCardConfig* config,
                                std::int64_t workshopCap);

/// The seconds left and the share of the craft still to run at second `now`, while the craft runs (to its end
/// second inclusive); none for a craft of no duration, before its start or once `now` is past the end.
std::optional<std::pair<std::int64_t, float>> CraftCountdown(std::int64_t start, std::int64_t total, std::int64_t now);

/// Whether a loaded craft still needs its timer: it runs, has a duration and at least one second is left at the
/// load's server time (the difference taken as a 32-bit signed value).
bool NeedsTimer(const EquipmentCraftProgressData& craft, std::int64_t loadTime);

/// The inventory record of a claimed craft: no id yet, index 1, count 1, not yet seen, an equipment entry of the
/// craft's equipment and level with enhance level 1, the refund list and the parameters of the card level's entry
/// (shared with the configuration, never copied).
std::shared_ptr<StoredItemData> NewEquipmentStoredItem(std::int64_t equipmentId, std::int64_t craftLevel,
                                                       const EquipmentCardConfigEntry* entry, Costs refund);

/// An inventory record around an entry that a dweller took off: count 1, seen, no id yet.
std::shared_ptr<StoredItemData> TakenOffItem(std::shared_ptr<EquipmentEntry> entry);

}  // namespace EquipmentRules
}  // namespace Vorn
