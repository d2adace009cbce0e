/*
 * Runs two dialogs: one offers to craft a card's equipment for resources or to finish it at once
 * for diamonds, the other presents the finished item. In the craft dialog, Init resolves the card
 * to its definition and its cost entry, and Show fills the view from them, so Init has to come
 * first. A click checks the stock again, then hands the card to the workshop manager. The dialog
 * also listens for the craft event and closes on it, whoever started the craft.
 */
#include "equipment/view/equipment_card_craft_dialog.h"

#include <cmath>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_hooks.h"
#include "engine/core/numbers.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/view/equipment_detail_panels.h"
#include "equipment/view/equipment_view_manager.h"
#include "kit/premium_offer.h"
#include "records/data_helper.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/equipment_stat_parameter.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/server_equipment_config.h"
#include "records/stored_item_data.h"
#include "shop/view/buy_missing_resources_dialog.h"

namespace Vorn {
namespace {

// Only these four types get a colour that follows the stock; a cost of another type keeps the
// colour its view already has.
bool Followed(ResourceType type) {
    return type == ResourceType::Gold || type == ResourceType::Elixir || type == ResourceType::Lumber ||
           type == ResourceType::Iron;
}

void PlaySound(const Engine::InjectOptional<SoundSettings>& sounds, std::string_view slot) {
    // Sound settings are optional; without them the dialog works silently.
    if (sounds) AudioClipExtension::PlaySound(sounds->Clip(slot));
}

}  // namespace

// --- the cost's colour ---------------------------------------------------------------------------------------------

void CostStockColour::Follow(ResourceView& view, ResourceManager& resources, const ColorSettings& colours,
                             ResourceType type, std::int64_t amount) {
    // The previous subscription has to end first. Otherwise its callback, still holding the old
    // amount, would go on recolouring the same view.
    Stop();
    if (!Followed(type)) return;
    // The callback can run later than this call, so it holds a reference it can test before use.
    // The colour settings are captured by plain reference and must outlive the subscription.
    const Engine::Ref<ResourceView> shown(&view);
    _subscription = resources.Stock().Amount(type).Subscribe([shown, &colours, amount](std::int32_t stock) {
        // The exact amount is enough: for a cost of 500, a stock of 499 shows red and 500 shows
        // white.
        if (shown) shown->SetNumberColor(stock < amount ? colours.textColorRed : colours.textColorWhite);
    });
}

void CostStockColour::Stop() {
    _subscription.Dispose();
    _subscription = {};
}

// --- the craft dialog ----------------------------------------------------------------------------------------------

void EquipmentCardCraftDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_baseData", _baseData);
    fields.Link("_craftButton", _craftButton);
    fields.Link("_craftTimeText", _craftTimeText);
    fields.Link("_diamondPriceText", _diamondPriceText);
    fields.Link("_finishNowButton", _finishNowButton);
    fields.Link("_costView", _costView);
    fields.Link("_timeIcon", _timeIcon);
    fields.Link("_premiumActive", _premiumActive);
    fields.Link("_premiumInactive", _premiumInactive);
    fields.Link("_premiumInactiveText", _premiumInactiveText);
    fields.Sprite("premiumActiveSprite", premiumActiveSprite);
    fields.Sprite("premiumUnactiveSprite", premiumUnactiveSprite);
}

void EquipmentCardCraftDialog::OnCreate() {
    Dialog::OnCreate();
    // The buttons are used without a null test here, so Bind must have linked them before.
    _craftButton->OnClick().Add([this] { CraftClick(); });
    _finishNowButton->OnClick().Add([this] { FinishNowClick(); });
    _premiumActive->OnClick().Add([this] { ShowPremiumOffer(); });
    _premiumInactive->OnClick().Add([this] { ShowPremiumOffer(); });
}

// Whoever starts a craft, this dialog has done its part.
void EquipmentCardCraftDialog::OnStart() {
    // The callback holds this dialog by raw pointer, so the subscription goes into the set that
    // OnDestroy disposes of.
    _publisher->Receive<EquipmentCraftEvent>()
        .Subscribe([this](const EquipmentCraftEvent&) { Leave(); })
        .AddTo(_disposables);
}

