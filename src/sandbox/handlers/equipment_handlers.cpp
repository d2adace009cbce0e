// The workshop, the cards, the inventory and what dwellers wear, as the game server keeps them. Each handler
// charges and grants exactly what the client's own rules do, so that a reload shows the player what they saw.

#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>

#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_stock.h"
#include "castle/rules/room_rules.h"
#include "engine/core/log.h"
#include "equipment/rules/equipment_rules.h"
#include "protocol/messages/equipment_card_upgrade.h"
#include "protocol/messages/equipment_craft.h"
#include "protocol/messages/equipment_craft_claim.h"
#include "protocol/messages/equipment_craft_complete.h"
#include "protocol/messages/equipment_craft_directly.h"
#include "protocol/messages/get_equipment_card_config.h"
#include "protocol/messages/get_equipment_card_data.h"
#include "protocol/messages/get_inventory_data.h"
#include "protocol/messages/inventory_item_disenchant.h"
#include "protocol/messages/inventory_item_update.h"
#include "protocol/messages/unit_equip.h"
#include "protocol/messages/unit_unequip.h"
#include "records/common_config.h"
#include "records/equipment_card_config.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "records/equipment_disenchant_resource_data.h"
#include "records/equipment_entry.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/premium_config.h"
#include "records/premium_data.h"
#include "records/room_data.h"
#include "records/rune_entry.h"
#include "records/server_config.h"
#include "records/server_equipment_config.h"
#include "records/server_room_config.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "sandbox/handlers.h"
#include "sandbox/stored_items.h"
#include "wire/json.h"

