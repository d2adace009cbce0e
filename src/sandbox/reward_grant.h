#pragma once
/// Hands rewards to the caller's account with the client's own rules, so both sides agree on what a capacity cuts
/// off and what only a premium player gets. Load, grant, then `Save` inside the message's transaction.

#include <cstdint>
#include <memory>
#include <random>

#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_stock.h"
#include "records/enums.h"
#include "records/game_resource.h"

namespace Vorn {
class GameData;
class RewardData;
class UnitData;
}  // namespace Vorn

namespace Vorn::Sandbox {

struct CallContext;
struct Content;

/// An id that no dweller of the account has had: above every one it holds and every one handed out before.
std::int64_t NextUnitId(CallContext& context, const GameData& gameData);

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
    /// Resources, cards and trophies; the rest would need the inventory's rules. A premium reward reaches only a
    /// premium player, as the client applies it.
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
