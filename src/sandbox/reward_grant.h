#pragma once
/// Hands rewards to the caller's account with the client's own rules, so both sides agree on what a capacity cuts
/// off and what only a premium player gets. Load, grant, then `Save` inside the message's transaction.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_stock.h"
#include "records/enums.h"
#include "records/game_resource.h"

namespace Vorn {
class GameData;
class RewardData;
class StoredItemData;
class UnitData;
}  // namespace Vorn

namespace Vorn::Sandbox {

struct CallContext;
struct Content;

/// An id that no dweller of the account has had: above every one it holds and every one handed out before.
std::int64_t NextUnitId(CallContext& context, const GameData& gameData);

/// The inventory record of an equipment that a reward hands out: the item a craft of its card's first level makes,
/// not numbered yet; null for an equipment without a card.
std::shared_ptr<StoredItemData> RewardedEquipment(const CallContext& context, std::int64_t equipmentId);

/// How many inventory items the rewards hand out.
std::size_t ItemsIn(const std::vector<std::shared_ptr<RewardData>>& rewards);

/// An equipment of that rarity, each as likely; 0 when the rules have none.
std::int64_t DrawCardOfRarity(const Content& content, std::int64_t rarity, std::mt19937_64& random);

struct Grant {
    explicit Grant(CallContext& context);

    /// Adds up to the castle's capacity for the resource.
    void Resource(ResourceType type, std::int64_t amount);
    void Card(std::int64_t equipmentId, std::int64_t amount);
    /// A new dweller after `model`, with an id of its own, waiting outside the castle from now; the copy joins the
    /// account and comes back.
    std::shared_ptr<UnitData> Dweller(const UnitData& model);
    /// Resources, cards, trophies and equipment, which joins the inventory; a rune or a chest names too little to
    /// be made. A premium reward reaches only a premium player, as the client applies it. Callers that hand out
    /// items make sure first that the inventory has room for them (`ItemsIn`, `HasRoomForItems`).
    void Reward(const RewardData& reward);
    /// Takes every cost; callers test them with `stock.HasEnoughResources` first.
    void Charge(const Costs& costs);
    void Save();

    CallContext& context;
    std::shared_ptr<GameData> gameData;
    RecordCastleRules rules;
    ResourceStock stock;
};

}  // namespace Vorn::Sandbox
