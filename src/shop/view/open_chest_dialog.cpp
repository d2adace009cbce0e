/*
 * Plays the opening of a chest, from the server call to the rewards flying to their counters. One
 * Init overload takes a stored chest that Show has the server open; the other takes rewards
 * already in hand and goes straight to the model. The model's animation raises an event at which
 * the dialog lays out hidden tiles, and a routine then reveals them one by one. UpSpeed cuts that
 * routine short, and both ways end with _revealed set and the close button back. Init must come
 * before Show, and closing stops the routine and drops the model.
 */
#include "shop/view/open_chest_dialog.h"

#include <optional>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/inventory_manager.h"
#include "kit/counter_flight.h"
#include "protocol/i_game_service.h"
#include "records/equipment_card_data.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "records/stored_item_data.h"
#include "shop/rules/chest_rules.h"
#include "shop/rules/reward_manager.h"
#include "shop/view/chest_icon_view.h"

namespace Vorn {

namespace {

// Serves both as the length of the flight and as the wait before landing, so the two end together.
constexpr float BackFlightSeconds = 0.2f;
constexpr double FirstRevealDelay = 0.5;
constexpr double TurnSpacing = 0.5;
constexpr std::string_view ChestOpenEvent = "ChestOpen";
constexpr std::string_view SoundEventPrefix = "sound:";
constexpr std::string_view CardFlySound = "chest_card_fly";
constexpr std::string_view ResourceLandSound = "chest_resource_land";

Engine::RectTransform* RectOf(Engine::GameObject& object) { return object.GetComponent<Engine::RectTransform>(); }

void PlaceAt(Engine::GameObject& object, glm::vec2 position) {
    if (auto* rect = RectOf(object)) rect->SetAnchoredPosition(position);
}

glm::vec2 PlaceOf(Engine::GameObject& object) {
    auto* rect = RectOf(object);
    return rect ? rect->AnchoredPosition() : glm::vec2(0.0f);
}

void SetAnimatorOn(Engine::GameObject& object, bool on) {
    if (auto* animator = object.GetComponent<Engine::Animator>()) animator->SetEnabled(on);
}

// DestroyNow takes the child out at once, which lets the loop end and leaves the count at 0.
// LayOutRewards needs that, as it derives each slot from the child count.
void DestroyChildren(Engine::GameObject& parent) {
    while (parent.ChildCount() > 0) parent.Child(parent.ChildCount() - 1).DestroyNow();
}

}  // namespace

// The model ------------------------------------------------------------------------------------------------------

void OpenChestAnimation::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_openParticle", _openParticle);
    fields.Value("controller", controller);
}

// The model may come with its own animator; one is added if it does not.
void OpenChestAnimation::OnCreate() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) animator = &Object().AddComponent<Engine::Animator>();
    BindCurves(*animator);
    animator->onEvent = [this](const std::string& name) { OnClipEvent(name); };
}

void OpenChestAnimation::OnStart() { HideChestParticle(); }

// A curve named "Part.channel" moves the model's child Part: x and y place it, angle turns it, scale sizes it, and
// scaleY folds it about its pivot, as a lid swings back on its hinge.
void OpenChestAnimation::BindCurves(Engine::Animator& animator) {
    const auto machine = _chestSettings->Controller(controller);
    if (!machine) return;
    Engine::BindPartCurves(animator, Object(), *machine,
                           [](Engine::GameObject& part, std::string_view channel, float value) {
                               if (channel == "angle") return part.Transform().SetLocalEulerAngles({0.0f, 0.0f, value});
                               if (channel == "scale")
                                   return part.Transform().SetLocalScale(glm::vec3(value, value, 1.0f));
                               if (channel == "scaleY")
                                   return part.Transform().SetLocalScale(glm::vec3(1.0f, value, 1.0f));
                               // Only x and y are expected here, and anything that is not x is
                               // taken for y. The other coordinate is read back and kept, so
                               // separate curves for x and y do not undo each other.
                               glm::vec2 place = PlaceOf(part);
                               (channel == "x" ? place.x : place.y) = value;
                               PlaceAt(part, place);
                           });
    animator.SetController(machine);
}

