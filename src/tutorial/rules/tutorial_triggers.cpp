/*
 * Watches the conditions under which tutorials may start, one handler class per kind of trigger.
 * Handlers with something to watch subscribe in Init, note the result in a flag or in the manager,
 * and call Dispatch, which leads to the manager's OnTrigger. That method asks IsTriggered of all
 * handlers of a tutorial, so a result must be stored before the dispatch. Some conditions are read
 * again from the game state by CheckTrigger; others are known only from an event.
 * MakeTriggerHandler picks the class and leaves the call of Init to the manager.
 */
#include "tutorial/rules/tutorial_triggers.h"

#include "app/events.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/rules/room_rules.h"
#include "engine/core/log.h"
#include "equipment/rules/equipment_card_manager.h"
#include "goals/rules/chapter_quest_manager.h"
#include "records/game_resource.h"
#include "records/room_data.h"
#include "records/tutorial_trigger_equipment_craft.h"
#include "records/tutorial_trigger_resource_not_enough.h"
#include "records/tutorial_trigger_resource_production.h"
#include "records/tutorial_trigger_room_upgrade_complete.h"
#include "records/tutorial_trigger_some_tutorial_complete.h"
#include "tutorial/rules/tutorial_manager.h"

namespace Vorn {

// A request, not a start: the manager ignores it while a tutorial runs, and passes over a tutorial
// while another of its triggers does not hold.
void BaseTutorialTriggerHandler::Dispatch() { _tutorialManager.OnTrigger(this); }

namespace {

/// Holds while no tutorial has ever started for the player; it never dispatches itself.
class TutorialTriggerHandlerOnStartGame final : public BaseTutorialTriggerHandler {
public:
    using BaseTutorialTriggerHandler::BaseTutorialTriggerHandler;
    // There is nothing to subscribe to: the answer is read when another handler's dispatch or
    // DispatchTriggers leads the manager to ask.
    void Init() override {}
    // A finished tutorial keeps its entry in the manager, so this is false for a player who has
    // completed one as well.
    bool IsTriggered() const override { return !_tutorialManager.IsAnyTutorialWasStarted(); }
};

/// The first room of a type stands idle at a level, in the home scene.
class TutorialTriggerHandlerOnRoomUpgradeComplete final : public BaseTutorialTriggerHandler {
public:
    // The base takes over data first, so the definition is read through _triggerData; the
    // parameter has been moved from by then.
    TutorialTriggerHandlerOnRoomUpgradeComplete(std::shared_ptr<TutorialTrigger> data, TutorialManager& manager)
        : BaseTutorialTriggerHandler(std::move(data), manager), _upgradeData(_triggerData->roomUpgradeComplete()) {}
    void Init() override {
        auto& bus = _tutorialManager.Bus();
        bus.Receive<RoomUpgradeCompleteEvent>().Subscribe([this](const auto&) { OnEvent(); }).AddTo(_disposables);
        bus.Receive<RoomUpgradeDirectlyEvent>().Subscribe([this](const auto&) { OnEvent(); }).AddTo(_disposables);
        // An upgrade that finished during another tutorial was refused by the manager. The end of
        // that tutorial checks the room again and dispatches, when the manager no longer counts it
        // as running.
        bus.Receive<TutorialCompleteEvent>().Subscribe([this](const auto&) { OnEvent(); }).AddTo(_disposables);
        // Sets the flag for a level reached earlier, without a dispatch: the manager adds the
        // handler to its lists only after Init returns.
        CheckTrigger();
    }
    bool IsTriggered() const override { return _isTriggered; }
    // For a roomLevel of 2, an idle room at level 2 or 3 holds and one still upgrading does not.
    // Each call replaces the flag, so a check made outside the home scene clears it.
    void CheckTrigger() override {
        const auto* upgrade = _upgradeData.get();
        _isTriggered = upgrade &&
                       _tutorialManager.IsRoomUpgradeComplete(static_cast<RoomType>(upgrade->roomType()),
                                                              static_cast<std::int32_t>(upgrade->roomLevel())) &&
                       _tutorialManager.IsInHomeScene();
    }

private:
    void OnEvent() {
        CheckTrigger();
        if (_isTriggered) Dispatch();
    }
    std::shared_ptr<TutorialTriggerRoomUpgradeComplete> _upgradeData;
    bool _isTriggered = false;
};

/// The last production event was of the resource, in the home scene.
class TutorialTriggerHandlerOnResourceProduction final : public BaseTutorialTriggerHandler {
public:
    using BaseTutorialTriggerHandler::BaseTutorialTriggerHandler;
    void Init() override {
        _tutorialManager.Bus()
            .Receive<ResourceProductionEvent>()
            .Subscribe([this](const ResourceProductionEvent& event) {
                // Each event replaces the flag: one for the wanted resource in the home scene
                // makes it true, and the next one for another resource makes it false again. A
                // production from before the subscription does not count.
                const auto* data = _triggerData->resourceProduction().get();
                _isTriggered = data && event.resourceType == static_cast<ResourceType>(data->resourceType()) &&
                               _tutorialManager.IsInHomeScene();
                if (_isTriggered) Dispatch();
            })
            .AddTo(_disposables);
    }
    bool IsTriggered() const override { return _isTriggered; }

private:
    bool _isTriggered = false;
};

/// No room produces the resource and the stock is below the amount, in the home scene.
class TutorialTriggerHandlerOnResourceNotEnough final : public BaseTutorialTriggerHandler {
public:
    using BaseTutorialTriggerHandler::BaseTutorialTriggerHandler;
    void Init() override {
        const auto* data = _triggerData->resourceNotEnough().get();
        if (data) {
            _tutorialManager.Resources()
                .Stock()
                .Amount(static_cast<ResourceType>(data->resourceType()))
                .Subscribe([this](std::int32_t) {
                    // The condition is judged anew at each report of the stock, so the flag also
                    // drops once enough has come in.
                    CheckTrigger();
                    if (_isTriggered) Dispatch();
                })
                .AddTo(_disposables);
        }
        CheckTrigger();
    }
    bool IsTriggered() const override { return _isTriggered; }
    void CheckTrigger() override {
        const auto* data = _triggerData->resourceNotEnough().get();
        if (!data) {
            _isTriggered = false;
            return;
        }
        const auto resource = static_cast<ResourceType>(data->resourceType());
        // With a minAmount of 50, a stock of 49 holds and 50 does not. One producing room is
        // enough to make it false, however low the stock.
        _isTriggered = !_tutorialManager.RoomService().HasResourceProductionRoom(resource) &&
                       _tutorialManager.Resources().Stock().ResourceAmount(resource) < data->minAmount() &&
                       _tutorialManager.IsInHomeScene();
    }

private:
    bool _isTriggered = false;
};

/// The player has a workshop that is not upgrading and at least one card, in the home scene.
class TutorialTriggerHandlerOnHaveCard final : public BaseTutorialTriggerHandler {
public:
    using BaseTutorialTriggerHandler::BaseTutorialTriggerHandler;
    // Cards are not watched: one gained later counts at the next upgrade event of the workshop or
    // at ForceCheckTrigger.
    void Init() override {
        auto& bus = _tutorialManager.Bus();
        bus.Receive<RoomUpgradeCompleteEvent>()
            .Subscribe([this](const RoomUpgradeCompleteEvent& event) { OnRoom(event.room.get()); })
            .AddTo(_disposables);
        bus.Receive<RoomUpgradeDirectlyEvent>()
            .Subscribe([this](const RoomUpgradeDirectlyEvent& event) { OnRoom(event.room.get()); })
            .AddTo(_disposables);
        CheckTrigger();
    }
    bool IsTriggered() const override { return _isTriggered; }
    void CheckTrigger() override {
        const auto workshop = _tutorialManager.RoomService().GetRoom(RoomType::EquipmentWorkshop);
        _isTriggered = _tutorialManager.HasRoom(RoomType::EquipmentWorkshop) && workshop && !workshop->IsUpgrading() &&
                       _tutorialManager.Cards().GetCardDataCount() > 0 && _tutorialManager.IsInHomeScene();
    }

private:
    // Upgrades of other rooms return before the check, so they neither change the flag nor
    // dispatch.
    void OnRoom(const RoomData* room) {
        if (!room || room->RoomType() != RoomType::EquipmentWorkshop) return;
        CheckTrigger();
        if (_isTriggered) Dispatch();
    }
    bool _isTriggered = false;
};

/// A crafted item was claimed; closing the workshop dialog afterwards dispatches. The item is the manager's.
class TutorialTriggerHandlerOnEquipmentCraftClaim final : public BaseTutorialTriggerHandler {
public:
    static constexpr const char* WorkshopDialog = "EquipmentWorkshopRoomDialog";

