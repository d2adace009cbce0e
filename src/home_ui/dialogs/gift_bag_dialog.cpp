/*
 * Builds the gift bag from a list of store packages: for each one a selector button in the strip
 * and a panel with price, time left and item previews. GiftBagDialog::Inti clones both and pairs
 * them in a map, and a click on a button goes through the dialog to show its panel and then slides
 * the strip. Buying starts in the panel, which raises the dialog's loading overlay; the outcome
 * comes back as published events, success to the panels and failure to the dialog. Subscriptions
 * are made in OnStart and dropped in OnDestroy, because their handlers hold a bare this.
 */
#include "home_ui/dialogs/gift_bag_dialog.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/room_manager.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/view/item_icon_views.h"
#include "records/data_helper.h"
#include "records/equipment_card_data.h"
#include "records/game_resource.h"
#include "records/iap_product.h"
#include "records/server_equipment_config.h"
#include "records/unit_data.h"
#include "shop/rules/package_rules.h"

namespace Vorn {

namespace {

// Where each button puts the shared strip when it starts; a slide later moves it away from here.
constexpr glm::vec2 StripHome{0.0f, 70.0f};
constexpr float StripSlideSeconds = 0.5f;

Engine::RectTransform* RectOf(Engine::GameObject* object) {
    return object ? object->GetComponent<Engine::RectTransform>() : nullptr;
}

}  // namespace

void RegisterGiftBagComponents(Engine::ComponentRegistry& registry) {
    registry.Add<GiftBagDialog>("GiftBagDialog");
    registry.Add<GiftBagButton>("GiftBagButton");
    registry.Add<GiftBagInfo>("GiftBagInfo");
    registry.Add<GiftBagRewardDiamond>("GiftBagRewardDiamond");
    registry.Add<GiftBagRewardEquipment>("GiftBagRewardEquipment");
    registry.Add<GiftBagRewardUnit>("GiftBagRewardUnit");
    registry.Add<GiftBagRewardBuilder>("GiftBagRewardBuilder");
}

// The default is used in two cases: the wrapper has no product info, or the product's icon has no
// known sprite.
std::string GiftBagIcon(const IAPManager::IAPProductWrapper& wrapper, const std::string& defaultIcon) {
    const std::string known = wrapper.productInfo ? PackageRules::IconSprite(wrapper.productInfo->icon()) : "";
    return known.empty() ? defaultIcon : known;
}

// Previews -------------------------------------------------------------------------------------------------------

void GiftBagRewardDiamond::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_amount", _amount);
    fields.Link("_icon", _icon);
}

// The preview shows the resource's own icon: a pack of gold is not shown as diamonds.
void GiftBagRewardDiamond::Init(const IAPProduct_Item& item) {
    const auto& resource = item.resource();
    // An item without a resource leaves the label and icon as the template has them.
    if (!resource) return;
    _amount->SetPlainText(std::to_string(resource->amount()));
    if (const auto* sprites = _spriteSettings.Get())
        _icon->SetSprite(sprites->GetResourceIconSprite(resource->ResourceType()));
}

void GiftBagRewardEquipment::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_icon", _icon);
    fields.Link("_name", _name);
    fields.Link("_amount", _amount);
}

void GiftBagRewardEquipment::Init(const IAPProduct_Item& item) {
    const auto& card = item.card();
    // Both a missing card and an equipment id that is not found end as null here, so the one test
    // below covers them.
    const auto equipment = card ? DataHelper::EquipmentData().GetEquipment(card->equipmentId()) : nullptr;
    if (!equipment) return;
    _icon->Init(*equipment, 0);
    _name->SetTextByKey(equipment->nameKey());
    _amount->SetPlainText("+ " + std::to_string(card->amount()));
}

void GiftBagRewardUnit::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_name", _name);
    fields.Link("_portrait", _portrait);
    fields.Links("_stars", _stars);
}

