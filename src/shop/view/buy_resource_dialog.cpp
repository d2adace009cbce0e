/*
 * Sells resource packs, from the shortcut that opens the dialog to the button that pays. The
 * shortcut hands its resource to the dialog, and the dialog's Show gives one configured option to
 * each pack button. A button works out amount, price and availability from the current stock and
 * keeps them until the tap, so what is charged is what was last shown. After a purchase the button
 * makes the packs beside it count again, because they all depend on the same stock.
 */
#include "shop/view/buy_resource_dialog.h"

#include <optional>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "protocol/i_game_service.h"
#include "records/buy_resource_info.h"

namespace Vorn {

// The shortcut -----------------------------------------------------------------------------------------------------

void BuyResource::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Choice("resourceType", resourceType,
                  {{"Gold", ResourceType::Gold},
                   {"Food", ResourceType::Food},
                   {"Elixir", ResourceType::Elixir},
                   {"Lumber", ResourceType::Lumber},
                   {"Iron", ResourceType::Iron}});
    fields.Value("alwaysShow", alwaysShow);
}

// Decides visibility once at creation. Nothing here watches the castle, so Reload has to be called
// again after its rooms change.
void BuyResource::OnCreate() { Reload(); }

void BuyResource::OnStart() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) return;
    button->OnClick().Clear();
    button->OnClick().Add([this] { ShowBuyResourcesDialog(); });
}

void BuyResource::Reload() { Object().SetActive(alwaysShow || _roomManager->HasResourceProductionRoom(resourceType)); }

void BuyResource::ShowBuyResourcesDialog() {
    auto* dialog = _dialogManager->GetDialog<BuyResourceDialog>();
    if (!dialog) return;
    // Must precede ShowDialog, because the dialog reads its resource while it fills the packs in
    // Show.
    dialog->GetResourceType(resourceType);
    _dialogManager->ShowDialog(dialog);
}

// One pack ---------------------------------------------------------------------------------------------------------

void BuyResourceButton::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_button", _button);
    fields.Link("_packImage", _packImage);
    fields.Link("_resourceIcon", _resourceIcon);
    fields.Link("_amountText", _amountText);
    fields.Link("_priceText", _priceText);
    fields.Link("_shareText", _shareText);
    fields.Link("_buttonText", _buttonText);
    fields.Link("_diamondIcon", _diamondIcon);
}

void BuyResourceButton::OnStart() {
    _button->OnClick().Add([this] { AddResource(); });
}

void BuyResourceButton::ShowNumberAndImage(Vorn::ResourceType resourceType, std::shared_ptr<BuyResourceInfo> option) {
    _resourceType = resourceType;
    _option = std::move(option);
    // These are starting values. With an option set, ShowPack at the end decides again whether the
    // button can be tapped and what it says.
    _button->SetInteractable(true);
    _buttonText->SetTextByKey("buy");
    if (const auto* sprites = _spriteSettings.Get()) {
        const std::string& icon = sprites->GetResourceIconSprite(resourceType);
        _packImage->SetSprite(icon);
        _resourceIcon->SetSprite(icon);
    }
    ShowPack();
}

// Keeps the option from ShowNumberAndImage and repeats only the numbers, so images are not
// touched.
void BuyResourceButton::Reload(Vorn::ResourceType resourceType) {
    _resourceType = resourceType;
    ShowPack();
}

