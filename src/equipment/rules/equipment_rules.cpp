/*
 * Works out craft times, refunds, level limits and item records purely from the arguments, with no
 * state kept between calls. Levels count from 1 while their tables start at index 0, so lookups
 * subtract one after a range check. The current time and the workshop cap are passed in by the
 * caller.
 */
#include "equipment/rules/equipment_rules.h"

#include <cmath>

#include "engine/core/numbers.h"
#include "records/equipment_card_config.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/room_data.h"
#include "records/stored_item_data.h"

namespace Vorn::EquipmentRules {

std::int64_t CraftDuration(std::int64_t duration, bool premium, float multiplier) {
    if (!premium || multiplier <= 0.0f) return duration;
    // Rounding up keeps a positive duration at 1 or more: 90 at 0.75 is 67.5 and gives 68, and 1
    // at 0.25 still gives 1.
    const float shortened = static_cast<float>(duration) * multiplier;
    return static_cast<std::int64_t>(std::ceil(shortened));
}

Costs DisenchantRefund(const Costs* craftCost, const std::function<float(ResourceType)>& shareOf) {
    Costs refund;
    if (!craftCost) return refund;
    for (const auto& cost : *craftCost) {
        if (!cost) continue;
        // shareOf must hold a callable once the list has a non-null cost. A share of zero or less
        // leaves that resource out of the refund.
        const float share = shareOf(cost->ResourceType());
        if (share <= 0.0f) continue;
        // Adding 0.5 before the floor rounds halves up: a share of 0.5 of 25 is 12.5 and refunds
        // 13.
        refund.push_back(MakeResource(cost->ResourceType(), static_cast<std::int64_t>(std::floor(
                                                                share * static_cast<float>(cost->amount()) + 0.5f))));
    }
    return refund;
}

std::int64_t WorkshopCardCap(const std::vector<std::int64_t>* levelConfigs, const RoomData* workshop) {
    // Without a workshop, or before its first level is built, only a card's first level can be had.
    if (!levelConfigs || levelConfigs->empty() || !workshop || workshop->level() < 1) return 1;
    const auto entries = static_cast<std::int64_t>(levelConfigs->size());
    // A workshop above the table keeps the last cap: with caps 3, 5 and 8, level 2 gives 5 and
    // level 7 gives 8.
    if (workshop->level() > entries) return levelConfigs->back();
    return (*levelConfigs)[static_cast<std::size_t>(workshop->level() - 1)];
}

std::int64_t NextItemId(const StoredItems* items) {
    if (!items) return 1;
    std::int64_t largest = 0;
    for (const auto& item : *items) {
        // Gaps are not filled: ids 3 and 7 give 8. Starting from 0 makes an empty list answer 1.
        if (item && item->id() > largest) largest = item->id();
    }
    return largest + 1;
}

const EquipmentCardConfigEntry* CardLevel(const EquipmentCardConfig& config, std::int64_t level) {
    const auto& levels = config.levelData();
    if (level < 1 || level > static_cast<std::int64_t>(levels.size())) return nullptr;
    // The pointer is borrowed from the config, so it must not be kept beyond the entry's life.
    return levels[static_cast<std::size_t>(level - 1)].get();
}

UpgradeRefusal CheckCardUpgrade(const EquipmentCardData& card, const EquipmentCardConfig* config,
                                std::int64_t workshopCap) {
    // The order of the checks picks the reason shown when several apply. A missing config counts
    // as the maximum level, and the copies needed are those listed under the next level, not the
    // current one.
    const EquipmentCardConfigEntry* next = config ? CardLevel(*config, card.level() + 1) : nullptr;
    if (!next) return UpgradeRefusal::MaxLevel;
    if (card.level() >= workshopCap) return UpgradeRefusal::WorkshopCap;
    if (card.amount() < next->requiredAmount()) return UpgradeRefusal::NotEnoughCards;
    return UpgradeRefusal::None;
}

std::optional<std::pair<std::int64_t, float>> CraftCountdown(std::int64_t start, std::int64_t total, std::int64_t now) {
    const std::int64_t end = start + total;
    // A second from before the craft began is a stale one that the clock replays to new listeners.
    if (total <= 0 || now < start || now > end) return std::nullopt;
    // With start 100, total 60 and now 130, 30 are left and the fraction is 0.5. At 160 the answer
    // is still a pair, of zeros; from 161 there is none.
    const std::int64_t left = end - now;
    return std::pair{left, static_cast<float>(left) / static_cast<float>(total)};
}

bool NeedsTimer(const EquipmentCraftProgressData& craft, std::int64_t loadTime) {
    if (!craft.crafting() || craft.craftTotalTime() <= 0) return false;
    // At least one unit must remain at load: a craft from 100 lasting 60 needs a timer at 159 but
    // not at 160.
    return Engine::WrapTo32(craft.craftStartTime() + craft.craftTotalTime() - loadTime) >= 1;
}

std::shared_ptr<StoredItemData> NewEquipmentStoredItem(std::int64_t equipmentId, std::int64_t craftLevel,
                                                       const EquipmentCardConfigEntry* entry, Costs refund) {
    auto equipment = std::make_shared<EquipmentEntry>();
    equipment->set_equipmentId(equipmentId);
    equipment->set_craftLevel(craftLevel);
    equipment->set_enhanceLevel(1);
    equipment->set_resources(std::move(refund));
    // Without a config entry the item carries no parameters; with one, only those it has are set,
    // so absent ones stay absent.
    if (entry) {
        if (entry->HasStatParameters()) equipment->set_statParameters(entry->statParameters());
        if (entry->HasAbilityParameters()) equipment->set_abilityParameters(entry->abilityParameters());
        if (entry->HasProductionParameter()) equipment->set_productionParameter(entry->productionParameter());
    }
    auto itemEntry = std::make_shared<ItemEntry>();
    itemEntry->set_type(static_cast<std::int64_t>(ItemType::EquipmentItem));
    itemEntry->set_equipmentItem(std::move(equipment));

    auto item = std::make_shared<StoredItemData>();
    // NextItemId counts up from 1, so 0 does not clash with an id it gives.
    item->set_id(0);
    item->set_index(1);
    item->set_count(1);
    item->set_reviewed(0);
    item->set_item(std::move(itemEntry));
    return item;
}

// The entry is shared, not copied, so its levels and refund carry over. Unlike a new item, this
// one starts as reviewed, and its id and index are not set here.
std::shared_ptr<StoredItemData> TakenOffItem(std::shared_ptr<EquipmentEntry> entry) {
    auto itemEntry = std::make_shared<ItemEntry>();
    itemEntry->set_type(static_cast<std::int64_t>(ItemType::EquipmentItem));
    itemEntry->set_equipmentItem(std::move(entry));
    auto item = std::make_shared<StoredItemData>();
    item->set_count(1);
    item->set_reviewed(1);
    item->set_item(std::move(itemEntry));
    return item;
}

}  // namespace Vorn::EquipmentRules
