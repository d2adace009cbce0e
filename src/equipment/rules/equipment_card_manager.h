#pragma once
/// The player's equipment cards, one per equipment, inside the live game state: rewards, purchases and daily gifts
/// add copies here, and the cards that appeared since the workshop was last closed are remembered as new. The
/// collection belongs to the game state and is replaced with it on a reload; the new cards then match nothing.
/// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/inject/inject.h"
#include "records/enums.h"

namespace Vorn {

class EquipmentCardData;
class GameDataLoader;

class EquipmentCardManager {
public:
    using Cards = std::vector<std::shared_ptr<EquipmentCardData>>;

    /// The first card of the equipment; null when none or without a collection.
    std::shared_ptr<EquipmentCardData> GetCardData(std::int64_t equipmentId) const;
    std::int32_t GetCardDataCount() const;
    /// Cards whose equipment has the rarity; cards without a definition count for none.
    std::int32_t GetCardDataCountByRarity(Rarity rarity) const;
    /// Adds copies to the card of the equipment, or a new card of level 1 marked new. A card's level never
    /// comes from a reward.
    void AddCardData(std::int64_t equipmentId, std::int64_t amount);

    /// The collection itself; null before a card exists or the game data is in.
    const Cards* AllEquipmentCardData() const;
    const Cards& GetNewEquipmentCardData() const { return newCards; }
    void ClearNewEquipmentCardData() { newCards.clear(); }

private:
    Cards newCards;
    Engine::Inject<GameDataLoader> _gameDataLoader;
};

}  // namespace Vorn