void GiftBagRewardUnit::Init(const IAPProduct_Item& item) {
    // The stars are put out before the unit is checked, so an item without a unit shows none,
    // whatever the template had lit.
    for (auto& star : _stars) star->SetActive(false);
    const auto& unit = item.unit();
    if (!unit) return;
    _name->SetPlainText(unit->name());
    _portrait->SetUnitData(unit);
    // The count is held to the star objects that exist: with 5 objects, a unit of 7 stars lights 5
    // and a negative value lights none.
    const auto stars = std::clamp<std::int64_t>(unit->Stars(), 0, static_cast<std::int64_t>(_stars.size()));
    for (std::int64_t i = 0; i < stars; ++i) _stars[static_cast<std::size_t>(i)]->SetActive(true);
}

void GiftBagRewardBuilder::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_count", _count);
}

// Reads the builder count without testing that it is present; RewardInfo chooses this preview only
// for items where HasBuilders is true.
void GiftBagRewardBuilder::Init(const IAPProduct_Item& item) {
    _count->SetPlainText("+ " + std::to_string(item.builders()));
}

// A package's selector ---------------------------------------------------------------------------------------------

void GiftBagButton::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_image", _image);
    fields.Value("_defaultIcon", _defaultIcon);
}

// Sets the picture only. Which panel belongs to the button is recorded by the dialog, in _gifts.
void GiftBagButton::Inti(const IAPManager::IAPProductWrapper& wrapper) {
    _image->SetSprite(GiftBagIcon(wrapper, _defaultIcon));
}

void GiftBagButton::OnStart() {
    if (auto* button = GetComponent<Engine::Button>()) button->OnClick().Add([this] { OnGiftButtonClick(); });
    // The strip is the buttons' common parent, so every button that starts writes the same home
    // position to it.
    if (auto* strip = RectOf(Object().Parent())) strip->SetAnchoredPosition(StripHome);
}

// Drives the slide begun in SetParentPosition, which advances only while this button is being
// updated.
void GiftBagButton::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

void GiftBagButton::OnGiftButtonClick() {
    // The dialog is found through the parents, so the button has to sit somewhere beneath it;
    // without one, only the strip moves.
    if (auto* dialog = GetComponentInParent<GiftBagDialog>()) dialog->ShowGiftByButton(*this);
    SetParentPosition();
}

// The strip's target is the button's own height negated, with x at 0: a button at y -240 sends the
// strip to (0, 240), which cancels the button's offset within it. Nothing moves if either object
// lacks a rectangle.
void GiftBagButton::SetParentPosition() {
    auto* strip = RectOf(Object().Parent());
    auto* own = GetComponent<Engine::RectTransform>();
    if (!strip || !own) return;
    Engine::Ref<Engine::RectTransform> moved(*strip);
    // A slide already begun by this button is stopped first, so that repeated clicks do not leave
    // two tweens writing the same position.
    _tweener.KillTweensOf(*strip);
    _tweener.Add(Engine::Tweens::To<glm::vec2>(
        moved, [moved] { return moved->AnchoredPosition(); },
        [moved](const glm::vec2& at) { moved->SetAnchoredPosition(at); }, glm::vec2(0.0f, -own->AnchoredPosition().y),
        StripSlideSeconds));
}

// A package's panel ------------------------------------------------------------------------------------------------

void GiftBagInfo::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_expirationText", _expirationText);
    fields.Link("_icon", _icon);
    fields.Link("_rewards", _rewards);
    fields.Link("_diamondTemplate", _diamondTemplate);
    fields.Link("_equipmentTemplate", _equipmentTemplate);
    fields.Link("_unitTemplate", _unitTemplate);
    fields.Link("_builderTemplate", _builderTemplate);
    fields.Link("_buyButton", _buyButton);
    fields.Link("_priceText", _priceText);
    fields.Value("_defaultIcon", _defaultIcon);
}

// Keeps a copy of the wrapper, since the countdown, the buy button and the purchase event need it
// later. Previews are added without clearing earlier ones, so this is meant for a freshly cloned
// panel, called once.
void GiftBagInfo::Inti(const IAPManager::IAPProductWrapper& wrapper) {
    _wrapper = wrapper;
    _priceText->SetPlainText(wrapper.iapInfo.priceText);
    _icon->SetSprite(GiftBagIcon(wrapper, _defaultIcon));
    RewardInfo(wrapper);
    // Writes the time left at once, so the label does not show the template's text until the clock
    // next reports.
    UpdateTime(_gameTime->Time());
}