// An event "sound:lid" plays the sound "lid", "ChestOpen" starts the rewards, and other names are
// ignored.
void OpenChestAnimation::OnClipEvent(const std::string& name) {
    if (name == ChestOpenEvent) return OnChestOpenAnimation();
    if (name.starts_with(SoundEventPrefix)) AudioClipExtension::PlaySound(name.substr(SoundEventPrefix.size()));
}

void OpenChestAnimation::OnChestOpenAnimation() {
    // A callback may close the dialog and with it the model: run a copy.
    const auto callbacks = OnChestOpen;
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
}

// The particle is hidden in OnStart and comes on one second after ShowChestObject starts this
// routine. The reference is tested after the wait, as a model may have none.
Engine::Routine OpenChestAnimation::ShowChestParticle() {
    co_await Engine::Seconds(1.0);
    if (_openParticle) _openParticle->SetActive(true);
}

void OpenChestAnimation::HideChestParticle() {
    if (_openParticle) _openParticle->SetActive(false);
}

void OnPoint::OnPointerClick(const Engine::PointerEvent&) { Object().SetActive(false); }

// The dialog ------------------------------------------------------------------------------------------------------

void OpenChestDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_chestContainer", _chestContainer);
    fields.Link("_equipmentCardNumIcon", _equipmentCardNumIcon);
    fields.Link("_equipmentContainer", _equipmentContainer);
    fields.Link("_equipmentBack", _equipmentBack);
    fields.Link("_resourceBack", _resourceBack);
    fields.Link("_resourceContainer", _resourceContainer);
    fields.Link("_loading", _loading);
    fields.Link("_chestRoot", _chestRoot);
    fields.Link("_skipButton", _skipButton);
    fields.Link("_resourceView", _resourceView);
    fields.Link("_equipmentCardRewardView", _equipmentCardRewardView);
}

void OpenChestDialog::OnCreate() {
    Dialog::OnCreate();
    SetClosedCallback([this](Dialog&) { OnClosed(); });
}

void OpenChestDialog::OnStart() {
    Dialog::OnStart();
    if (auto* close = CloseButton()) {
        // Drops the handlers the button already has, so that a click runs HideDialog and nothing
        // else.
        close->OnClick().Clear();
        close->OnClick().Add([this] { HideDialog(); });
    }
    if (auto* skip = _skipButton->GetComponent<Engine::Button>()) skip->OnClick().Add([this] { UpSpeed(); });
}

void OpenChestDialog::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

// A pending OpenChest answer holds a bare pointer to this dialog, so its subscription has to go
// before the dialog does. Closing alone does not dispose of it, which is why a late answer still
// gets applied.
void OpenChestDialog::OnDestroy() {
    _disposables.Dispose();
    Dialog::OnDestroy();
}

// Clears the rewards of an earlier opening; the new ones are set when the server's answer arrives.
void OpenChestDialog::Init(ChestType chestType, std::shared_ptr<StoredItemData> storedItem) {
    _chestType = chestType;
    _storedItem = std::move(storedItem);
    _rewards.clear();
}

// The null item is what makes Show skip the server. These rewards are shown but not credited here,
// since only OnOpened passes rewards to the handler.
void OpenChestDialog::Init(ChestType chestType, std::vector<std::shared_ptr<RewardData>> rewards) {
    _chestType = chestType;
    _storedItem = nullptr;
    _rewards = std::move(rewards);
}

void OpenChestDialog::Show() {
    Dialog::Show();
    // There is nothing to close yet: the button returns after a refusal, when there is nothing to
    // show, or at the end of the reveal.
    if (auto* close = CloseButton()) close->Object().SetActive(false);
    for (auto* hidden : {&_equipmentBack, &_resourceBack, &_chestContainer, &_equipmentCardNumIcon, &_skipButton}) {
        (*hidden)->SetActive(false);
    }
    // The tiles of the last opening stay until now, because the flight at closing starts from
    // them.
    ClearRows();
    _revealed = false;
    _loading->SetActive(true);
    if (_storedItem) {
        auto chest = _storedItem;
        // The server grants the chest's goods as it reads the call, before anything paid for after it is sent.
        const auto sent = _rewardManager->MarkNow();
        // The answer works with its own reference to the chest, as OnClosed clears _storedItem and
        // may run before the answer comes.
        _gameService->OpenChest(chest)
            .Subscribe([this, chest, sent](const std::shared_ptr<OpenChest::response>& answer) {
                if (!answer) return;
                OnOpened(chest, answer->result(), answer->rewards(), *sent);
                // Closed last, since OnOpened passes the mark on to the reward handler.
                sent->Close();
            })
            .AddTo(_disposables);
    } else {
        ShowChestObject();
    }
    if (_soundSettings) AudioClipExtension::PlaySound(_soundSettings->Clip("common_openchest"));
}