// A dialog hides only once it is fully shown; a craft begun by a tap while this one was still opening would leave it
// up, and its other button would start a second craft that the busy slot refuses.
void EquipmentCardCraftDialog::Leave() {
    if (IsShowing()) return HideImmediately();
    Hide();
}

void EquipmentCardCraftDialog::OnDestroy() {
    // Both kinds of subscription end here, the event's and the stock's, so that neither callback
    // outlives the dialog.
    _disposables.Dispose();
    _costColour.Stop();
}

void EquipmentCardCraftDialog::Init(std::shared_ptr<EquipmentCardData> card) {
    _card = std::move(card);
    _equipment = _card ? DataHelper::EquipmentData().GetEquipment(_card->equipmentId()) : nullptr;
    // The cost entry depends on id and level together, so a card that has gained a level needs a
    // new Init to show its new cost. A null card clears the definition and the entry as well.
    _entry = _card ? _serverConfigManager->GetEquipmentCardConfig(_card->equipmentId(), _card->level()) : nullptr;
    if (_card) _baseData->Init(*_card);
}

// A missing premium service counts as no premium.
bool EquipmentCardCraftDialog::Premium() const { return _premium && _premium->IsPremium(); }

std::int32_t EquipmentCardCraftDialog::DiamondPrice() const {
    // The price is worked out anew on each call from the cost and the full craft duration, without
    // the premium multiplier. The click therefore tests a current price and not the one printed
    // when the dialog was shown.
    return _entry ? _resourceManager->CalcDiamondEquivalent(&_entry->craftCost(), _entry->craftDuration()) : 0;
}

void EquipmentCardCraftDialog::Show() {
    Dialog::Show();
    // Without a card or cost entry the dialog still opens, but its texts stay as they were and the
    // click handlers do nothing.
    if (!_card || !_entry) return;
    _baseData->InitUI();

    // Stopped even if the new card turns out to have no cost, since the colour would otherwise
    // keep following the previous card's amount.
    _costColour.Stop();
    // Only the first cost is displayed and coloured, whereas the click tests the whole list. With
    // several costs, the button can be refused while the visible one is white.
    if (!_entry->craftCost().empty() && _entry->craftCost().front()) {
        const GameResource& cost = *_entry->craftCost().front();
        _costView->Set(static_cast<ResourceType>(cost.type()), static_cast<std::int32_t>(cost.amount()), false);
        _costColour.Follow(*_costView, *_resourceManager, *_colorSettings, static_cast<ResourceType>(cost.type()),
                           cost.amount());
    }

    const TimeLocalization time(*_localization);
    const float multiplier = _serverConfigManager->PremiumEquipmentCraftTimeMultiplier();
    const bool premium = Premium();
    if (premium) {
        // Rounding up keeps a fraction from being lost: a duration of 90 with a multiplier of 0.75
        // is 67.5 and shows as 68.
        const auto shortened =
            static_cast<std::int64_t>(std::ceil(static_cast<float>(_entry->craftDuration()) * multiplier));
        _craftTimeText->SetText("<color=#ffff00>" + time.Get(shortened) + "</color>");
    } else {
        _craftTimeText->SetText(time.Get(_entry->craftDuration()));
    }

    // A successful click switches its button off, so each showing has to switch both on again.
    _craftButton->SetInteractable(true);
    const std::int32_t price = DiamondPrice();
    _diamondPriceText->SetText(std::to_string(price));
    _diamondPriceText->SetColour(_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, price)
                                     ? _colorSettings->textColorWhite
                                     : _colorSettings->textColorRed);
    _finishNowButton->SetInteractable(true);

    _premiumActive->Object().SetActive(premium);
    _premiumInactive->Object().SetActive(!premium);
    // The multiplier is the share of time that remains, so the label shows the rest: 0.75 gives a
    // cut of 25 percent.
    _premiumInactiveText->SetText("-" + Engine::FormatFloat((1.0f - multiplier) * 100.0f) + "%");
    _timeIcon->SetSprite(premium ? premiumActiveSprite : premiumUnactiveSprite);
}

