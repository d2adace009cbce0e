#include "tutorial/view/tutorial_actions.h"

#include <algorithm>

#include "app/events.h"
#include "app/publisher.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "records/tutorial_force_scroll.h"
#include "records/tutorial_mission_level.h"
#include "records/tutorial_show_arrow_ui.h"
#include "records/tutorial_show_npc_info.h"
#include "tutorial/rules/tutorial_settings.h"
#include "tutorial/view/tutorial_room_actions.h"
#include "tutorial/view/tutorial_view_controller.h"
#include "tutorial/view/tutorial_view_input_filter.h"

namespace Vorn {

namespace {

/// A speaker says a line; a click goes on. An always-shown bubble stays up for the step's next action.
class TutorialActionShowNpc final : public BaseTutorialAction {
public:
    explicit TutorialActionShowNpc(TutorialViewController& overlay) : _overlay(&overlay) {}

    bool IsDisableInputNeeded() const override { return _action->npcInfo() != nullptr || _isDisableInputNeeded; }
    void OnInput(Engine::GameObject*) override {
        _clicked = true;
        if (!AlwaysShow() && Live()) _overlay->HideNpc();
    }
    bool IsComplete() const override { return _clicked || _hidden; }
    bool IsCanGuide() const override { return true; }
    void TryFindGuideObject() override {}

protected:
    void OnStart() override {
        _canGuide = true;
        const auto* info = _action->npcInfo().get();
        if (!Live() || !info) return;
        _overlay->ShowNpc(info->text(), info->image_portrait(), true);
        _handler = std::make_shared<std::function<void()>>([this] {
            if (AlwaysShow()) return;
            _hidden = true;
            if (Live()) _overlay->HideNpc();
        });
        _overlay->OnHideNpcAction.push_back([weak = std::weak_ptr(_handler)] {
            if (auto handler = weak.lock()) (*handler)();
        });
    }
    void OnStop() override {
        _handler.reset();
        if (!AlwaysShow() && Live()) _overlay->HideNpc();
    }
    void OverTimeOperation() override {}

private:
    bool AlwaysShow() const { return _action->npcInfo() && _action->npcInfo()->alwaysShow(); }
    bool Live() const { return View() != nullptr; }

    TutorialViewController* _overlay;
    std::shared_ptr<std::function<void()>> _handler;
    bool _clicked = false;
    bool _hidden = false;
};

/// An arrow on a named button of the interface or the topmost dialog; a click on it goes on. A room finishing its
/// build or upgrade, or a craft finishing, ends it too.
class TutorialActionShowArrowUI final : public BaseTutorialAction {
public:
    explicit TutorialActionShowArrowUI(TutorialViewController& overlay) : _overlay(&overlay) {}

    void OnInput(Engine::GameObject* uiObject) override {
        if (uiObject && uiObject->Name() == UiName()) _complete = true;
    }
    bool IsComplete() const override { return _complete; }
    bool IsCanGuide() const override { return _canGuide; }
    void TryFindGuideObject() override {
        if (_complete || _canGuide || !View()) return;
        const auto* data = _action->showArrowUI().get();
        if (!data) return;
        if (data->isTabItem()) {
            // A tab already switched away from needs no pointing at.
            for (Engine::Component* element : _overlay->InputFilter().GetAllUiIBehaviours(true, false)) {
                if (element->Object().Name() == UiName() && !element->Object().ActiveSelf()) {
                    _complete = true;
                    return;
                }
            }
        }
        _canGuide = ShowArrowOnUiElement(UiName(), OrientationOf(data->arrowOrientation()));
        if (_canGuide || IgnoreOverTime() || !OutOfReach()) {
            _searchesOutOfReach = 0;
            return;
        }
        // Nothing brings such a button while the shade holds the player, as after a restart that closed the dialog
        // it was in: the search gives up well before its time-out, and the player does not wait under the shade.
        if (++_searchesOutOfReach >= SearchesBeforeGivingUp) {
            _canGuide = true;
            _complete = true;
        }
    }

protected:
    void OnStart() override {
        TryFindGuideObject();
        if (_complete) return;
        auto& bus = _overlay->Manager().Bus();
        bus.Receive<RoomUpgradeCompleteEvent>()
            .Subscribe([this](const auto&) { _complete = true; })
            .AddTo(_disposables);
        bus.Receive<EquipmentCraftCompleteEvent>()
            .Subscribe([this](const auto&) { _complete = true; })
            .AddTo(_disposables);
    }
    void OnStop() override {
        if (!View()) return;
        _overlay->HideArrow();
        _overlay->HideNpcFromTutorialAction();
    }
    void OverTimeOperation() override {
        if (!_canGuide && !IgnoreOverTime()) {
            _canGuide = true;
            _complete = true;
        }
    }

private:
    /// Searches, 0.1 s apart, that find the button out of reach before the action gives up on it.
    static constexpr int SearchesBeforeGivingUp = 5;