// One preview an item, by its first field that a preview shows; builders past the most allowed are not granted, so
// they are not shown either.
void GiftBagInfo::RewardInfo(const IAPManager::IAPProductWrapper& wrapper) {
    if (!wrapper.productInfo) return;
    // Held open through the whole loop, so every preview is cloned within the same injection
    // scope.
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    for (const auto& item : wrapper.productInfo->items()) {
        if (!item) continue;
        const Engine::GameObject* pattern = nullptr;
        // The order of the tests decides: an item with both a resource and a card gets the
        // resource preview alone.
        if (item->resource()) {
            pattern = _diamondTemplate.Get();
        } else if (item->card()) {
            pattern = _equipmentTemplate.Get();
        } else if (item->unit()) {
            pattern = _unitTemplate.Get();
        } else if (item->HasBuilders() &&
                   _roomManager->TotalBuilders.Value() + item->builders() <= _configManager->GetMaxBuilders()) {
            // With a maximum of 5, an item of 1 builder is shown while the total is 4, as 4 + 1 is
            // still allowed, and left out once the total is 5.
            pattern = _builderTemplate.Get();
        }
        // Reached by items of no known kind and by builders over the limit; neither leaves an
        // empty tile behind.
        if (!pattern) continue;
        auto& copy = _templates->Clone(*pattern, *_rewards);
        copy.SetActive(true);
        // Asking for the base type finds whichever preview the chosen template carries, so this
        // loop need not know the concrete class.
        if (auto* preview = copy.GetComponent<GiftBagReward>()) preview->Init(*item);
    }
}

// Shows the time left, never below zero: an expiration of 1000 gives 60 at 940 and 0 at 1010. A
// wrapper without product info counts as expired.
void GiftBagInfo::UpdateTime(std::int64_t now) {
    const std::int64_t expiration = _wrapper.productInfo ? _wrapper.productInfo->expiration() : 0;
    _expirationText->SetPlainText(_timeLocalization->Get(std::max<std::int64_t>(0, expiration - now)));
}

void GiftBagInfo::OnStart() {
    _buyButton->OnClick().Add([this] { OnBuyButton(); });
    _gameTime->Watch().Subscribe([this](std::int64_t now) { UpdateTime(now); }).AddTo(_disposables);
    // Every panel hears of every completed purchase, so OnPaySucceed has to pick out its own.
    _publisher->Receive<IAPCompletedEvent>()
        .Subscribe([this](const IAPCompletedEvent& event) { OnPaySucceed(event.product); })
        .AddTo(_disposables);
}

// Ends the clock and purchase subscriptions, whose handlers would otherwise call into a destroyed
// panel.
void GiftBagInfo::OnDestroy() { _disposables.Dispose(); }

void GiftBagInfo::OnBuyButton() {
    _iapManager->OnPurchaseClicked(_wrapper.id);
    // The overlay raised here comes down in GiftBagDialog, on a failed or rejected purchase or
    // when the bag is next shown.
    if (auto* dialog = GetComponentInParent<GiftBagDialog>()) dialog->PayLoadingControl(true);
}

void GiftBagInfo::OnPaySucceed(const std::shared_ptr<IAPProduct>& product) {
    // Only the panel whose package was bought goes on; without this test each panel would report
    // the purchase and book its own package as bought.
    if (!product || product->id() != _wrapper.id) return;
    if (auto* toasts = _notification.Get()) toasts->MessageKey("iap_pay_succeed");
    _iapManager->SuccessBuyPackageProduct(_wrapper);
    if (auto* dialog = GetComponentInParent<GiftBagDialog>()) dialog->Hide();
}

// The bag ----------------------------------------------------------------------------------------------------------

void GiftBagDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_infos", _infos);
    fields.Link("_handles", _handles);
    fields.Link("_infoTemplate", _infoTemplate);
    fields.Link("_buttonTemplate", _buttonTemplate);
    fields.Link("_payLoading", _payLoading);
}