void EquipmentCardCraftDialog::CraftClick() {
    // Taps can still arrive while the dialog is closing; they are ignored so that one opening does
    // not start two crafts.
    if (IsHiding() || IsHidden() || !_card || !_entry) return;
    if (_resourceManager->Stock().HasEnoughResources(_entry->craftCost())) {
        // The button goes dead before the craft is requested, which blocks a second tap. This path
        // does not close the dialog itself but leaves that to the craft event.
        _craftButton->SetInteractable(false);
        _equipmentWorkshopManager->EquipmentCraft(*_card);
        PlaySound(_soundSettings, "craftEquipment");
        return;
    }
    // Too few resources leads to an offer to buy the missing ones. The craft button stays active,
    // so the player can try again afterwards.
    _publisher->Publish(EquipmentCraftOnResourceNotEnoughEvent{_entry->craftCost()});
    if (auto* buy = _dialogManager->GetDialog<BuyMissingResourcesDialog>()) {
        buy->Set(_entry->craftCost(), nullptr);
        _dialogManager->ShowDialog(buy);
    }
}

void EquipmentCardCraftDialog::FinishNowClick() {
    if (IsHiding() || IsHidden() || !_card || !_entry) return;
    if (!_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, DiamondPrice())) {
        if (_notificationCenter) _notificationCenter->MessageKey("not_enough_diamond");
        return;
    }
    // Switched off only after the diamond check, so a refused tap leaves the button usable.
    _finishNowButton->SetInteractable(false);
    _equipmentWorkshopManager->EquipmentCraftDirectly(*_card);
    _publisher->Publish(SingleNotificationEvent{"Event_MakeEquipByDiamond"});
    PlaySound(_soundSettings, "homescene_equip_quickfinish");
    // Unlike the ordinary craft, this path leaves at once without waiting for the event.
    Leave();
}

void EquipmentCardCraftDialog::ShowPremiumOffer() {
    if (_premiumOffer) _premiumOffer->ShowPremiumOffer();
}

// --- the result dialog ---------------------------------------------------------------------------------------------

void EquipmentCarftFinishDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_iconImage", _iconImage);
    fields.Link("_rarityFrameImage", _rarityFrameImage);
    fields.Link("_particle", _particle);
    fields.Link("_rarityText", _rarityText);
    fields.Link("_nameText", _nameText);
    fields.Link("_rowsContainer", _rowsContainer);
}

void EquipmentCarftFinishDialog::Init(const StoredItemData& item) {
    const auto& entry = item.item() ? item.item()->equipmentItem() : nullptr;
    const auto equipment = entry ? DataHelper::EquipmentData().GetEquipment(entry->equipmentId()) : nullptr;
    // An item that is not equipment, or has no definition, leaves the dialog's views untouched.
    if (!entry || !equipment) return;
    const auto rarity = static_cast<Rarity>(equipment->rarity());
    const RarityDef& rarityDef = _raritySettings->GetRarityDef(rarity);
    _particle->SetColour(rarityDef.color);
    _iconImage->SetSprite(_equipmentSettings->GetEquipmentIcon(entry->equipmentId()).value_or(""));
    _rarityFrameImage->SetSprite(_spriteSettings->GetEquipmentRarityIconSprite(rarity));
    _rarityText->SetTextByKey(rarityDef.nameKey);
    _rarityText->Text().SetColor(rarityDef.color);
    // A name without a translation is shown as its key.
    _nameText->SetText(_localization->Get(equipment->nameKey()).value_or(equipment->nameKey()));

    // Rows from an earlier item would otherwise stay above the new ones when the dialog is used
    // again.
    EquipmentViewManager::ClearRows(*_rowsContainer);
    // An item shows either its production or its stats: once a production row is built, the stat
    // rows are skipped.
    if (EquipmentPanelRows::Counts(entry->productionParameter())) {
        const GameResource& production = *entry->productionParameter();
        _equipmentViewManager->BuildProductionRow(_productionRowTemplate, *_rowsContainer, production,
                                                  std::to_string(production.amount()));
        return;
    }
    _equipmentViewManager->BuildStatParameterViews(_statRowTemplate, *_rowsContainer,
                                                   static_cast<EquipmentType>(equipment->equipmentType()),
                                                   entry->statParameters());
}

}  // namespace Vorn