// A refusal applies nothing and keeps the chest; the player may close the dialog and try again.
void OpenChestDialog::OnOpened(const std::shared_ptr<StoredItemData>& chest, std::int64_t result,
                               std::vector<std::shared_ptr<RewardData>> rewards, ResourceStock::Mark& sent) {
    if (result != static_cast<std::int64_t>(RpcResponse::OK)) {
        Engine::Log::Warning(">>> Open Chest Error, response codde :{}", ToString(static_cast<RpcResponse>(result)));
        if (_notification) _notification->MessageKey("server_error", 2.0f);
        _loading->SetActive(false);
        if (auto* close = CloseButton()) close->Object().SetActive(true);
        return;
    }
    // Comes before the move below, which leaves the local list without its rewards.
    _rewardManager->RewardHander(&rewards, &sent);
    _rewards = std::move(rewards);
    // Only a chest with a positive id is taken out of the inventory.
    if (chest->HasId() && chest->id() > 0 && _inventoryManager) _inventoryManager->RemoveItem(chest, true);
    // Published once the rewards are applied and the chest is removed, so listeners find both
    // done.
    _publisher->Publish(OpenChestEvent{});
    // An answer after the player has closed the dialog is applied all the same, but nothing is shown.
    if (IsHidden() || IsHiding()) return;
    ShowChestObject();
}

void OpenChestDialog::ShowChestObject() {
    _loading->SetActive(false);
    const ChestDef& chest = _chestSettings->GetChestDef(_chestType);
    // A kind without a model has no opening event to wait for, so the dialog only offers to close
    // and lists no rewards.
    if (chest.modelTemplate.empty()) {
        if (auto* close = CloseButton()) close->Object().SetActive(true);
        return;
    }
    // The scope must outlive the Instantiate call, so that the model's components get their
    // injections from this dialog's container. It ends with the function.
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    Engine::GameObject& model = _templates->Instantiate(chest.modelTemplate, *_chestRoot);
    _chestObject = Engine::Ref<Engine::GameObject>(model);
    if (auto* animation = model.GetComponentInChildren<OpenChestAnimation>(true)) {
        // This is the link to the rest of the show: ShowRewards runs when the clip reaches its
        // "ChestOpen" event, not when the model appears.
        animation->OnChestOpen.emplace_back([this] { ShowRewards(); });
        // Started on the model's own component, so the routine belongs to the model and not to the
        // dialog.
        animation->StartRoutine(animation->ShowChestParticle());
    }
}

void OpenChestDialog::ShowRewards() {
    if (_rewards.empty()) {
        if (auto* close = CloseButton()) close->Object().SetActive(true);
        return;
    }
    LayOutRewards();
    _skipButton->SetActive(true);
    // The handle is kept because UpSpeed and OnClosed both have to stop the routine midway.
    _reveal = StartRoutine(Reveal());
}