namespace Vorn::Sandbox {

/// The card levels in the order they are paged out, the shares and multiplier that the client reads from the
/// served rules, and the castle's rules for diamond prices, storage and the workshop's cap.
struct EquipmentContent {
    // Shares its records with cardsById. The order is that of cards.json, and
    // GetEquipmentCardConfig's offsets index straight into it, so reordering the list changes what
    // a page holds.
    std::vector<std::shared_ptr<EquipmentCardConfig>> cards;
    // Looks up the same records by equipment id. If an id occurs twice in the list, the later card
    // replaces the earlier one here, while both stay in the paged list.
    std::map<std::int64_t, std::shared_ptr<EquipmentCardConfig>> cardsById;
    std::shared_ptr<ServerEquipmentConfig> equipments;
    // The equipment folder's own rules. Handlers read the disenchant shares and the premium craft
    // time from here, and LoadEquipmentContent copies the same values into the served rules, so
    // both sides compute alike.
    std::shared_ptr<CommonConfig> rules;
    std::shared_ptr<ServerRoomConfig> rooms;
    std::shared_ptr<CommonConfig> castleCommon;
    // Built from rooms and castleCommon, which are also the objects set on the served
    // configuration, so prices here rest on the numbers the client is given.
    std::unique_ptr<RecordCastleRules> castle;
};

namespace {

// As many card configurations per page as the client is sent at once.
constexpr std::size_t CardPageSize = 10;
// How far behind the server's clock a client's second may lag and still be taken as the moment of its action.
constexpr std::int64_t ClientTimeTolerance = 120;

constexpr std::int64_t OK = 0;
// One code stands for each refusal, so the client is not told which rule failed. Handlers that
// answer with an empty record cannot report even that much.
constexpr std::int64_t Refused = 1;

// Throws instead of returning null, so handlers can use the result unchecked. LoadEquipmentContent
// must have filled the content before a call arrives that needs it.
const EquipmentContent& Equipment(const CallContext& context) {
    if (!context.content.equipment) throw std::runtime_error("The sandbox has no equipment content");
    return *context.content.equipment;
}

/// The moment of an action as the client names it, within what the server's clock allows.
std::int64_t ActionTime(const CallContext& context, std::int64_t clientTime) {
    // With now at 1000, a client time of 950 stands, 850 is raised to 880, and 1010 is lowered to
    // 1000. An action can therefore never begin in the future, nor more than two minutes back.
    return std::clamp(clientTime, context.now - ClientTimeTolerance, context.now);
}

bool IsPremium(const GameData& gameData, std::int64_t now) {
    // The end is exclusive: a premium that ends at exactly now no longer counts.
    return gameData.premium() && gameData.premium()->endTime() > now;
}

float CraftTimeMultiplier(const EquipmentContent& equipment) {
    // Rules without a premium record give 0, which is passed on to CraftDuration as it is.
    const auto& premium = equipment.rules->premium();
    return premium ? static_cast<float>(premium->equipmentCraftTime()) : 0.0f;
}

float DisenchantShare(const EquipmentContent& equipment, ResourceType type) {
    // The first entry for a type wins, and a type that has no entry gets a share of 0.
    for (const auto& share : equipment.rules->equipmentDisenchantConfig()) {
        if (share && share->resourceType() == static_cast<std::int64_t>(type))
            return static_cast<float>(share->percent());
    }
    return 0.0f;
}

/// The account's stock with its capacities, changed and then written back.
class Stock {
public:
    // Copies the account's amounts into a working stock whose capacities follow from the castle's
    // rooms. The object keeps a reference to gameData, which must outlive it.
    Stock(GameData& gameData, const EquipmentContent& equipment) : gameData(gameData) {
        stock.RefreshAllResourceCapacity(*equipment.castle, gameData.roomData());
        stock.InitByGameData(gameData.resource());
    }
    // Changes made through this arrow stay in the working stock and reach the account's record
    // when Save is called.
    ResourceStock* operator->() { return &stock; }
    // Writes to the record in memory and not to the store: the caller still has to call
    // SaveGameData afterwards. Leaving out either call loses the charge or the grant.
    void Save() {
        auto& resources = gameData.mutable_resource();
        // All six types are written back, changed or not. Entries of other types in the record are
        // left as they are.
        for (std::int32_t type = 1; type <= 6; ++type) {
            const auto amount = stock.ResourceAmount(static_cast<ResourceType>(type));
            auto held = std::find_if(resources.begin(), resources.end(),
                                     [type](const auto& resource) { return resource && resource->type() == type; });
            // An account may lack an entry for a type. One is appended with amount 0 and gets its
            // real amount below; held is taken anew because push_back may invalidate iterators.
            if (held == resources.end()) {
                resources.push_back(MakeResource(static_cast<ResourceType>(type), 0));
                held = std::prev(resources.end());
            }
            (*held)->set_amount(amount);
        }
    }

private:
    GameData& gameData;
    ResourceStock stock;
};

// Prices resources, time or both in diamonds at the castle's throne level. Passing null for costs
// prices the time alone, as finishing a craft early does.
std::int32_t DiamondPrice(const EquipmentContent& equipment, const GameData& gameData, const Costs* costs,
                          std::int64_t seconds) {
    return CalcDiamondEquivalent(*equipment.castle, RoomRules::ThroneLevel(gameData.roomData()), costs, seconds);
}

// Hands out the record that gameData itself holds, so setting a level or amount on it changes the
// account once gameData is saved.
std::shared_ptr<EquipmentCardData> FindCard(GameData& gameData, std::int64_t equipmentId) {
    for (const auto& card : gameData.equipmentCardData()) {
        if (card && card->equipmentId() == equipmentId) return card;
    }
    return nullptr;
}

// The pointer is the very one in the craft list, which lets the claim handler find and erase the
// entry by comparing pointers.
std::shared_ptr<EquipmentCraftProgressData> FindCraft(GameData& gameData, std::int64_t equipmentId) {
    for (const auto& craft : gameData.equipmentCraftData()) {
        if (craft && craft->equipmentId() == equipmentId) return craft;
    }
    return nullptr;
}

// Null means that the content has no such card. The pointer is owned by the content, so callers
// must not keep it beyond that.
const EquipmentCardConfig* CardConfig(const EquipmentContent& equipment, std::int64_t equipmentId) {
    const auto found = equipment.cardsById.find(equipmentId);
    return found == equipment.cardsById.end() ? nullptr : found->second.get();
}

/// The item that a craft of the card's level makes, with that level's parameters and refund.
std::shared_ptr<StoredItemData> CraftedItem(const EquipmentContent& equipment, std::int64_t equipmentId,
                                            std::int64_t craftLevel) {
    // An unknown card or level leaves level null. The refund is then computed from no cost, and
    // the item is built without level parameters.
    const auto* config = CardConfig(equipment, equipmentId);
    const auto* level = config ? EquipmentRules::CardLevel(*config, craftLevel) : nullptr;
    auto refund = EquipmentRules::DisenchantRefund(level ? &level->craftCost() : nullptr,
                                                   [&](ResourceType type) { return DisenchantShare(equipment, type); });
    return EquipmentRules::NewEquipmentStoredItem(equipmentId, craftLevel, level, std::move(refund));
}

// Gives the first workshop found. Without one, no craft can start, and the card upgrade check
// receives a null room.
std::shared_ptr<RoomData> Workshop(const GameData& gameData) {
    for (const auto& room : gameData.roomData()) {
        if (room && room->type() == static_cast<std::int64_t>(RoomType::EquipmentWorkshop)) return room;
    }
    return nullptr;
}

// Definitions are separate from cards: this one tells which slot type a piece of equipment fits,
// which UnitEquip checks.
const ServerEquipmentConfig::Equipment* Definition(const EquipmentContent& equipment, std::int64_t equipmentId) {
    for (const auto& definition : equipment.equipments->equipments()) {
        if (definition && definition->equipmentId() == equipmentId) return definition.get();
    }
    return nullptr;
}

/// The card's current level entry, when the workshop's slot is free for a craft from it.
const EquipmentCardConfigEntry* CraftableLevel(GameData& gameData, const EquipmentContent& equipment,
                                               std::int64_t equipmentId, std::shared_ptr<EquipmentCardData>& card) {
    // The card is set even when the function goes on to return null, so callers must test the
    // returned level before they use the card.
    card = FindCard(gameData, equipmentId);
    const auto* config = CardConfig(equipment, equipmentId);
    // The craft list must be empty, so one craft runs at a time. A finished craft still occupies
    // the slot until it is claimed.
    if (!card || !config || !Workshop(gameData) || !gameData.equipmentCraftData().empty()) return nullptr;
    return EquipmentRules::CardLevel(*config, card->level());
}

// Records a craft and charges nothing: callers take the payment first. With crafting false the
// craft counts as finished at once and waits to be claimed.
void AddCraft(GameData& gameData, const EquipmentContent& equipment, const EquipmentCardData& card,
              const EquipmentCardConfigEntry& level, bool crafting, std::int64_t start, std::int64_t now) {
    auto craft = std::make_shared<EquipmentCraftProgressData>();
    craft->set_equipmentId(card.equipmentId());
    craft->set_crafting(crafting);
    // The level is fixed here, so an upgrade during the craft does not change its result: started
    // at level 3 and claimed after the card reached 4, it still makes a level 3 item.
    craft->set_craftLevel(card.level());
    craft->set_craftStartTime(start);
    // Premium is judged once, at the server's time of the start, and the resulting duration is
    // stored. A premium that begins or ends later does not alter a running craft.
    craft->set_craftTotalTime(
        EquipmentRules::CraftDuration(level.craftDuration(), IsPremium(gameData, now), CraftTimeMultiplier(equipment)));
    gameData.mutable_equipmentCraftData().push_back(std::move(craft));
}

std::shared_ptr<StoredItemData> FindItem(GameData& gameData, std::int64_t itemId) {
    // Zero and negative ids find nothing, even if a stored item should carry such an id.
    if (itemId <= 0) return nullptr;
    for (const auto& item : gameData.storedItems()) {
        if (item && item->id() == itemId) return item;
    }
    return nullptr;
}

// An id that is not in the list changes nothing. Erasing drops the list's share of the item, so a
// caller that holds its own pointer can still read it.
void RemoveItem(GameData& gameData, std::int64_t itemId) {
    auto& items = gameData.mutable_storedItems();
    const auto found =
        std::find_if(items.begin(), items.end(), [itemId](const auto& item) { return item && item->id() == itemId; });
    if (found != items.end()) items.erase(found);
}

// Wraps the one item as a span for StoreItems and passes its verdict on. False means that the item
// was not stored, and callers must then return without saving.
bool AddItem(CallContext& context, GameData& gameData, std::shared_ptr<StoredItemData> item) {
    return StoreItems(gameData, std::span(&item, 1), context.userId);
}

std::shared_ptr<UnitData> FindUnit(GameData& gameData, std::int64_t unitId) {
    for (const auto& unit : gameData.unitData()) {
        if (unit && unit->id() == unitId) return unit;
    }
    return nullptr;
}

// Null when the dweller has no slot of this type. Neither equipping nor unequipping creates slots,
// so such a request is dropped.
std::shared_ptr<UnitEquipmentSlot> SlotOf(UnitData& unit, std::int64_t type) {
    for (const auto& slot : unit.slots()) {
        if (slot && slot->type() == type) return slot;
    }
    return nullptr;
}

template <typename Response>
std::shared_ptr<Response> Result(std::int64_t result) {
    auto response = std::make_shared<Response>();
    response->set_result(result);
    return response;
}

// A craft passes through three states. EquipmentCraft starts it running for resources, or
// EquipmentCraftDirectly adds it already finished for diamonds; EquipmentCraftComplete ends a
// running one; EquipmentCraftClaim turns it into an item and frees the workshop.
void AddCraftHandlers(Handlers& handlers) {
    handlers.Add<EquipmentCraft>([](CallContext& context, const EquipmentCraft::request& request) {
        const auto& equipment = Equipment(context);
        auto gameData = context.LoadGameData(context.userId);
        std::shared_ptr<EquipmentCardData> card;
        const auto* level = CraftableLevel(*gameData, equipment, request.equipmentId(), card);
        // A craft ends as an item, so it needs the inventory's room from its start.
        if (!level || !HasRoomForItems(*gameData, 1)) return Result<EquipmentCraft::response>(Refused);
        Stock stock(*gameData, equipment);
        // Every refusal comes before the first change, so a refused craft costs nothing and leaves
        // the account unsaved.
        if (!stock->HasEnoughResources(level->craftCost())) return Result<EquipmentCraft::response>(Refused);
        stock->ConsumeResources(level->craftCost());
        // The reduced stock has to be back in gameData before SaveGameData below, or the craft
        // would be stored without its cost.
        stock.Save();
        AddCraft(*gameData, equipment, *card, *level, true, ActionTime(context, request.gameTime()), context.now);
        context.SaveGameData(*gameData);
        auto response = Result<EquipmentCraft::response>(OK);
        // The list was empty before AddCraft, so its last entry is the craft just started.
        response->set_craftData(gameData->equipmentCraftData().back());
        return response;
    });

    handlers.Add<EquipmentCraftDirectly>([](CallContext& context, const EquipmentCraftDirectly::request& request) {
        const auto& equipment = Equipment(context);
        auto gameData = context.LoadGameData(context.userId);
        std::shared_ptr<EquipmentCardData> card;
        const auto* level = CraftableLevel(*gameData, equipment, request.equipmentId(), card);
        if (!level || !HasRoomForItems(*gameData, 1)) return Result<EquipmentCraftDirectly::response>(Refused);
        // The price stands on the whole duration, also for a premium account.
        const auto price = DiamondPrice(equipment, *gameData, &level->craftCost(), level->craftDuration());
        Stock stock(*gameData, equipment);
        if (!stock->HasEnoughResource(ResourceType::Diamond, price)) {
            return Result<EquipmentCraftDirectly::response>(Refused);
        }
        stock->ConsumeResource(ResourceType::Diamond, price);
        stock.Save();
        // With crafting false, the claim handler skips its check of the time, so the item can be
        // claimed straight away although the full duration is still recorded.
        AddCraft(*gameData, equipment, *card, *level, false, ActionTime(context, request.gameTime()), context.now);
        context.SaveGameData(*gameData);
        auto response = Result<EquipmentCraftDirectly::response>(OK);
        response->set_craftData(gameData->equipmentCraftData().back());
        return response;
    });

    // A completion before the craft's end is a speed-up: the time still left is paid for in diamonds.
    handlers.Add<EquipmentCraftComplete>([](CallContext& context, const EquipmentCraftComplete::request& request) {
        const auto& equipment = Equipment(context);
        auto gameData = context.LoadGameData(context.userId);
        auto craft = FindCraft(*gameData, request.equipmentId());
        // A craft that is absent or already finished is ignored, so a repeated completion does not
        // charge twice.
        if (!craft || !craft->crafting()) return std::shared_ptr<Wire::Record>();
        // For a craft started at 1000 that takes 600, a completion at 1540 leaves 60 seconds to
        // pay for, while one at 1600 or later leaves none and is free. The client's time is used
        // within the tolerance, so a message that arrives late is not judged by its arrival.
        const std::int64_t left =
            craft->craftStartTime() + craft->craftTotalTime() - ActionTime(context, request.gameTime());
        if (left > 0) {
            const auto price = DiamondPrice(equipment, *gameData, nullptr, left);
            Stock stock(*gameData, equipment);
            if (!stock->HasEnoughResource(ResourceType::Diamond, price)) {
                Engine::Log::Warning("Sandbox: {} cannot pay {} diamonds to finish a craft", context.userId, price);
                return std::shared_ptr<Wire::Record>();
            }
            stock->ConsumeResource(ResourceType::Diamond, price);
            stock.Save();
        }
        // Clearing the flag is enough to end the craft: the claim looks at the start and total
        // time just while it is set.
        craft->set_crafting(false);
        context.SaveGameData(*gameData);
        return std::shared_ptr<Wire::Record>();
    });

    // A craft that ran out while the client was away is claimed without a completion message.
    handlers.Add<EquipmentCraftClaim>([](CallContext& context, const EquipmentCraftClaim::request& request) {
        const auto& equipment = Equipment(context);
        auto gameData = context.LoadGameData(context.userId);
        auto craft = FindCraft(*gameData, request.equipmentId());
        // The server's own clock decides here, without the client's time. A craft started at 1000
        // that takes 600 is refused at 1599 and can be claimed at 1600.
        if (!craft || (craft->crafting() && context.now < craft->craftStartTime() + craft->craftTotalTime())) {
            return Result<EquipmentCraftClaim::response>(Refused);
        }
        auto item = CraftedItem(equipment, craft->equipmentId(), craft->craftLevel());
        // The craft held the item's room: it gives it up as the item takes it.
        auto& crafts = gameData->mutable_equipmentCraftData();
        // The craft was found in this same list, so the search cannot come up empty. The local
        // pointer keeps the record alive after the erase.
        crafts.erase(std::find(crafts.begin(), crafts.end(), craft));
        // Nothing has been saved up to this point, so a refusal here does not write the craft's
        // removal to the store.
        if (!AddItem(context, *gameData, item)) return Result<EquipmentCraftClaim::response>(Refused);
        context.SaveGameData(*gameData);
        auto response = Result<EquipmentCraftClaim::response>(OK);
        response->set_storedEquipment(item);
        return response;
    });
}

void AddCardHandlers(Handlers& handlers) {
    handlers.Add<GetEquipmentCardConfig>([](CallContext& context, const GetEquipmentCardConfig::request& request) {
        const auto& cards = Equipment(context).cards;
        auto response = std::make_shared<GetEquipmentCardConfig::response>();
        const auto total = static_cast<std::int64_t>(cards.size());
        // An offset outside the list is pulled to its nearest end. With 23 cards, offset 20 gives
        // the last three, and offset 30 becomes 23 and gives an empty page with the total still
        // set.
        const std::int64_t offset = std::clamp<std::int64_t>(request.offset(), 0, total);
        const std::int64_t end = std::min<std::int64_t>(offset + static_cast<std::int64_t>(CardPageSize), total);
        response->set_offset(offset);
        response->set_total(total);
        response->set_list({cards.begin() + offset, cards.begin() + end});
        return response;
    });

    handlers.Add<GetEquipmentCardData>([](CallContext& context, const GetEquipmentCardData::request&) {
        auto response = std::make_shared<GetEquipmentCardData::response>();
        response->set_data(context.LoadGameData(context.userId)->equipmentCardData());
        return response;
    });

    handlers.Add<EquipmentCardUpgrade>([](CallContext& context, const EquipmentCardUpgrade::request& request) {
        const auto& equipment = Equipment(context);
        auto gameData = context.LoadGameData(context.userId);
        auto card = FindCard(*gameData, request.equipmentId());
        const auto* config = CardConfig(equipment, request.equipmentId());
        if (!card) return Result<EquipmentCardUpgrade::response>(Refused);
        const auto workshop = Workshop(*gameData);
        const auto* workshopRules = equipment.castle->GetRoomConfig(RoomType::EquipmentWorkshop);
        // Null when the castle's rules hold no workshop settings; WorkshopCardCap receives that
        // null together with the room the player has, if any.
        const auto* caps = workshopRules && workshopRules->equipmentWorkshop()
                               ? &workshopRules->equipmentWorkshop()->levelConfigs()
                               : nullptr;
        // Below this check, config and the next level's entry are used without a test for null.
        // CheckCardUpgrade therefore has to keep refusing unknown cards and cards at their last
        // level.
        if (EquipmentRules::CheckCardUpgrade(*card, config, EquipmentRules::WorkshopCardCap(caps, workshop.get())) !=
            EquipmentRules::UpgradeRefusal::None) {
            return Result<EquipmentCardUpgrade::response>(Refused);
        }
        // Cost and required amount stand on the level to be reached: a card going from 3 to 4 pays
        // what entry 4 asks.
        const auto* next = EquipmentRules::CardLevel(*config, card->level() + 1);
        Stock stock(*gameData, equipment);
        if (!stock->HasEnoughResources(next->upgradeCost())) return Result<EquipmentCardUpgrade::response>(Refused);
        stock->ConsumeResources(next->upgradeCost());
        stock.Save();
        card->set_level(card->level() + 1);
        // The surplus carries over: a card with amount 12 whose next level requires 10 keeps 2.
        card->set_amount(card->amount() - next->requiredAmount());
        context.SaveGameData(*gameData);
        return Result<EquipmentCardUpgrade::response>(OK);
    });
}

void AddInventoryHandlers(Handlers& handlers) {
    handlers.Add<GetInventoryData>([](CallContext& context, const GetInventoryData::request&) {
        auto response = std::make_shared<GetInventoryData::response>();
        response->set_data(context.LoadGameData(context.userId)->storedItems());
        return response;
    });

    handlers.Add<InventoryItemUpdate>([](CallContext& context, const InventoryItemUpdate::request& request) {
        auto gameData = context.LoadGameData(context.userId);
        if (auto item = FindItem(*gameData, request.itemId())) {
            // Any value other than zero is stored as 1. An unknown item id is passed over without
            // a save.
            item->set_reviewed(request.reviewed() != 0 ? 1 : 0);
            context.SaveGameData(*gameData);
        }
        return std::shared_ptr<Wire::Record>();
    });

    handlers.Add<InventoryItemDisenchant>([](CallContext& context, const InventoryItemDisenchant::request& request) {
        const auto& equipment = Equipment(context);
        auto gameData = context.LoadGameData(context.userId);
        auto item = FindItem(*gameData, request.itemId());
        const auto& entry = item ? item->item() : nullptr;
        if (!entry) return Result<InventoryItemDisenchant::response>(Refused);
        // The refund was put on the item when it was made, so it is read from there and not worked
        // out again from the current rules. It is copied before the item leaves the inventory.
        Costs refund;
        // The type and the matching payload must both be present. An item of another type, or one
        // whose payload is missing, is refused and kept.
        if (entry->type() == static_cast<std::int64_t>(ItemType::EquipmentItem) && entry->equipmentItem()) {
            refund = entry->equipmentItem()->resources();
        } else if (entry->type() == static_cast<std::int64_t>(ItemType::RuneItem) && entry->runeItem()) {
            refund = entry->runeItem()->resources();
        } else {
            return Result<InventoryItemDisenchant::response>(Refused);
        }
        RemoveItem(*gameData, item->id());
        Stock stock(*gameData, equipment);
        stock->AddResources(refund);
        stock.Save();
        context.SaveGameData(*gameData);
        auto response = Result<InventoryItemDisenchant::response>(OK);
        // The refund is moved into the answer last, since the stock had to read it before.
        response->set_resources(std::move(refund));
        return response;
    });
}

void AddWornHandlers(Handlers& handlers) {
    // The item taken off joins the inventory while the one put on is still held, as on the client.
    handlers.Add<UnitEquip>([](CallContext& context, const UnitEquip::request& request) {
        const auto& equipment = Equipment(context);
        auto gameData = context.LoadGameData(context.userId);
        auto unit = FindUnit(*gameData, request.unitId());
        auto item = FindItem(*gameData, request.inventoryItemId());
        const auto& entry = item && item->item() ? item->item()->equipmentItem() : nullptr;
        const auto* definition = entry ? Definition(equipment, entry->equipmentId()) : nullptr;
        auto slot = unit ? SlotOf(*unit, request.equipType()) : nullptr;
        // The dweller needs a slot of the requested type, and the item must be defined equipment
        // of that same type. Otherwise nothing changes, and as this message has no result, the log
        // alone tells of it.
        if (!slot || !definition || definition->equipmentType() != request.equipType()) {
            Engine::Log::Warning("Sandbox: {} cannot wear item {}", context.userId, request.inventoryItemId());
            return std::shared_ptr<Wire::Record>();
        }
        // A swap needs no more room than the inventory has: the item put on leaves as the other comes in.
        if (slot->equipment()) {
            const std::shared_ptr<StoredItemData> takenOff[] = {EquipmentRules::TakenOffItem(slot->equipment())};
            if (!StoreItems(*gameData, takenOff, context.userId, 1)) return std::shared_ptr<Wire::Record>();
        }
        // The item leaves the inventory after the old one has been stored, so a failed swap
        // returns above with both in their places. The slot then takes over the equipment entry
        // that the item carried.
        RemoveItem(*gameData, item->id());
        slot->set_equipment(entry);
        context.SaveGameData(*gameData);
        return std::shared_ptr<Wire::Record>();
    });

    handlers.Add<UnitUnequip>([](CallContext& context, const UnitUnequip::request& request) {
        auto gameData = context.LoadGameData(context.userId);
        auto unit = FindUnit(*gameData, request.unitId());
        auto slot = unit ? SlotOf(*unit, request.equipType()) : nullptr;
        if (!slot || !slot->equipment()) return std::shared_ptr<Wire::Record>();
        // The inventory must take the item before the slot is emptied. In the reverse order, a
        // failure would leave the dweller's equipment in neither place.
        if (!AddItem(context, *gameData, EquipmentRules::TakenOffItem(slot->equipment()))) {
            return std::shared_ptr<Wire::Record>();
        }
        slot->set_equipment(nullptr);
        context.SaveGameData(*gameData);
        return std::shared_ptr<Wire::Record>();
    });
}

}  // namespace

// Needs content.serverConfig to exist, since it is completed in place. The equipment content is
// assembled aside and attached on the last line, so a file that fails to load never leaves it half
// filled there.
void LoadEquipmentContent(Content& content, const std::string& folder) {
    auto equipment = std::make_shared<EquipmentContent>();
    const std::string here = folder + "/equipment/";
    // The file has the shape of the message's own response, so the list can be served as it was
    // read.
    equipment->cards = ReadContentRecord<GetEquipmentCardConfig::response>(here + "cards.json")->list();
    for (const auto& card : equipment->cards) {
        // Stopping at a null card here lets the rest of the code use the entries of cards without
        // testing them.
        if (!card) throw std::runtime_error(here + "cards.json: an empty card");
        equipment->cardsById[card->equipmentId()] = card;
    }
    equipment->equipments = ReadContentRecord<ServerEquipmentConfig>(here + "equipments.json");
    equipment->rules = ReadContentRecord<CommonConfig>(here + "rules.json");

    // The client reads the definitions, the disenchant shares and the premium craft time from the served rules.
    // The castle's rules fill what those leave out, and the sandbox prices, stores and caps with the same.
    auto& served = *content.serverConfig;
    served.set_equipmentConfig(equipment->equipments);
    // Room rules that are already served are kept; the file is read just when there are none.
    if (!served.roomConfig()) served.set_roomConfig(ReadContentRecord<ServerRoomConfig>(folder + "/rooms/rooms.json"));
    auto common = ReadContentRecord<CommonConfig>(folder + "/rooms/common.json");
    // The order gives precedence: the castle's file is read first, and the values already served
    // are then written over it. Reading them the other way round would let the castle's file win.
    if (served.commonConfig()) Wire::ReadJson(*common, Wire::WriteJson(*served.commonConfig()));
    // Replaces the whole list of shares, whatever the merge above left there, so the client sees
    // the same shares that DisenchantShare reads.
    common->set_equipmentDisenchantConfig(equipment->rules->equipmentDisenchantConfig());
    if (!common->premium()) common->set_premium(std::make_shared<PremiumConfig>());
    // Just the craft time is taken over, so the other premium values from the merge stay.
    if (equipment->rules->premium()) {
        common->premium()->set_equipmentCraftTime(equipment->rules->premium()->equipmentCraftTime());
    }
    served.set_commonConfig(common);
    equipment->rooms = served.roomConfig();
    equipment->castleCommon = common;
    // Built after the merge, so that the castle's rules see the final common configuration and not
    // the one that was served before.
    equipment->castle = std::make_unique<RecordCastleRules>(equipment->rooms, equipment->castleCommon);
    content.equipment = std::move(equipment);
}

// Makes a level 1 item with its refund, or null when the equipment has no card. Nothing is stored
// here: the caller has to put the item into an inventory.
std::shared_ptr<StoredItemData> RewardedEquipment(const CallContext& context, std::int64_t equipmentId) {
    const auto& equipment = Equipment(context);
    if (!CardConfig(equipment, equipmentId)) return nullptr;
    return CraftedItem(equipment, equipmentId, 1);
}

// Registration touches no content. Handlers that need the equipment content fetch it anew at each
// call, so it may be loaded after this runs, but before the first such call.
void AddEquipmentHandlers(Handlers& handlers) {
    AddCraftHandlers(handlers);
    AddCardHandlers(handlers);
    AddInventoryHandlers(handlers);
    AddWornHandlers(handlers);
}

}  // namespace Vorn::Sandbox
