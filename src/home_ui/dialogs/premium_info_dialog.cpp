/*
 * Shows the premium offers, the time premium has left and the bonuses it brings, and offers two
 * ways into that dialog. Both entry points open the dialog and then call Init with the current
 * shop products. Init rebuilds the offer buttons from those products, and each button keeps its
 * own product, starts the purchase on a click and hides the dialog. The portrait part picks its
 * sprites once, at start, by whether premium is active.
 */
#include "home_ui/dialogs/premium_info_dialog.h"

#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/server_config_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "home_ui/rules/home_screen_rules.h"
#include "records/iap_product.h"
#include "shop/rules/premium_account_manager.h"

namespace Vorn {

// --- BuyPremiumButton ----------------------------------------------------------------------------------------------

void BuyPremiumButton::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.OptionalLink("_button", _button);
    fields.Link("_title", _title);
    fields.Link("_price", _price);
}

void BuyPremiumButton::OnCreate() {
    // When no button is linked, one on the same object is used; without either, the component
    // stays without a click handler.
    if (!_button) _button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    if (!_button) return;
    // Clearing first leaves Buy as the only handler, so one click can't start a purchase twice.
    _button->OnClick().Clear();
    _button->OnClick().Add([this] { Buy(); });
}

void BuyPremiumButton::Init(const IAPManager::IAPProductWrapper& product) {
    // Kept as a member because Buy needs the product id later, when the click comes.
    _product = product;
    _title->SetPlainText(HomeScreenRules::PremiumOfferTitle(product.iapInfo.title));
    _price->SetPlainText(product.iapInfo.priceText);
}

void BuyPremiumButton::Buy() {
    _iapManager->OnPurchaseClicked(_product.id);
    // The dialog is looked up by name and may be absent, so the purchase doesn't depend on its
    // being open.
    if (auto* dialog = _dialogManager->HasDialogByName(PremiumInfoDialog::DialogName)) dialog->Hide();
}

// --- PremiumInfoDialog ---------------------------------------------------------------------------------------------

void PremiumInfoDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_buttons", _buttons);
    fields.Link("_buttonTemplate", _buttonTemplate);
    fields.Link("_loading", _loading);
    fields.Link("_premiumLabel", _premiumLabel);
    fields.Link("_timeLabel", _timeLabel);
    fields.Links("_messages", _messages);
}

// May be called again with newer products: the earlier buttons are destroyed first, so offers
// don't pile up. Empty products mean the shop list isn't there yet, and the loading sign shows in
// place of offers.
void PremiumInfoDialog::Init(const IAPManager::Wrappers& products) {
    for (auto& offer : _offers) {
        if (offer) offer->DestroyNow();
    }
    _offers.clear();
    _loading->SetActive(!products);
    if (products) {
        for (const auto& product : *products) {
            if (!product.productInfo) continue;
            const auto& items = product.productInfo->items();
            // Only a product's first item decides: one with premium in second place gets no
            // button. Empty lists and a null first item are ruled out before it is read.
            if (items.empty() || !items.front() || !items.front()->premium()) continue;
            // Makes the dialog's container current for the clone, whose button has injected
            // members of its own.
            Engine::InjectionScope scope(*_container);
            auto& offer = _templates->Clone(*_buttonTemplate, *_buttons);
            offer.SetActive(true);
            if (auto* button = offer.GetComponent<BuyPremiumButton>()) button->Init(product);
            _offers.emplace_back(offer);
        }
    }

    const bool premium = _premium->IsPremium();
    _premiumLabel->SetActive(premium);
    _timeLabel->Object().SetActive(premium);
    // The remaining time is asked for only while premium is active; otherwise the label is hidden
    // and its text left as it was.
    if (premium) _timeLabel->SetPlainText(_time->Get(_premium->GetLeftTime()));
    const auto bonuses = HomeScreenRules::PremiumBonuses(
        _config->PremiumPVPProtectionResources(), _config->PremiumRoomUpgradeTimeMultiplier(),
        _config->PremiumEquipmentCraftTimeMultiplier(), _config->PremiumPVEResourceAddition(),
        _config->PremiumPVPProtectionTime());
    // Stops at the shorter of the two lists: five bonuses with four message labels fill four, and
    // labels beyond the bonuses keep their text.
    for (std::size_t i = 0; i < bonuses.size() && i < _messages.size(); ++i) {
        if (_messages[i]) _messages[i]->Text().SetTextByKey(std::string(bonuses[i].key), {bonuses[i].argument});
    }
}

// --- MyInfoPremium -------------------------------------------------------------------------------------------------

void MyInfoPremium::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_vipIcon", _vipIcon);
    fields.Link("_portraitFrame", _portraitFrame);
    fields.Link("_portraitIcon", _portraitIcon);
    fields.Link("_open", _open);
    fields.Sprite("premiumActivePortraitLeft2", premiumActivePortraitLeft2);
    fields.Sprite("premiumActivePortraitIcon", premiumActivePortraitIcon);
    fields.Sprite("premiumUnactivePortraitLeft2", premiumUnactivePortraitLeft2);
    fields.Sprite("premiumUnactivePortraitIcon", premiumUnactivePortraitIcon);
}

// Other dialogs are hidden before this one opens; in the reverse order the call would hide the new
// dialog as well.
void PremiumOffer::ShowPremiumOffer() {
    _dialogManager->HideAllDialog();
    if (auto* dialog = _dialogManager->ShowDialog<PremiumInfoDialog>()) dialog->Init(_iapManager->ShopProducts.Value());
}

void MyInfoPremium::OnStart() {
    // Read once at start, so a change of premium while this part is alive doesn't alter the icon,
    // frame or portrait here.
    const bool premium = _premium->IsPremium();
    _vipIcon->SetActive(premium);
    _portraitFrame->SetSprite(premium ? premiumActivePortraitLeft2 : premiumUnactivePortraitLeft2);
    _portraitIcon->SetSprite(premium ? premiumActivePortraitIcon : premiumUnactivePortraitIcon);
    _open->OnClick().Add([this] {
        if (auto* dialog = _dialogManager->GetDialog<PremiumInfoDialog>()) {
            dialog->Show();
            // The products are read at the click, not at start, so offers that arrived in between
            // are included.
            dialog->Init(_iapManager->ShopProducts.Value());
        }
    });
}

}  // namespace Vorn