    using BaseTutorialTriggerHandler::BaseTutorialTriggerHandler;
    void Init() override {
        _tutorialManager.Bus()
            .Receive<EquipmentCraftClaimEvent>()
            .Subscribe([this](const EquipmentCraftClaimEvent& event) {
                // Held by the manager, the item outlives this handler when the triggers are
                // rebuilt; a later claim replaces it. The dispatch is left to OnDialogHidden.
                _tutorialManager.FirstCraftEquipment = event.StoredEquipmentData;
            })
            .AddTo(_disposables);
    }
    // Read live, without a flag, so the scene that counts is the one on screen when the manager
    // asks.
    bool IsTriggered() const override {
        return _tutorialManager.FirstCraftEquipment != nullptr && _tutorialManager.IsInHomeScene();
    }
    void OnDialogHidden(const std::string& dialogName) override {
        // The manager walks a copy of its handler list, so a handler removed earlier in the same
        // pass can still be called and must not dispatch.
        if (_disposables.IsDisposed()) return;
        if (dialogName == WorkshopDialog && _tutorialManager.FirstCraftEquipment) Dispatch();
    }
};

/// Quests of the current chapter are completed and not claimed, in the home scene.
class TutorialTriggerHandlerOnChapterQuestComplete final : public BaseTutorialTriggerHandler {
public:
    using BaseTutorialTriggerHandler::BaseTutorialTriggerHandler;
    void Init() override {
        _tutorialManager.ChapterQuests()
            .ChapterQuestCompleteCount
            .Subscribe([this](std::int32_t) {
                CheckTrigger();
                if (_isTriggered) Dispatch();
            })
            .AddTo(_disposables);
        CheckTrigger();
    }
    bool IsTriggered() const override { return _isTriggered; }
    void CheckTrigger() override {
        // The flag drops at the first report that brings the count to 0. A change of scene shows
        // in it only at the next check.
        _isTriggered =
            _tutorialManager.IsInHomeScene() && _tutorialManager.ChapterQuests().ChapterQuestCompleteCount.Value() > 0;
    }

private:
    bool _isTriggered = false;
};

/// A craft the player could not afford asked for the resource, which no room produces and whose room may still be
/// built. The flag stays until the handler is rebuilt.
class TutorialTriggerHandlerOnEquipmentCraft final : public BaseTutorialTriggerHandler {
public:
    TutorialTriggerHandlerOnEquipmentCraft(std::shared_ptr<TutorialTrigger> data, TutorialManager& manager)
        : BaseTutorialTriggerHandler(std::move(data), manager), _equipmentCraftTrigger(_triggerData->equipmentCraft()) {
        // The room type depends on the definition and the room rules, so it is looked up once.
        // Without craft data it stays None, and OnRefused returns before using it.
        if (const auto* craft = _equipmentCraftTrigger.get()) {
            _resourceRoomType = RoomRules::GetResourceProductionRoomType(
                _tutorialManager.RoomService().Rules(), static_cast<ResourceType>(craft->resourceType()));
        }
    }
    void Init() override {
        _isTriggered = false;
        _tutorialManager.Bus()
            .Receive<EquipmentCraftOnResourceNotEnoughEvent>()
            .Subscribe([this](const EquipmentCraftOnResourceNotEnoughEvent& event) { OnRefused(event.craftCost); })
            .AddTo(_disposables);
    }
    bool IsTriggered() const override { return _isTriggered; }

private:
    void OnRefused(const std::vector<std::shared_ptr<GameResource>>& cost) {
        const auto* craft = _equipmentCraftTrigger.get();
        if (!craft) return;
        const auto resource = static_cast<ResourceType>(craft->resourceType());
        // Both guards are judged when the craft is refused: a room built afterwards does not clear
        // a flag already set.
        if (_tutorialManager.RoomService().HasResourceProductionRoom(resource)) return;
        if (_tutorialManager.RoomService().RoomReachedLevelLimit(_resourceRoomType)) return;
        for (const auto& entry : cost) {
            if (!entry || entry->ResourceType() != resource) continue;
            // Set before Dispatch, because within that call the manager may ask IsTriggered of the
            // tutorial's handlers, this one included.
            _isTriggered = true;
            Dispatch();
        }
    }
    std::shared_ptr<TutorialTriggerEquipmentCraft> _equipmentCraftTrigger;
    bool _isTriggered = false;
    RoomType _resourceRoomType = RoomType::None;
};

/// Another tutorial is complete: by its completion event, or read from the progress after a restart.
class TutorialTriggerHandlerOnSomeTutorialComplete final : public BaseTutorialTriggerHandler {
public:
    using BaseTutorialTriggerHandler::BaseTutorialTriggerHandler;
    void Init() override {
        _tutorialManager.Bus()
            .Receive<TutorialCompleteEvent>()
            .Subscribe([this](const TutorialCompleteEvent& event) {
                if (event.tutorialId != TutorialId()) return;
                _isTriggered = true;
                Dispatch();
            })
            .AddTo(_disposables);
        // A tutorial with skipOnReload is recorded complete while the progress is loaded, before
        // this handler exists. Its event is missed, and the record read here takes its place.
        CheckTrigger();
    }
    bool IsTriggered() const override { return _isTriggered; }
    void CheckTrigger() override {
        const auto tutorial = _tutorialManager.GetTutorial(TutorialId());
        _isTriggered = tutorial && _tutorialManager.IsTutorialComplete(*tutorial);
    }

private:
    std::int64_t TutorialId() const {
        const auto* data = _triggerData->tutorialComplete().get();
        // The manager announces only ids above 0, so the 0 for missing data matches no completion
        // that it publishes.
        return data ? data->tutorialId() : 0;
    }
    bool _isTriggered = false;
};

/// For a kind the app does not know: it never holds.
class TutorialTriggerHandlerEmpty final : public BaseTutorialTriggerHandler {
public:
    using BaseTutorialTriggerHandler::BaseTutorialTriggerHandler;
    void Init() override {}
    bool IsTriggered() const override { return false; }
};

}  // namespace

// The definition must not be null; InitTriggers leaves such entries out. The handler has no
// subscriptions until its Init is called.
std::shared_ptr<BaseTutorialTriggerHandler> MakeTriggerHandler(const std::shared_ptr<TutorialTrigger>& definition,
                                                               TutorialManager& manager) {
    // The number comes from the content and may match no case; control then goes on to the warning
    // below the switch.
    switch (static_cast<TutorialTriggerType>(definition->type())) {
        case TutorialTriggerType::OnStartGame:
            return std::make_shared<TutorialTriggerHandlerOnStartGame>(definition, manager);
        case TutorialTriggerType::OnRoomUpgradeComplete:
            return std::make_shared<TutorialTriggerHandlerOnRoomUpgradeComplete>(definition, manager);
        case TutorialTriggerType::OnResourceProduction:
            return std::make_shared<TutorialTriggerHandlerOnResourceProduction>(definition, manager);
        case TutorialTriggerType::OnResourceNotEnough:
            return std::make_shared<TutorialTriggerHandlerOnResourceNotEnough>(definition, manager);
        case TutorialTriggerType::OnHaveCard:
            return std::make_shared<TutorialTriggerHandlerOnHaveCard>(definition, manager);
        case TutorialTriggerType::OnEquipmentCraftClaim:
            return std::make_shared<TutorialTriggerHandlerOnEquipmentCraftClaim>(definition, manager);
        case TutorialTriggerType::OnChapterQuestComplete:
            return std::make_shared<TutorialTriggerHandlerOnChapterQuestComplete>(definition, manager);
        case TutorialTriggerType::OnEquipmentCraft:
            return std::make_shared<TutorialTriggerHandlerOnEquipmentCraft>(definition, manager);
        case TutorialTriggerType::OnSomeTutorialComplete:
            return std::make_shared<TutorialTriggerHandlerOnSomeTutorialComplete>(definition, manager);
    }
    Engine::Log::Warning("Can't create trigger for type " + std::to_string(definition->type()));
    // One such trigger keeps its tutorial from starting, because all of a tutorial's triggers must
    // hold; the remaining ones are not enough by themselves.
    return std::make_shared<TutorialTriggerHandlerEmpty>(definition, manager);
}

}  // namespace Vorn
