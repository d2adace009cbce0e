/*
 * Adds a batch of items to an account's inventory only when the whole batch fits; the room is
 * checked before an id is set or the list is touched.
 */
#include "sandbox/stored_items.h"

#include <algorithm>

#include "engine/core/log.h"
#include "equipment/rules/equipment_rules.h"

namespace Vorn::Sandbox {

bool HasRoomForItems(const GameData& gameData, std::size_t count) {
    const std::size_t held = gameData.storedItems().size() + gameData.equipmentCraftData().size();
    // Testing `held` first keeps the unsigned subtraction from wrapping. With 390 held, 10 more
    // fit and 11 do not.
    return held <= MaxStoredItems && count <= MaxStoredItems - held;
}

bool StoreItems(GameData& gameData, std::span<const std::shared_ptr<StoredItemData>> items, std::string_view userId,
                std::size_t leaving) {
    // The cap stops the same wrap: 3 items with 5 leaving need room for 0.
    if (!HasRoomForItems(gameData, items.size() - std::min(leaving, items.size()))) {
        Engine::Log::Warning("Sandbox: {} holds {} items and crafts {}; {} more would pass the limit of {}", userId,
                             gameData.storedItems().size(), gameData.equipmentCraftData().size(), items.size(),
                             MaxStoredItems);
        return false;
    }
    auto& stored = gameData.mutable_storedItems();
    for (const auto& item : items) {
        // Each item is pushed before the next is numbered, so the list passed here already holds
        // the batch's earlier ones.
        item->set_id(EquipmentRules::NextItemId(&stored));
        stored.push_back(item);
    }
    return true;
}

}  // namespace Vorn::Sandbox
