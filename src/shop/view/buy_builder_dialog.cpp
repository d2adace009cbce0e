/*
 * Draws the builder dialog from the room manager's builder count and the config's maximum and
 * prices, and sells the next builder. Init is the single place that fills the screen: Show calls
 * it on opening and BuyBuilder calls it again after a purchase. A purchase changes the local count
 * and diamonds itself, without waiting for an answer to the server call. The last component
 * follows the diamond stock by subscription, so it needs no call from the dialog.
 */
#include "shop/view/buy_builder_dialog.h"

#include <optional>

#include "app/dialog_manager.h"
#include "app/notification_center.h"
#include "app/server_config_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "protocol/i_game_service.h"
#include "shop/rules/diamond_payment_rules.h"

namespace Vorn {

void BuilderIcon::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_light", _light);
}

void BuilderIcon::ShowLight() { _light->SetActive(true); }

bool BuilderIcon::IsLit() const { return _light->ActiveSelf(); }

void BuyBuilderDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("priceText", priceText);
    fields.Link("countText", countText);
    fields.Link("iconContainer", iconContainer);
    fields.Link("buyButton", buyButton);
    fields.Link("builderIcon", builderIcon);
    fields.Link("fullMarker", fullMarker);
}

void BuyBuilderDialog::OnStart() {
    Dialog::OnStart();
    buyButton->OnClick().Add([this] { BuyBuilder(); });
}

void BuyBuilderDialog::Show() {
    Dialog::Show();
    Init();
}

void BuyBuilderDialog::Init() {
    // Init runs again after each purchase, so the old icons go first, references before objects.
    // The loop takes the last child each time and relies on the child count falling at once.
    _icons.clear();
    while (iconContainer->ChildCount() > 0) iconContainer->Child(iconContainer->ChildCount() - 1).DestroyNow();
    const std::int32_t count = _roomManager->TotalBuilders.Value();
    const std::int32_t most = _configManager->GetMaxBuilders();
    countText->SetText(fmt::format("<color=#ffff00>{}</color> / {}", count, most));
    // The scope exists only when a container is bound, and lasts until Init returns, so it covers
    // each clone made below.
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    for (std::int32_t i = 0; i < most; ++i) {
        Engine::GameObject& copy = _templates->Clone(*builderIcon, *iconContainer);
        copy.SetActive(true);
        auto* icon = copy.GetComponent<BuilderIcon>();
        _icons.emplace_back(icon);
        // The first `count` icons are lit. With 2 builders of 5, icons 0 and 1 are lit and 2 to 4
        // stay as the template has them.
        if (icon && i < count) icon->ShowLight();
    }
    const bool full = count >= most;
    buyButton->Object().SetActive(!full);
    fullMarker->SetActive(full);
    // At the maximum there is no next price to ask for; the label keeps its old text.
    if (!full) priceText->SetText(std::to_string(_configManager->GetBuilderPrice(count)));
}

// The price is the one shown: that of the builders owned before this one.
void BuyBuilderDialog::BuyBuilder() {
    const auto price =
        DiamondPaymentRules::NextBuilderPrice(_roomManager->Rules(), _roomManager->TotalBuilders.Value());
    // Without a next price the tap ends here, before anything is paid or sent.
    if (!price) return;
    if (!_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, *price)) {
        if (_notification) _notification->MessageKey("not_enough_diamond");
        return;
    }
    _gameService->BuyBuilder();
    // The price was read before this line because it depends on the count. Init comes last, so it
    // draws the new count and the price of the builder after it.
    _roomManager->AddTotalBuilders(1);
    _resourceManager->Stock().ConsumeResource(ResourceType::Diamond, *price);
    Init();
}

void BuyBuilders::OnStart() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) return;
    // Removes handlers already on the button, so that a click does nothing but open the dialog.
    button->OnClick().Clear();
    button->OnClick().Add([this] { BuyBuilder(); });
}

void BuyBuilders::BuyBuilder() { _dialogManager->ShowDialog(BuyBuilderDialog::DialogName); }

void DiamondNumberReactor::OnStart() {
    auto* label = GetComponent<Engine::Label>();
    // The callback holds a checked reference, so a label that is missing or already gone is
    // skipped. The subscription itself ends in OnDestroy.
    _resourceManager->Stock()
        .Amount(ResourceType::Diamond)
        .Subscribe([label = Engine::Ref<Engine::Label>(label)](std::int32_t amount) {
            if (label) label->SetPlainText(std::to_string(amount));
        })
        .AddTo(_disposables);
}

void DiamondNumberReactor::OnDestroy() { _disposables.Dispose(); }

}  // namespace Vorn