// A pack that the storage cannot take is shown but cannot be bought; one that fits again is offered again.
void BuyResourceButton::ShowPack() {
    // A button that has not been given an option has no percentage or discount to count with, and
    // stays as it is.
    if (!_option) return;
    const ResourceStock& stock = _resourceManager->Stock();
    // Capacity and amount are read anew on each call, which is why a pack can change between
    // available and unavailable while the dialog is open.
    _pack = ResourcePackRules::PackFor(stock.ResourceCapacity(_resourceType), stock.ResourceAmount(_resourceType),
                                       _option->percent());
    _amountText->SetPlainText(std::to_string(_pack.amount));
    if (_pack.fillsUp) {
        _shareText->SetTextByKey("buy_full_in_your_warehouse");
    } else {
        _shareText->Text().SetTextByKeyWith("buy_resource_in_your_warehouse", _pack.percentShown);
    }
    // The list and the price are kept as members because AddResource pays and sends exactly these.
    // The price starts from the diamond value of the whole amount, to which the option's discount
    // is then applied.
    _resources = {MakeResource(_resourceType, _pack.amount)};
    _price = ResourcePackRules::Price(_option->discount(), _resourceManager->CalcDiamondEquivalent(&_resources, 0));
    _priceText->SetPlainText(std::to_string(_price));
    // An unavailable pack loses its diamond icon and its tap, while its amount and price are still
    // written.
    _diamondIcon->SetActive(_pack.available);
    _button->SetInteractable(_pack.available);
    _buttonText->SetTextByKey(_pack.available ? "buy" : "have_not_enough_space_to_storage");
}

void BuyResourceButton::AddResource() {
    // The empty list covers a button that has not yet shown a pack; the flag covers a pack the
    // storage cannot take.
    if (!_pack.available || _resources.empty()) return;
    ResourceStock& stock = _resourceManager->Stock();
    if (!stock.HasEnoughResource(ResourceType::Diamond, _price)) {
        if (auto* toasts = _notification.Get()) toasts->MessageKey("not_enough_diamond");
        return;
    }
    stock.ConsumeResource(ResourceType::Diamond, _price);
    for (const auto& resource : _resources) stock.AddResource(resource->ResourceType(), resource->amount());
    // Must come before ReloadControl. That call reaches this button too and rewrites both the
    // price and the list for the next purchase, so the server would be told the wrong numbers.
    _gameService->BuyResourcesByDiamond(_price, _resources);
    ReloadControl();
    if (auto* sounds = _soundSettings.Get()) AudioClipExtension::PlaySound(sounds->Clip("common_buy_success"));
}

void BuyResourceButton::ReloadControl() {
    auto* parent = Object().Parent();
    if (!parent) return;
    // The parent's children include this button, so it is counted again along with the others.
    // Inactive ones are skipped: Show gives them a fresh option before it uses them again.
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        auto& sibling = parent->Child(i);
        if (!sibling.ActiveSelf()) continue;
        if (auto* pack = sibling.GetComponent<BuyResourceButton>()) pack->Reload(_resourceType);
    }
}

// The dialog -------------------------------------------------------------------------------------------------------

void BuyResourceDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_buttonTemplate", _buttonTemplate);
    fields.Link("_container", _container);
}

void BuyResourceDialog::Show() {
    Dialog::Show();
    // Paired with the event in OnHideComplete, which turns the highlight off only once hiding has
    // finished.
    _publisher->Publish(HighlightResourceEvent{true});
    const auto options = _configManager->GetBuyResourceInfos();
    std::optional<Engine::InjectionScope> scope;
    if (_injector) scope.emplace(*_injector.Get());
    // Buttons are kept between openings and only added when too few. After an opening with 5
    // options, one with 3 makes no clones, fills buttons 0 to 2 and switches off 3 and 4.
    while (_buttons.size() < options.size()) {
        auto& copy = _templates->Clone(*_buttonTemplate, *_container);
        // The entry is added even if the clone lacks the component. The size then still grows and
        // the loop ends; the empty reference is skipped below.
        _buttons.emplace_back(copy.GetComponent<BuyResourceButton>());
    }
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (!_buttons[i]) continue;
        // A null option switches off the button at its own index, and later options keep their
        // places.
        const bool used = i < options.size() && options[i];
        _buttons[i]->Object().SetActive(used);
        if (used) _buttons[i]->ShowNumberAndImage(resourceType, options[i]);
    }
}

void BuyResourceDialog::OnHideComplete() {
    Dialog::OnHideComplete();
    _publisher->Publish(HighlightResourceEvent{false});
}

}  // namespace Vorn
