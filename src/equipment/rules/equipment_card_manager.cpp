/*
 * Reads and grows the cards inside the live game data, and keeps no copy of the collection, so a
 * reload needs no refresh here. Lookups and counts go through AllEquipmentCardData and answer null
 * or 0 while it has nothing.
 */
#include "equipment/rules/equipment_card_manager.h"

#include <algorithm>

#include "app/game_data_loader.h"
#include "records/data_helper.h"
#include "records/equipment_card_data.h"
#include "records/game_data.h"

namespace Vorn {

const EquipmentCardManager::Cards* EquipmentCardManager::AllEquipmentCardData() const {
    const auto& data = _gameDataLoader->Data();
    // The loader's data is tested before the collection is asked for, since either may be absent.
    return data && data->HasEquipmentCardData() ? &data->equipmentCardData() : nullptr;
}

std::shared_ptr<EquipmentCardData> EquipmentCardManager::GetCardData(std::int64_t equipmentId) const {
    const auto* cards = AllEquipmentCardData();
    if (!cards) return nullptr;
    // A linear search in which null entries are skipped and the first of several matches wins.
    const auto found = std::find_if(cards->begin(), cards->end(),
                                    [&](const auto& card) { return card && card->equipmentId() == equipmentId; });
    return found == cards->end() ? nullptr : *found;
}

std::int32_t EquipmentCardManager::GetCardDataCount() const {
    const auto* cards = AllEquipmentCardData();
    // Null entries count here, while the count by rarity passes over them.
    return cards ? static_cast<std::int32_t>(cards->size()) : 0;
}

std::int32_t EquipmentCardManager::GetCardDataCountByRarity(Rarity rarity) const {
    const auto* cards = AllEquipmentCardData();
    if (!cards) return 0;
    return static_cast<std::int32_t>(std::count_if(cards->begin(), cards->end(), [&](const auto& card) {
        const auto definition = card ? DataHelper::EquipmentData().GetEquipment(card->equipmentId()) : nullptr;
        return definition && definition->rarity() == static_cast<std::int64_t>(rarity);
    }));
}

void EquipmentCardManager::AddCardData(std::int64_t equipmentId, std::int64_t amount) {
    const auto& data = _gameDataLoader->Data();
    if (!data) return;
    if (auto card = GetCardData(equipmentId)) {
        card->set_amount(card->amount() + amount);
        return;
    }
    auto card = std::make_shared<EquipmentCardData>();
    card->set_equipmentId(equipmentId);
    card->set_level(1);
    card->set_amount(amount);
    // Both lists hold the same card object, so copies added later through GetCardData show in
    // newCards too.
    data->mutable_equipmentCardData().push_back(card);
    newCards.push_back(std::move(card));
}

}  // namespace Vorn