    std::string UiName() const { return _action->showArrowUI() ? _action->showArrowUI()->uiName() : std::string(); }
    /// No dialog is up and the interface has no element of the name, shown or hidden.
    bool OutOfReach() const {
        if (_overlay->DialogsShown()) return false;
        const std::string name = UiName();
        for (Engine::Component* element : _overlay->InputFilter().GetAllUiIBehaviours(true, false)) {
            if (element->Object().Name() == name) return false;
        }
        return true;
    }

    TutorialViewController* _overlay;
    bool _complete = false;
    int _searchesOutOfReach = 0;
};

/// An arrow on an entry of a list that the overlay finds (a claimable quest, a card to craft or upgrade, an item,
/// today's mission); a click on it goes on. It searches until it finds one or its time-out gives up.
class TutorialActionListSelect : public BaseTutorialAction {
public:
    using Finder = Engine::GameObject* (TutorialViewController::*)() const;

    TutorialActionListSelect(TutorialViewController& overlay, Finder finder, bool clearsCraftedItem)
        : _overlay(&overlay), _finder(finder), _clearsCraftedItem(clearsCraftedItem) {}

    void OnInput(Engine::GameObject* uiObject) override {
        if (uiObject && _target && uiObject == _target.Get()) _complete = true;
    }
    bool IsComplete() const override { return _complete; }
    /// A list that is made anew, as the storeroom's page is when its dialog fills it, takes the tile pointed at
    /// with it: the search starts again for the new one.
    bool IsCanGuide() const override { return _complete || (_canGuide && _target); }
    void TryFindGuideObject() override {
        if (IsCanGuide() || !View()) return;
        Engine::GameObject* found = (_overlay->*_finder)();
        if (!found) return;
        _target = found;
        _canGuide = true;
        _overlay->ShowArrow(*found, ArrowOrientation::Down, true);
    }

protected:
    void OnStart() override { TryFindGuideObject(); }
    void OnStop() override {
        if (_clearsCraftedItem && View()) _overlay->ClearFirstCraftEquipment();
        if (!View()) return;
        _overlay->HideArrow();
        _overlay->HideNpcFromTutorialAction();
    }
    void OverTimeOperation() override {
        if (_canGuide) return;
        _canGuide = true;
        _complete = true;
    }

private:
    TutorialViewController* _overlay;
    Finder _finder;
    bool _clearsCraftedItem;
    Engine::Ref<Engine::GameObject> _target;
    bool _complete = false;
};

/// A finished, unclaimed quest of the current chapter in the topmost dialog.
class TutorialActionChapterQuestItemSelect final : public TutorialActionListSelect {
public:
    explicit TutorialActionChapterQuestItemSelect(TutorialViewController& overlay)
        : TutorialActionListSelect(overlay, &TutorialViewController::GetChapterQuestCompleteItem, false) {}
};

/// The first card of the workshop's dialog that can be crafted.
class TutorialActionEquipmentCraftSelect final : public TutorialActionListSelect {
public:
    explicit TutorialActionEquipmentCraftSelect(TutorialViewController& overlay)
        : TutorialActionListSelect(overlay, &TutorialViewController::GetCanCraftEquipmentCardItem, false) {}
};

/// The first card in the topmost dialog that can be upgraded; the claimed craft is forgotten when it stops.
class TutorialActionEquipCardUpgradeSelect final : public TutorialActionListSelect {
public:
    explicit TutorialActionEquipCardUpgradeSelect(TutorialViewController& overlay)
        : TutorialActionListSelect(overlay, &TutorialViewController::GetCanUpgradeEquipmentCardItem, true) {}
};

/// The first item of the inventory in the topmost dialog; the claimed craft is forgotten when it stops.
class TutorialActionInventoryItemSelect final : public TutorialActionListSelect {
public:
    explicit TutorialActionInventoryItemSelect(TutorialViewController& overlay)
        : TutorialActionListSelect(overlay, &TutorialViewController::GetInventoryItem, true) {}
};

/// The first mission of the map that can still be played today.
class TutorialActionShowArrowUIInMission final : public TutorialActionListSelect {
public:
    explicit TutorialActionShowArrowUIInMission(TutorialViewController& overlay)
        : TutorialActionListSelect(overlay, &TutorialViewController::GetCanPlayMission, false) {}
};

/// Scrolls a list to a place, so that what the next action points at is in view; done as soon as it has.
class TutorialActionForceScroll final : public BaseTutorialAction {
public:
    explicit TutorialActionForceScroll(TutorialViewController& overlay) : _overlay(&overlay) {}

