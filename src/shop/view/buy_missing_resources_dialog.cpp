/*
 * Prices the missing part of a cost in diamonds, takes the payment on confirmation and then runs
 * the caller's action. Set stores the full cost and the action and draws the offer; Confirm works
 * from the stored cost, not from the numbers on screen. Both get the missing part through
 * GetMissingResources, which compares the cost with the stock of that moment. Set must therefore
 * come before the dialog is shown.
 */
#include "shop/view/buy_missing_resources_dialog.h"

#include "app/localization.h"
#include "app/notification_center.h"
#include "app/resource_view.h"
#include "app/settings.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "protocol/i_game_service.h"
#include "shop/rules/diamond_payment_rules.h"

namespace Vorn {

void BuyMissingResourcesDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("confirmButton", confirmButton);
    fields.Link("diamondText", diamondText);
    fields.Link("_resourceViews", _resourceViews);
}

void BuyMissingResourcesDialog::OnCreate() {
    Dialog::OnCreate();
    confirmButton->OnClick().Add([this] { Confirm(); });
}

// Returns a reference to the member, which the next call overwrites. A caller that needs the list
// for longer must copy it.
const Costs& BuyMissingResourcesDialog::GetMissingResources(const Costs& required) {
    _missingResources = DiamondPaymentRules::GetMissingResources(_resourceManager->Stock(), required);
    return _missingResources;
}

BuyMissingResourcesDialog& BuyMissingResourcesDialog::Set(Costs required, std::function<void()> onConfirm) {
    _required = std::move(required);
    _onConfirm = std::move(onConfirm);
    const Costs& missing = GetMissingResources(_required);
    _resourceViews->SetResources(missing, false);
    const std::int32_t price = _resourceManager->CalcDiamondEquivalent(&missing, 0);
    diamondText->SetText(std::to_string(price));
    const bool canPay = _resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, price);
    const glm::vec4 white = _colorSettings ? _colorSettings->textColorWhite : glm::vec4(1.0f);
    // Red marks a price the player cannot pay. Without colour settings the price is white either
    // way, and the test also keeps the null settings from being read.
    diamondText->SetColour(canPay || !_colorSettings ? white : _colorSettings->textColorRed);
    return *this;
}

void BuyMissingResourcesDialog::Confirm() {
    // Ignores a tap that arrives while the dialog is not shown, so a purchase that has ended in
    // Hide is not repeated by it.
    if (!IsShown()) return;
    // A copy, unlike in Set, so the list being paid for cannot change if the missing part is
    // counted again meanwhile.
    const Costs missing = GetMissingResources(_required);
    // If the stock has come to cover the whole cost, payment is skipped but the action below still
    // runs.
    if (!missing.empty()) {
        const std::int32_t price = _resourceManager->CalcDiamondEquivalent(&missing, 0);
        if (!_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, price)) {
            if (_notification) _notification->MessageKey("not_enough_diamond");
            return;
        }
        // The full cost is checked, not the missing part, since the stock must hold all of it at
        // once for the action. The dialog stays open on this refusal, as it does when diamonds are
        // short.
        if (const auto tooLarge = DiamondPaymentRules::FirstTooLargeForStorage(_resourceManager->Stock(), _required)) {
            const std::string message = GetCapacityNotEnoughMessage(*tooLarge);
            if (_notification && !message.empty()) _notification->MessageText(message);
            return;
        }
        BuyResources(price, missing);
    }
    // The local copy keeps the function alive while it runs, even if it calls Set and replaces the
    // stored one. A null action is skipped, and the dialog still hides.
    if (const auto action = _onConfirm) action();
    Hide();
}

void BuyMissingResourcesDialog::BuyResources(std::int32_t diamonds, const Costs& resources) {
    // The stock changes first, so the action that follows in Confirm already finds the resources
    // there.
    DiamondPaymentRules::BuyResources(_resourceManager->Stock(), diamonds, resources);
    _gameService->BuyResourcesByDiamond(diamonds, resources);
}

std::string BuyMissingResourcesDialog::GetCapacityNotEnoughMessage(ResourceType resourceType) const {
    if (!_localization) return {};
    const std::string text = _localization->Get("no_space_for_resource").value_or("");
    std::string_view key;
    switch (resourceType) {
        case ResourceType::Gold: key = "gold"; break;
        case ResourceType::Food: key = "food"; break;
        case ResourceType::Elixir: key = "elixir"; break;
        case ResourceType::Lumber: key = "lumber"; break;
        case ResourceType::Iron: key = "iron"; break;
        // Other types, such as Diamond, leave the key empty. They end in the error branch below,
        // which logs the type and returns the text without a name filled in.
        default: break;
    }
    const std::string name = key.empty() ? std::string() : _localization->Get(key).value_or("");
    if (name.empty()) {
        Engine::Log::Error("resource name of '{}' not found.", ToString(resourceType));
        return text;
    }
    return _localization->Format("no_space_for_resource", name);
}

}  // namespace Vorn