// Builds all tiles up front, inactive and at their final places. Reveal then only flies a card
// back to each slot and switches the tile on, and UpSpeed can show the remainder without building
// anything.
void OpenChestDialog::LayOutRewards() {
    const int cards = ChestRules::CountOf(_rewards, RewardType::Card);
    const int resources = ChestRules::CountOf(_rewards, RewardType::Resource);
    // The row is placed by how many cards it holds; when the rules give no position, it stays
    // where it is.
    if (const auto x = ChestRules::CardRowX(cards)) PlaceAt(*_equipmentContainer, {*x, ChestRules::CardRowY});
    if (const auto x = ChestRules::ResourceRowX(resources)) {
        PlaceAt(*_resourceContainer, {*x, ChestRules::ResourceRowY});
    }
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    for (const auto& reward : _rewards) {
        // Empty rewards, and those without their card or resource data, take no slot, so the row
        // has no gaps.
        if (!reward) continue;
        switch (static_cast<RewardType>(reward->rewardType())) {
            case RewardType::Card: {
                const auto& card = reward->cardReward();
                if (!card) break;
                auto& copy = _templates->Clone(*_equipmentCardRewardView, *_equipmentContainer);
                // The clone is already a child, so the first gets slot 0 and the third slot 2, at
                // CardFirstSlot plus twice CardSpacing. SendBack uses the same formula, and the
                // two must agree or the back lands beside its tile.
                const auto slot = _equipmentContainer->ChildCount() - 1;
                PlaceAt(copy, {ChestRules::CardFirstSlot + ChestRules::CardSpacing * static_cast<float>(slot), 0.0f});
                if (auto* tile = copy.GetComponent<IChestCardTile>()) {
                    tile->IsOverTurnCardBack(true);
                    tile->Init(*card);
                }
                SetAnimatorOn(copy, false);
                copy.SetActive(false);
                _equipmentCard.emplace_back(copy);
                _shownRewards.emplace_back(reward, Engine::Ref<Engine::GameObject>(copy));
                break;
            }
            case RewardType::Resource: {
                const auto& resource = reward->resourceReward();
                if (!resource) break;
                auto& copy = _templates->Clone(*_resourceView, *_resourceContainer);
                const auto slot = _resourceContainer->ChildCount() - 1;
                // Resources start at 0 with no first-slot offset, which is why Reveal passes 0 for
                // it to SendBack.
                PlaceAt(copy, {ChestRules::ResourceSpacing * static_cast<float>(slot), 0.0f});
                auto* view = copy.GetComponent<ResourceView>();
                if (view) view->Set(resource->ResourceType(), Engine::WrapTo32(resource->amount()), false);
                SetAnimatorOn(copy, false);
                copy.SetActive(false);
                _resources.emplace_back(view);
                _shownRewards.emplace_back(reward, Engine::Ref<Engine::GameObject>(copy));
                break;
            }
            // Equipment, runes and chests reach the inventory through its reload; the close flies them there.
            default: _shownRewards.emplace_back(reward, Engine::Ref<Engine::GameObject>(*_resourceContainer)); break;
        }
    }
}

// One back serves a whole row, flying again for each slot. A slot's position is relative to its
// row, so the row's own position is added: slot 2 lies at the row's place plus firstSlot plus
// twice the spacing.
void OpenChestDialog::SendBack(Engine::GameObject& back, Engine::GameObject& row, std::size_t slot, float spacing,
                               float firstSlot) {
    const glm::vec2 home{BackHomeX, BackHomeY};
    const glm::vec2 target = PlaceOf(row) + glm::vec2(firstSlot + spacing * static_cast<float>(slot), 0.0f);
    // Moved home while it is still hidden, so it does not appear for a moment where the last
    // flight left it.
    PlaceAt(back, home);
    back.SetActive(true);
    SetAnimatorOn(back, true);
    Engine::Ref<Engine::GameObject> moved(back);
    _tweener.Add(Engine::Tweens::To<glm::vec2>(
        moved, [moved] { return PlaceOf(*moved); }, [moved](const glm::vec2& at) { PlaceAt(*moved, at); }, target,
        BackFlightSeconds));
    AudioClipExtension::PlaySound(CardFlySound);
}

// The tile appears before the back goes, so the slot is never empty in between.
void OpenChestDialog::LandBack(Engine::GameObject& back, Engine::GameObject& slot) {
    slot.SetActive(true);
    back.SetActive(false);
    PlaceAt(back, {BackHomeX, BackHomeY});
}