    bool IsComplete() const override { return _complete; }
    bool IsCanGuide() const override { return _canGuide; }
    void TryFindGuideObject() override {
        const auto* data = _action->forceScroll().get();
        if (_canGuide || !data || !View()) return;
        Engine::GameObject* element = _overlay->GetUiObject(data->uiName());
        auto* scroll = element ? element->GetComponent<Engine::ScrollView>() : nullptr;
        if (!scroll) return;
        const float at = static_cast<float>(data->scrollPosition());
        glm::vec2 position = scroll->NormalizedPosition();
        (data->horizontalScroll() ? position.x : position.y) = at;
        scroll->SetNormalizedPosition(position);
        _canGuide = true;
        _complete = true;
    }

protected:
    void OnStart() override { TryFindGuideObject(); }
    void OnStop() override {}
    void OverTimeOperation() override {
        if (_canGuide) return;
        _canGuide = true;
        _complete = true;
    }

private:
    TutorialViewController* _overlay;
    bool _complete = false;
};

/// Waits for a mission of a level to be won.
class TutorialActionLevelPass final : public BaseTutorialAction {
public:
    explicit TutorialActionLevelPass(TutorialViewController& overlay) : _overlay(&overlay) {}

    bool IsComplete() const override { return _complete; }
    bool IsCanGuide() const override { return false; }
    void TryFindGuideObject() override {}

protected:
    void OnStart() override {
        const std::int64_t level = _action->levelPass() ? _action->levelPass()->missionLevel() : 0;
        _overlay->Manager()
            .Bus()
            .Receive<MissionCompleteEvent>()
            .Subscribe([this, level](const MissionCompleteEvent& event) {
                if (event.missionLevel == level) _complete = true;
            })
            .AddTo(_disposables);
    }
    void OnStop() override {}
    void OverTimeOperation() override {}

private:
    TutorialViewController* _overlay;
    bool _complete = false;
};

/// A kind the app does not know: done at once.
class TutorialActionNotImplemented final : public BaseTutorialAction {
public:
    bool IsComplete() const override { return true; }
    bool IsCanGuide() const override { return true; }
    void TryFindGuideObject() override {}

protected:
    void OnStart() override {}
    void OnStop() override {}
    void OverTimeOperation() override {}
};

}  // namespace

std::shared_ptr<BaseTutorialAction> CreateTutorialAction(const std::shared_ptr<TutorialAction>& definition,
                                                         TutorialViewController& overlay, bool disableInput,
                                                         bool shadowNeeded) {
    const TutorialActionType type = definition ? ActionTypeOf(*definition) : TutorialActionType{};
    // The castle's kinds hold no shade, and pointing at a dweller holds no input.
    if (auto castle = CreateRoomAction(type, overlay)) {
        castle->Setup(definition, &overlay, Engine::Ref<Engine::Referent>(&overlay),
                      type == TutorialActionType::ShowArrowUnit ? false : disableInput, false);
        return castle;
    }
    std::shared_ptr<BaseTutorialAction> action;
    switch (type) {
        case TutorialActionType::ShowNpcInfo: action = std::make_shared<TutorialActionShowNpc>(overlay); break;
        case TutorialActionType::ShowArrowUI: action = std::make_shared<TutorialActionShowArrowUI>(overlay); break;
        case TutorialActionType::LevelPass: action = std::make_shared<TutorialActionLevelPass>(overlay); break;
        case TutorialActionType::ForceScroll: action = std::make_shared<TutorialActionForceScroll>(overlay); break;
        case TutorialActionType::ChapterQuestItemSelect:
            action = std::make_shared<TutorialActionChapterQuestItemSelect>(overlay);
            break;
        case TutorialActionType::EquipmentCraftSelect:
            action = std::make_shared<TutorialActionEquipmentCraftSelect>(overlay);
            break;
        case TutorialActionType::EquipCardUpgrade:
            action = std::make_shared<TutorialActionEquipCardUpgradeSelect>(overlay);
            break;
        case TutorialActionType::InventoryItemSelect:
            action = std::make_shared<TutorialActionInventoryItemSelect>(overlay);
            break;
        case TutorialActionType::ShowArrowUIInMission:
            action = std::make_shared<TutorialActionShowArrowUIInMission>(overlay);
            break;
        default: action = std::make_shared<TutorialActionNotImplemented>(); break;
    }
    action->Setup(definition, &overlay, Engine::Ref<Engine::Referent>(&overlay), disableInput, shadowNeeded);
    return action;
}

}  // namespace Vorn
