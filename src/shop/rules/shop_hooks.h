#pragma once
/// What the shop's deliveries ask of the card collection and of the roster, which live in other folders. Either may
/// be unbound; a card or a dweller then reaches the screen with the next full load, as the server keeps them anyway.

#include <cstdint>
#include <memory>

namespace Vorn {

class UnitData;

/// Adds won or bought cards of one equipment to the player's collection.
class ICardCollection {
public:
    virtual ~ICardCollection() = default;
    virtual void AddCardData(std::int64_t equipmentId, std::int64_t amount) = 0;
};

/// Takes a bought dweller into the player's roster.
class IDwellerRoster {
public:
    virtual ~IDwellerRoster() = default;
    virtual void AddUnitData(const std::shared_ptr<UnitData>& unit) = 0;
};

}  // namespace Vorn
