/*
 * Applies rewards and costs to one account that is held in memory as a `GameData` record. `Grant`
 * loads the account when it is built; its methods then change that record, and resources also pass
 * through a `ResourceStock` that decides the totals. The changed record goes back only with
 * `Save`, so a grant dropped before it loses those edits. The free functions serve the same work:
 * drawing a card, numbering a new dweller and counting the items that a list of rewards would add.
 */
#include "sandbox/reward_grant.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "engine/core/log.h"
#include "records/equipment_card_data.h"
#include "records/equipment_card_reward.h"
#include "records/equipment_entry.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/resource_reward.h"
#include "records/reward_data.h"
#include "records/server_config.h"
#include "records/server_equipment_config.h"
#include "records/unit_data.h"
#include "sandbox/handlers.h"
#include "sandbox/store.h"
#include "sandbox/stored_items.h"
#include "shop/rules/premium_rules.h"

namespace Vorn::Sandbox {

std::int64_t DrawCardOfRarity(const Content& content, std::int64_t rarity, std::mt19937_64& random) {
    std::vector<std::int64_t> ids;
    if (const auto& equipment = content.serverConfig->equipmentConfig()) {
        for (const auto& each : equipment->equipments()) {
            if (each && each->rarity() == rarity) ids.push_back(each->equipmentId());
        }
    }
    // With no match, `ids.size() - 1` would wrap round to the largest index, so the empty list has
    // to leave before the draw.
    if (ids.empty()) return 0;
    return ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)];
}

std::int64_t NextUnitId(CallContext& context, const GameData& gameData) {
    std::int64_t highest = 0;
    // A null entry counts as id 0 and so never raises the highest.
    for (const auto& unit : gameData.unitData()) highest = std::max(highest, unit ? unit->id() : 0);
    const std::string key = "unit_counter:" + context.userId;
    // The counter keeps ids from coming back after a dweller is gone. With 7 as the highest id and
    // no counter yet, this gives max(8, 1) = 8 and stores 9; if dweller 8 then leaves, the next id
    // is max(8, 9) = 9.
    const std::int64_t id = std::max(highest + 1, context.store.Value(key, 1));
    context.store.SetValue(key, id + 1);
    return id;
}

// An upper bound: it also counts premium rewards, which `Reward` skips for other players, and
// equipment that turns out to have no card.
std::size_t ItemsIn(const std::vector<std::shared_ptr<RewardData>>& rewards) {
    return static_cast<std::size_t>(std::count_if(rewards.begin(), rewards.end(), [](const auto& reward) {
        return reward && static_cast<RewardType>(reward->rewardType()) == RewardType::Equipment &&
               reward->equipmentReward();
    }));
}

Grant::Grant(CallContext& context)
    : context(context),
      gameData(context.LoadGameData(context.userId)),
      rules(context.content.serverConfig->roomConfig(), context.content.serverConfig->commonConfig()) {
    // Has to come before the stock is set up, which reads the account's rooms and resources.
    if (!gameData) throw std::runtime_error("No account " + context.userId);
    stock.RefreshAllResourceCapacity(rules, gameData->roomData());
    stock.InitByGameData(gameData->resource());
}

// The stock works out the new total and the record copies it, so the two agree after each call.
void Grant::Resource(ResourceType type, std::int64_t amount) {
    stock.AddResource(type, amount);
    auto& resources = gameData->mutable_resource();
    const auto found = std::find_if(resources.begin(), resources.end(),
                                    [&](const auto& entry) { return entry && entry->ResourceType() == type; });
    // An account without an entry for this type gets one. `entry` is a copy of the pointer, so
    // setting its amount changes the record in the list.
    auto entry = found != resources.end() ? *found : resources.emplace_back(MakeResource(type, 0));
    entry->set_amount(stock.ResourceAmount(type));
}

std::shared_ptr<UnitData> Grant::Dweller(const UnitData& model) {
    auto unit = std::make_shared<UnitData>();
    // Encoding and decoding gives a full copy, so later changes to the dweller do not reach
    // `model`.
    unit->DecodeAt(model.EncodeToBytes());
    unit->set_id(NextUnitId(context, *gameData));
    unit->set_workRoomId(0);
    unit->set_outside(true);
    unit->set_outsideStartTime(context.now);
    gameData->mutable_unitData().push_back(unit);
    return unit;
}

void Grant::Card(std::int64_t equipmentId, std::int64_t amount) {
    auto& cards = gameData->mutable_equipmentCardData();
    const auto found = std::find_if(cards.begin(), cards.end(),
                                    [&](const auto& card) { return card && card->equipmentId() == equipmentId; });
    // A card the account already has keeps its level; only its amount grows.
    if (found != cards.end()) return (*found)->set_amount((*found)->amount() + amount);
    auto card = std::make_shared<EquipmentCardData>();
    card->set_equipmentId(equipmentId);
    card->set_level(1);
    card->set_amount(amount);
    cards.push_back(card);
}

void Grant::Reward(const RewardData& reward) {
    // Skipped without a message, since a premium reward in a list is normal for a player without
    // premium.
    if (reward.forPremium() && !PremiumRules::IsPremium(gameData.get(), context.now)) return;
    switch (static_cast<RewardType>(reward.rewardType())) {
        case RewardType::Resource:
            if (const auto& resource = reward.resourceReward()) Resource(resource->ResourceType(), resource->amount());
            break;
        case RewardType::Card:
            if (const auto& card = reward.cardReward()) Card(card->equipmentId(), card->amount());
            break;
        case RewardType::Trophy: gameData->set_trophies(gameData->trophies() + reward.trophies()); break;
        case RewardType::Equipment: {
            const auto& equipment = reward.equipmentReward();
            // Null both for a reward without its equipment part and for an equipment without a
            // card; either is logged and the account stays as it was.
            auto item = equipment ? RewardedEquipment(context, equipment->equipmentId()) : nullptr;
            if (!item) {
                Engine::Log::Warning("Sandbox: equipment {} has no card to make it from",
                                     equipment ? equipment->equipmentId() : 0);
                break;
            }
            StoreItems(*gameData, std::span(&item, 1), context.userId);
            break;
        }
        default: Engine::Log::Warning("Sandbox: a reward of type {} cannot be granted", reward.rewardType()); break;
    }
}

// The stock takes all costs first, then each resource is copied to the record by adding 0. A cost
// of 50 from 200 leaves 150 in the stock, and `Resource` writes 150.
void Grant::Charge(const Costs& costs) {
    stock.ConsumeResources(costs);
    for (const auto& cost : costs) {
        if (cost) Resource(cost->ResourceType(), 0);
    }
}

void Grant::Save() { context.SaveGameData(*gameData); }

}  // namespace Vorn::Sandbox
