/*
 * Carries a craft from payment to claim. A start charges the stock and appends a progress record
 * to the game data; a timed craft also gets an entry in the timer map, keyed by equipment id,
 * while a bought one is stored as already finished. The tick of a timer feeds its countdown until
 * the end second has passed, then completion ends the timer, lowers the record's crafting flag and
 * announces it. A claim turns the record into an inventory item and removes it. Subscriptions made
 * for ticks and answers sit in `own`, so disposing the manager ends them together.
 */
#include "equipment/rules/equipment_workshop_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_hooks.h"
#include "castle/rules/room_manager.h"
#include "engine/core/log.h"
#include "equipment/rules/inventory_manager.h"
#include "protocol/i_game_service.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/stored_item_data.h"

namespace Vorn {

namespace {

// Callers pass 1 when no answer came at all, so a missing answer is logged under the name of
// response code 1.
std::string ResultName(std::int64_t result) { return ToString(static_cast<RpcResponse>(result)); }

}  // namespace

void EquipmentWorkshopManager::Initialize(Engine::CompositeDisposable& disposables) {
    _gameBootstrap->WhenReady([this] { Init(); }).AddTo(disposables);
}

// `own` goes first, so no tick can reach the timers while they are being closed. Countdown
// observers then see their stream complete, but no completion event is published and the craft
// records keep their crafting flag.
void EquipmentWorkshopManager::Dispose() {
    InitializableDisposableObject::Dispose();
    own.Dispose();
    for (auto& [id, timer] : timers) timer.subject.OnCompleted();
    timers.clear();
}

void EquipmentWorkshopManager::Init() {
    if (!_gameManager->IsNormal()) return;
    const auto craft = GetEquipmentCraftData();
    const auto& data = _gameDataLoader->Data();
    // A craft that ran out while the game was closed keeps no timer: it shows as claimable at once.
    if (craft && data && EquipmentRules::NeedsTimer(*craft, data->time())) CreateEquipmentCraftWrapper(craft);
}

std::shared_ptr<EquipmentCraftProgressData> EquipmentWorkshopManager::GetEquipmentCraftData() const {
    const auto& data = _gameDataLoader->Data();
    if (!data || data->equipmentCraftData().empty()) return nullptr;
    return data->equipmentCraftData().front();
}

// Null records are skipped and the first match wins. RemoveEquipmentCraftData searches in the same
// way, so a lookup and a removal by one id reach the same record.
std::shared_ptr<EquipmentCraftProgressData> EquipmentWorkshopManager::GetEquipmentCraftData(
    std::int64_t equipmentId) const {
    const auto& data = _gameDataLoader->Data();
    if (!data) return nullptr;
    for (const auto& craft : data->equipmentCraftData()) {
        if (craft && craft->equipmentId() == equipmentId) return craft;
    }
    return nullptr;
}

// The stream belongs to the timer that runs at the time of the call. A timer started later for the
// same id has a new subject, so a view has to ask again after its stream completes.
Engine::Observable<EquipmentWorkshopManager::Countdown> EquipmentWorkshopManager::GetCraftingObservable(
    std::int64_t equipmentId) const {
    const auto found = timers.find(equipmentId);
    return found == timers.end() ? Engine::Observable<Countdown>::Empty() : found->second.subject.AsObservable();
}

// Both tests come before the charge, so an unknown level or a short stock leaves everything
// untouched. The timer is in place before the event, which lets a listener fetch the countdown
// from within its handler.
void EquipmentWorkshopManager::EquipmentCraft(const EquipmentCardData& card) {
    const auto level = _serverConfigManager->GetEquipmentCardConfig(card.equipmentId(), card.level());
    if (!level) return;
    auto& stock = _resourceManager->Stock();
    if (!stock.HasEnoughResources(level->craftCost())) return;
    stock.ConsumeResources(level->craftCost());
    auto craft = AddNewEquipmentCraftProgressData(true, card.equipmentId(), card.level(), level->craftDuration());
    CreateEquipmentCraftWrapper(craft);
    _publisher->Publish(EquipmentCraftEvent{craft});
    _gameService->EquipmentCraft(card.equipmentId())
        .Subscribe([this](const std::shared_ptr<EquipmentCraft::response>& answer) {
            if (answer && answer->result() == 0) {
                if (answer->craftData()) {
                    Engine::Log::Info(">>>>>>>>>>>>>>> Equipment Craft, equipment id :{}",
                                      answer->craftData()->equipmentId());
                }
                return;
            }
            toasts.OnNext("server_error");
            Engine::Log::Error(">>>>>>>>>>>>>>> Equipment Craft failed.Response Code:{}",
                               ResultName(answer ? answer->result() : 1));
        })
        .AddTo(own);
}

// The price uses the configured duration; the premium multiplier affects only the total time
// stored in the record. The record is created with its crafting flag down, so it needs no timer
// and counts as finished from the start.
void EquipmentWorkshopManager::EquipmentCraftDirectly(const EquipmentCardData& card) {
    const auto level = _serverConfigManager->GetEquipmentCardConfig(card.equipmentId(), card.level());
    if (!level) return;
    const auto price = _resourceManager->CalcDiamondEquivalent(&level->craftCost(), level->craftDuration());
    auto& stock = _resourceManager->Stock();
    if (!stock.HasEnoughResource(ResourceType::Diamond, price)) return;
    stock.ConsumeResource(ResourceType::Diamond, price);
    auto craft = AddNewEquipmentCraftProgressData(false, card.equipmentId(), card.level(), level->craftDuration());
    // The request goes out before the event, so that the claim the dialog sends on it follows on the line.
    _gameService->EquipmentCraftDirectly(card.equipmentId())
        .Subscribe([this](const std::shared_ptr<EquipmentCraftDirectly::response>& answer) {
            if (answer && answer->result() == 0) {
                if (answer->craftData()) {
                    Engine::Log::Info(">>>>>>>>>>>>>>> EquipmentCraftDirectly. equipment id :{}",
                                      answer->craftData()->equipmentId());
                }
                return;
            }
            toasts.OnNext("server_error");
            Engine::Log::Error(">>>>>>>>>>>>>>> EquipmentCraftDirectly failed.Response Code:{}",
                               ResultName(answer ? answer->result() : 1));
        })
        .AddTo(own);
    _publisher->Publish(EquipmentCraftDirectlyEvent{craft});
}

// Starts the countdown of a craft, replacing a timer that already runs for the same equipment. A
// record that is not crafting and has no timer is ignored.
void EquipmentWorkshopManager::CreateEquipmentCraftWrapper(const std::shared_ptr<EquipmentCraftProgressData>& craft) {
    if (!craft || (!craft->crafting() && timers.count(craft->equipmentId()) == 0)) return;
    const std::int64_t id = craft->equipmentId();
    // The old timer must end before the map entry is filled again: otherwise its subscription
    // would stay in `own` and go on ticking beside the new one.
    EndTimer(id);
    Timer& timer = timers[id];
    timer.startTime = craft->craftStartTime();
    timer.totalTime = craft->craftTotalTime();
    // The tick works on copies of the times and the subject, not on the map entry, because
    // completing the craft erases that entry while the tick is still running.
    const std::int64_t start = timer.startTime, total = timer.totalTime;
    auto subject = timer.subject;
    // From the next frame, so that whoever started the craft has subscribed before the first second arrives.
    timer.disposable =
        _gameTime->Watch().SubscribeOnMainThread().Subscribe([this, craft, subject, start, total](std::int64_t now) {
            // The end second itself still counts down. With a start of 1000 and a total of 60,
            // second 1060 sends a countdown with 0 seconds left and 1061 completes the craft.
            if (now > start + total) {
                CompleteEquipmentCraft(craft);
                return;
            }
            if (const auto countdown = EquipmentRules::CraftCountdown(start, total, now)) subject.OnNext(*countdown);
        });
    own.Add(timer.disposable);
}

// Safe to call for an id without a timer. The entry leaves the map before the subject completes,
// so an observer reacting to the end already gets false from IsEquipmentCrafting, and a timer it
// starts for the same id is not erased here.
void EquipmentWorkshopManager::EndTimer(std::int64_t equipmentId) {
    const auto found = timers.find(equipmentId);
    if (found == timers.end()) return;
    Timer timer = std::move(found->second);
    timers.erase(found);
    timer.subject.OnCompleted();
    own.Remove(timer.disposable);
    timer.disposable.Dispose();
}

// Reached from the tick and from a paid speed-up. The crafting flag lets the report and the event
// through once per craft: a second call may still end a timer but goes no further.
void EquipmentWorkshopManager::CompleteEquipmentCraft(const std::shared_ptr<EquipmentCraftProgressData>& craft) {
    if (!craft) return;
    // Views see the end of the countdown before they hear of the completion.
    EndTimer(craft->equipmentId());
    if (!craft->crafting()) return;
    _gameService->EquipmentCraftComplete(craft->equipmentId());
    // The flag drops before the event, so listeners already see a finished craft.
    craft->set_crafting(false);
    _publisher->Publish(EquipmentCraftCompleteEvent{craft});
}

void EquipmentWorkshopManager::SpeedUpCraftingEquipment(const std::shared_ptr<EquipmentCraftProgressData>& craft) {
    if (!craft) return;
    // Only the remaining time is priced: start 1000, total 60 and now 1045 leave 15 seconds. From
    // second 1060 on nothing is left and the craft completes without payment. With too few
    // diamonds the method returns and the timer keeps running.
    const std::int64_t left = craft->craftStartTime() + craft->craftTotalTime() - _gameTime->Time();
    if (left > 0) {
        const auto price = _resourceManager->CalcDiamondEquivalent(nullptr, left);
        auto& stock = _resourceManager->Stock();
        if (!stock.HasEnoughResource(ResourceType::Diamond, price)) return;
        stock.ConsumeResource(ResourceType::Diamond, price);
    }
    CompleteEquipmentCraft(craft);
}

// Without a configured level the claim still goes through, with an empty refund list.
void EquipmentWorkshopManager::EquipmentCraftClaim(std::shared_ptr<EquipmentCraftProgressData> craft) {
    if (!craft) return;
    const auto level = _serverConfigManager->GetEquipmentCardConfig(craft->equipmentId(), craft->craftLevel());
    auto item =
        EquipmentRules::NewEquipmentStoredItem(craft->equipmentId(), craft->craftLevel(), level.get(),
                                               GetEquipmentDisenchantResource(level ? &level->craftCost() : nullptr));
    // The inventory writes the new id into this same record, which is why the id is read for the
    // comparison only after this call.
    _inventoryManager->AddStoredItem(item);
    _publisher->Publish(InventoryItemsOnChangedEvent{});
    // The record leaves the game data before the claim is announced, so listeners of the two
    // announcements below no longer find it.
    RemoveEquipmentCraftData(craft->equipmentId());
    _publisher->Publish(EquipmentCraftClaimEvent{item});
    craftResults.OnNext(item);
    const std::int64_t localId = item->id();
    _gameService->EquipmentCraftClaim(craft->equipmentId())
        .Subscribe([localId](const std::shared_ptr<EquipmentCraftClaim::response>& answer) {
            if (!answer || answer->result() != 0) {
                Engine::Log::Error("EquipmentCraftClaim failed. Server Response Code is {}.",
                                   ResultName(answer ? answer->result() : 1));
                return;
            }
            // Client and server number the item independently. If the client chose 8 and the
            // server answers 9, the difference is only logged and the local id stays.
            if (answer->storedEquipment() && answer->storedEquipment()->id() != localId) {
                Engine::Log::Error(
                    "EquipmentCraftClaim error: server store id({}) is different from local store id({}).",
                    answer->storedEquipment()->id(), localId);
            }
        })
        .AddTo(own);
}

// The total time is fixed here from the premium status at this moment; a later change of status
// does not alter a running craft. For a premium account 51 s at 0.5 is stored as 26 s. The game
// data must be loaded. The returned record is the very object in the list, so later changes to its
// flag show there too.
std::shared_ptr<EquipmentCraftProgressData> EquipmentWorkshopManager::AddNewEquipmentCraftProgressData(
    bool crafting, std::int64_t equipmentId, std::int64_t craftLevel, std::int64_t duration) {
    auto craft = std::make_shared<EquipmentCraftProgressData>();
    craft->set_crafting(crafting);
    craft->set_equipmentId(equipmentId);
    craft->set_craftLevel(craftLevel);
    craft->set_craftStartTime(_gameTime->Time());
    craft->set_craftTotalTime(EquipmentRules::CraftDuration(
        duration, IsPremium(), _serverConfigManager->PremiumEquipmentCraftTimeMultiplier()));
    _gameDataLoader->Data()->mutable_equipmentCraftData().push_back(craft);
    return craft;
}

// Removes at most one record; an id without a record changes nothing.
void EquipmentWorkshopManager::RemoveEquipmentCraftData(std::int64_t equipmentId) {
    auto& crafts = _gameDataLoader->Data()->mutable_equipmentCraftData();
    const auto found = std::find_if(crafts.begin(), crafts.end(),
                                    [&](const auto& craft) { return craft && craft->equipmentId() == equipmentId; });
    if (found != crafts.end()) crafts.erase(found);
}

Costs EquipmentWorkshopManager::GetEquipmentDisenchantResource(const Costs* craftCost) const {
    return EquipmentRules::DisenchantRefund(
        craftCost, [this](ResourceType type) { return _serverConfigManager->GetDisenchantResourcePercent(type); });
}

// The premium service is an optional dependency; without it the account counts as not premium.
bool EquipmentWorkshopManager::IsPremium() const { return _premium && _premium->IsPremium(); }

// A result of 0 also stands for a level that has no configuration.
std::int64_t EquipmentWorkshopManager::GetCardUpgradeDataLevelAmount(std::int64_t equipmentId,
                                                                     std::int64_t level) const {
    const auto entry = _serverConfigManager->GetEquipmentCardConfig(equipmentId, level);
    return entry ? entry->requiredAmount() : 0;
}

// A card already above the highest configured level counts as being at the maximum too.
bool EquipmentWorkshopManager::IsCardMaxLevel(const EquipmentCardData& card) const {
    return card.level() >= _serverConfigManager->GetEquipmentCardMaxLevel(card);
}

// A missing configuration or room is passed on as null and yields 1. With a table of 3, 5, 8, a
// finished workshop of level 2 gives 5 and one of level 4 gives 8.
std::int64_t EquipmentWorkshopManager::GetRoomCurrentCraftLevel() const {
    const auto workshop = _serverConfigManager->GetEquipmentWorkshopConfig(RoomType::EquipmentWorkshop);
    const auto room = _roomManager->GetRoom(RoomType::EquipmentWorkshop);
    return EquipmentRules::WorkshopCardCap(workshop ? &workshop->levelConfigs() : nullptr, room.get());
}

// The caller's card is raised in place before the request goes out, so true means that the local
// level rose, not that the server agreed.
bool EquipmentWorkshopManager::EquipmentCardUpgrade(EquipmentCardData& card) {
    if (IsCardMaxLevel(card)) return false;
    card.set_level(card.level() + 1);
    _gameService->EquipmentCardUpgrade(card.equipmentId())
        .Subscribe([this](const std::shared_ptr<EquipmentCardUpgrade::response>& answer) {
            if (answer && answer->result() == 0) return;
            toasts.OnNext("server_error");
            Engine::Log::Error("EquipmentCardUpgrade failed. Server Response Code is {}",
                               ResultName(answer ? answer->result() : 1));
        })
        .AddTo(own);
    return true;
}

}  // namespace Vorn