// Cards land first, then turn over one after another, then the resources land. Three cards and two
// resources take about 3 seconds: 0.5 to begin, 3 x 0.2 for landing, 3 x 0.5 for turning and 2 x
// 0.2 for the resources.
Engine::Routine OpenChestDialog::Reveal() {
    co_await Engine::Seconds(FirstRevealDelay);
    for (std::size_t i = 0; i < _equipmentContainer->ChildCount(); ++i) {
        Engine::GameObject& slot = _equipmentContainer->Child(i);
        SendBack(*_equipmentBack, *_equipmentContainer, i, ChestRules::CardSpacing, ChestRules::CardFirstSlot);
        // The tile is still inactive here, so its particles are off before LandBack shows it.
        if (auto* tile = slot.GetComponent<IChestCardTile>()) tile->HideAllParticle();
        co_await Engine::Seconds(BackFlightSeconds);
        LandBack(*_equipmentBack, slot);
    }
    for (const auto& card : _equipmentCard) {
        if (auto* tile = card ? card->GetComponent<IChestCardTile>() : nullptr) tile->ShowEquipmentCard();
        co_await Engine::Seconds(TurnSpacing);
    }
    for (std::size_t i = 0; i < _resourceContainer->ChildCount(); ++i) {
        Engine::GameObject& slot = _resourceContainer->Child(i);
        SendBack(*_resourceBack, *_resourceContainer, i, ChestRules::ResourceSpacing, 0.0f);
        co_await Engine::Seconds(BackFlightSeconds);
        LandBack(*_resourceBack, slot);
        // Rolled only after LandBack has made the tile active, so the player sees the number run.
        if (auto* view = slot.GetComponent<ResourceView>()) view->RollNumber();
        AudioClipExtension::PlaySound(ResourceLandSound);
    }
    // From here on UpSpeed does nothing, and closing the dialog may fly the gains.
    _revealed = true;
    _skipButton->SetActive(false);
    if (auto* close = CloseButton()) close->Object().SetActive(true);
}

// What the reveal had not reached shows face up, so the player sees every gain before closing.
void OpenChestDialog::UpSpeed() {
    // Ignores a click before the reveal has started or after it has finished.
    if (_revealed || !_reveal.IsRunning()) return;
    // The routine stops first, or it would go on to send out another back. The tweens go next, so
    // none keeps moving a back that is being hidden; its position needs no reset, as SendBack
    // begins by placing it home.
    _reveal.Stop();
    _tweener.Clear();
    _equipmentBack->SetActive(false);
    _resourceBack->SetActive(false);
    for (const auto& card : _equipmentCard) {
        if (!card) continue;
        const bool shown = card->ActiveSelf();
        card->SetActive(true);
        if (auto* tile = card->GetComponent<IChestCardTile>(); tile && !shown) tile->ShowEquipmentCard();
    }
    _resourceContainer->SetActive(true);
    for (const auto& view : _resources) {
        // An active resource has already rolled its number, since Reveal does both in one step, so
        // it is left alone and does not roll twice.
        if (!view || view->Object().ActiveSelf()) continue;
        view->Object().SetActive(true);
        view->RollNumber();
    }
    _revealed = true;
    _skipButton->SetActive(false);
    if (auto* close = CloseButton()) close->Object().SetActive(true);
}

// The rewards were applied at the opening; the flight only shows them going home.
void OpenChestDialog::ShowGainsFlying() {
    // Only a finished or skipped reveal flies anything; after a refusal, or for a chest without a
    // model, _revealed is still false and closing is plain.
    auto* flight = _revealed ? ShowFlightToCounters(*_dialogManager) : nullptr;
    if (!flight) return;
    for (const auto& [reward, slot] : _shownRewards) {
        // Cards and resources leave from their own tiles, other kinds from the resource row.
        if (reward && slot) flight->ShowGetReward(*reward, *slot, true, false);
    }
}

// The flight comes first because it depends on _revealed and the tiles. The routine must not
// resume in a closed dialog, so it stops before the model goes.
void OpenChestDialog::OnClosed() {
    ShowGainsFlying();
    _reveal.Stop();
    _tweener.Clear();
    if (_chestObject) _chestObject->Destroy();
    _chestObject = {};
    // Showing the dialog again without a new Init therefore cannot send the same chest a second
    // time.
    _storedItem = nullptr;
    _loading->SetActive(false);
}

// The lists refer to the tiles, so they are emptied before the tiles are destroyed.
void OpenChestDialog::ClearRows() {
    _equipmentCard.clear();
    _resources.clear();
    _shownRewards.clear();
    DestroyChildren(*_equipmentContainer);
    DestroyChildren(*_resourceContainer);
}

}  // namespace Vorn