// The bag tells of a purchase once, whichever of its panels started it; a failure takes the overlay down so that the
// player may try again.
void GiftBagDialog::OnStart() {
    Dialog::OnStart();
    // These subscriptions last from the start until destruction, not just while the bag is
    // visible, which is why Toast checks for a hidden bag.
    _publisher->Receive<IAPSyncingEvent>()
        .Subscribe([this](const IAPSyncingEvent&) { Toast("iap_pay_wait"); })
        .AddTo(_disposables);
    _publisher->Receive<IAPFailedEvent>()
        .Subscribe([this](const IAPFailedEvent&) {
            PayLoadingControl(false);
            Toast("iap_pay_failed");
        })
        .AddTo(_disposables);
    // A rejection is handled exactly like a failure, down to the message.
    _publisher->Receive<IAPRejectedEvent>()
        .Subscribe([this](const IAPRejectedEvent&) {
            PayLoadingControl(false);
            Toast("iap_pay_failed");
        })
        .AddTo(_disposables);
}

void GiftBagDialog::OnDestroy() {
    // The handlers are cut off before the base class tears down, so no event reaches a
    // half-destroyed dialog.
    _disposables.Dispose();
    Dialog::OnDestroy();
}

void GiftBagDialog::Toast(std::string_view key) {
    // Purchase events also arrive while the bag is closed; those are passed over silently here.
    if (IsHidden()) return;
    if (auto* toasts = _notification.Get()) toasts->MessageKey(key);
}

void GiftBagDialog::Show() {
    Dialog::Show();
    // A successful purchase hides the bag without lowering the overlay in OnPaySucceed, so it is
    // cleared on the next opening.
    PayLoadingControl(false);
}

// Replaces the whole content and may be called again with a new list. A null or empty list leaves
// the bag with no buttons and no panels.
void GiftBagDialog::Inti(const IAPManager::Wrappers& wrappers) {
    // The map's keys are bare button pointers, so it is emptied before the buttons themselves are
    // destroyed.
    _gifts.clear();
    for (auto* container : {_infos.Get(), _handles.Get()}) {
        while (container->ChildCount() > 0) container->Child(container->ChildCount() - 1).DestroyNow();
    }
    if (!wrappers || wrappers->empty()) return;
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    GiftBagButton* first = nullptr;
    for (const auto& wrapper : *wrappers) {
        auto& handle = _templates->Clone(*_buttonTemplate, *_handles);
        handle.SetActive(true);
        auto* button = handle.GetComponent<GiftBagButton>();
        auto& panel = _templates->Clone(*_infoTemplate, *_infos);
        panel.SetActive(true);
        auto* info = panel.GetComponent<GiftBagInfo>();
        if (!button || !info) continue;
        button->Inti(wrapper);
        info->Inti(wrapper);
        _gifts[button] = Engine::Ref<GiftBagInfo>(info);
        if (!first) first = button;
    }
    // Every cloned panel is active at this point, so choosing the first also hides the rest: of
    // three panels, all are switched off and the first is switched on again.
    if (first) ShowGiftByButton(*first);
}

// Hides every panel before looking the button up, so at most one is shown, and none for a button
// that is not in the map.
void GiftBagDialog::ShowGiftByButton(GiftBagButton& button) {
    HideAllGift();
    const auto found = _gifts.find(&button);
    if (found != _gifts.end() && found->second) found->second->Object().SetActive(true);
}

void GiftBagDialog::HideAllGift() {
    // Goes through the container's children and not the map, so a panel that was never paired with
    // a button is hidden too.
    for (std::size_t i = 0; i < _infos->ChildCount(); ++i) _infos->Child(i).SetActive(false);
}

void GiftBagDialog::PayLoadingControl(bool visible) {
    if (_payLoading) _payLoading->SetActive(visible);
}

GiftBagInfo* GiftBagDialog::ShownGift() const {
    // The map is ordered by button address, not by position in the strip. That does not matter
    // while ShowGiftByButton keeps at most one panel active.
    for (const auto& [button, info] : _gifts) {
        if (info && info->Object().ActiveSelf()) return info.Get();
    }
    return nullptr;
}

std::vector<GiftBagButton*> GiftBagDialog::Buttons() const {
    std::vector<GiftBagButton*> buttons;
    // Read from the strip's children to give the buttons in the order of the package list, which
    // the address-ordered map could not.
    for (std::size_t i = 0; i < _handles->ChildCount(); ++i) {
        if (auto* button = _handles->Child(i).GetComponent<GiftBagButton>()) buttons.push_back(button);
    }
    return buttons;
}

}  // namespace Vorn
