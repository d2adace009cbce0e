#pragma once
/// Opening a chest: the chest's model shakes and lifts its lid, the won cards fly in face down and turn over one by
/// one, the resources land and count up, and closing sends every gain flying to the home screen's counters. A
/// stored chest is opened on the server first and its rewards applied here; the daily free chest hands over rewards
/// that its caller has already applied. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "castle/rules/resource_stock.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Animator;
class Container;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class ChestSettings;
class DialogManager;
class EquipmentCardData;
class IGameService;
class InventoryManager;
class NotificationCenter;
class Publisher;
class ResourceView;
class RewardData;
class RewardManager;
class SoundSettings;
class StoredItemData;

/// A won card's tile as the opening drives it; the equipment's card tile is one.
class IChestCardTile {
public:
    virtual ~IChestCardTile() = default;
    /// Face down until turned; call before `Init`.
    virtual void IsOverTurnCardBack(bool openChest) = 0;
    virtual void Init(const EquipmentCardData& rewardCard) = 0;
    /// Turns the card face up.
    virtual void ShowEquipmentCard() = 0;
    virtual void HideAllParticle() = 0;
};

/// The behaviour of a chest's model: its animator shakes the chest and lifts the lid, and tells the moment the lid
/// opens. Clip events named "sound:NAME" play the clip NAME, so each step of the opening is heard.
class OpenChestAnimation : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// Called by the animation as the lid opens; runs every callback registered.
    void OnChestOpenAnimation();
    /// The opening's glow shows a second after the model appears.
    Engine::Routine ShowChestParticle();
    void HideChestParticle();

    std::vector<std::function<void()>> OnChestOpen;
    /// The state machine of content/animators/ that plays the opening.
    std::string controller;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void BindCurves(Engine::Animator& animator);
    void OnClipEvent(const std::string& name);

    Engine::Ref<Engine::GameObject> _openParticle;
    Engine::Inject<ChestSettings> _chestSettings;
};

/// A tap on its area hides the object that carries it.
class OnPoint : public Engine::Component, public Engine::PointerHandler {
public:
    void OnPointerClick(const Engine::PointerEvent& event) override;
};

class OpenChestDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "OpenChestDialog";
    /// Where both flying backs wait between flights.
    static constexpr float BackHomeX = 0.0f;
    static constexpr float BackHomeY = -266.0f;

    void Bind(Engine::Fields& fields) override;

    /// The next `Show` opens the stored chest on the server.
    void Init(ChestType chestType, std::shared_ptr<StoredItemData> storedItem);
    /// The next `Show` reveals rewards that were granted and applied already.
    void Init(ChestType chestType, std::vector<std::shared_ptr<RewardData>> rewards);
    void Show() override;
    void HideDialog() { Hide(); }
    /// Ends the reveal at once: every card face up, every amount counted, the close button shown.
    void UpSpeed();

    /// The model on screen, or null.
    Engine::GameObject* ChestObject() const { return _chestObject.Get(); }
    bool Revealed() const { return _revealed; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnOpened(const std::shared_ptr<StoredItemData>& chest, std::int64_t result,
                  std::vector<std::shared_ptr<RewardData>> rewards, ResourceStock::Mark& sent);
    void ShowChestObject();
    void ShowRewards();
    void LayOutRewards();
    Engine::Routine Reveal();
    /// The back flies from its home to slot `slot` of the row, then the slot shows in its place.
    void SendBack(Engine::GameObject& back, Engine::GameObject& row, std::size_t slot, float spacing, float firstSlot);
    void LandBack(Engine::GameObject& back, Engine::GameObject& slot);
    void ShowGainsFlying();
    void OnClosed();
    void ClearRows();

    Engine::Ref<Engine::GameObject> _chestContainer, _equipmentCardNumIcon, _equipmentContainer, _equipmentBack,
        _resourceBack, _resourceContainer, _loading, _chestRoot, _skipButton;
    Engine::Ref<Engine::GameObject> _resourceView, _equipmentCardRewardView;

    Engine::Inject<ChestSettings> _chestSettings;
    Engine::InjectOptional<Engine::Container> _container;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<RewardManager> _rewardManager;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::InjectOptional<InventoryManager> _inventoryManager;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<SoundSettings> _soundSettings;

    ChestType _chestType = ChestType::None;
    std::vector<std::shared_ptr<RewardData>> _rewards;
    std::shared_ptr<StoredItemData> _storedItem;
    Engine::Ref<Engine::GameObject> _chestObject;
    std::vector<Engine::Ref<Engine::GameObject>> _equipmentCard;
    std::vector<Engine::Ref<ResourceView>> _resources;
    /// The slot of each shown reward, in list order, from which its gain flies home at the close.
    std::vector<std::pair<std::shared_ptr<RewardData>, Engine::Ref<Engine::GameObject>>> _shownRewards;
    Engine::Tweener _tweener;
    Engine::RoutineHandle _reveal;
    bool _revealed = false;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
