/*
 * Draws one card and carries out its upgrade: Init stores the card, Show draws it, and the button
 * leads through UpgradeCard into the RollNumber routine. RefreshLayer is the shared redraw; it
 * also loads the next level's entry into _nextEntry, which the button state and the payment read
 * afterwards. While _shown is set it takes the place of _card in the upper panel and in
 * ShownAmount, so the real count can drop at once while the displayed one steps down. Init has to
 * come before Show, because Show stops early when there is no card.
 */
#include "equipment/view/equipment_card_upgrade_dialog.h"

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/view/equipment_detail_panels.h"
#include "kit/tip_flags.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/game_resource.h"
#include "records/room_data.h"
#include "shop/view/buy_missing_resources_dialog.h"

namespace Vorn {
namespace {

// A separate object, so that stepping its amount down during the roll does not touch the card
// itself. It carries over the id, level and amount; a field the panel comes to need must be added
// here too.
std::shared_ptr<EquipmentCardData> CopyOf(const EquipmentCardData& card) {
    auto copy = std::make_shared<EquipmentCardData>();
    copy->set_equipmentId(card.equipmentId());
    copy->set_level(card.level());
    copy->set_amount(card.amount());
    return copy;
}

}  // namespace

void EquipmentCardUpgradeDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_baseData", _baseData);
    fields.Link("_costView", _costView);
    fields.Link("Button_upgrade", Button_upgrade);
    fields.Link("text_title", text_title);
    fields.Link("_cardPicture", _cardPicture);
    fields.Link("_particle", _particle);
    fields.Link("_capPanel", _capPanel);
    fields.Link("_capText", _capText);
}

void EquipmentCardUpgradeDialog::OnCreate() {
    Dialog::OnCreate();
    Button_upgrade->OnClick().Add([this] { UpgradeCard(); });
    // The resting scale is read once, before any punch, so that RollNumber and OnDisable have a
    // fixed size to return to.
    _pictureScale = _cardPicture->Transform().LocalScale();
}

void EquipmentCardUpgradeDialog::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

// Hiding ends the roll and the punch; the copies were spent when the upgrade was made, so the card keeps its count.
void EquipmentCardUpgradeDialog::OnDisable() {
    StopAllRoutines();
    _tweener.Clear();
    // Dropping a tween halfway leaves the picture at whatever scale it had reached, so the resting
    // scale is written back by hand.
    _cardPicture->Transform().SetLocalScale(_pictureScale);
    // The stopped routine can no longer clear this itself, and a copy left behind would keep
    // ShownAmount at a half-rolled count.
    _shown = nullptr;
}

void EquipmentCardUpgradeDialog::OnDestroy() {
    _disposables.Dispose();
    _costColour.Stop();
}

void EquipmentCardUpgradeDialog::Init(std::shared_ptr<EquipmentCardData> card, bool onlyToLook) {
    _card = std::move(card);
    checkInfo = onlyToLook;
    _shown = nullptr;
}

std::int64_t EquipmentCardUpgradeDialog::ShownAmount() const {
    if (_shown) return _shown->amount();
    return _card ? _card->amount() : 0;
}

void EquipmentCardUpgradeDialog::Show() {
    Dialog::Show();
    _particle->SetActive(false);
    if (!_card) return;
    RefreshLayer();
    // Must follow RefreshLayer, which loads the _nextEntry that this compares the copies against.
    RefreshUpgradeButton();
}

void EquipmentCardUpgradeDialog::RefreshLayer() {
    _nextEntry = _serverConfigManager->GetEquipmentCardConfig(_card->equipmentId(), _card->level() + 1);
    _baseData->Init(_shown ? _shown : _card, !checkInfo);
    _baseData->InitUI();
    // Ends the colouring of the previous cost first; a card without a next entry or a cost then
    // has nothing recolouring its cost view.
    _costColour.Stop();
    if (_nextEntry && !_nextEntry->upgradeCost().empty() && _nextEntry->upgradeCost().front()) {
        const GameResource& cost = *_nextEntry->upgradeCost().front();
        const auto type = static_cast<ResourceType>(cost.type());
        _costView->Set(type, static_cast<std::int32_t>(cost.amount()), false);
        _costColour.Follow(*_costView, *_resourceManager, *_colorSettings, type, cost.amount());
    }
    IsUpgradeCard();
    text_title->SetTextByKey(checkInfo ? "CardInfo" : "upgrade_item");
}

// Returns nothing despite its name: it switches between the button and the cap panel. A card is
// held back once its level reaches the workshop's craft level, so at craft level 5 a level 4 card
// keeps the button and a level 5 card gets the hint.
void EquipmentCardUpgradeDialog::IsUpgradeCard() {
    _capPanel->SetActive(false);
    Button_upgrade->Object().SetActive(true);
    if (_card->level() < _equipmentWorkshopManager->GetRoomCurrentCraftLevel()) return;
    _capPanel->SetActive(true);
    Button_upgrade->Object().SetActive(false);
    const auto workshop = _roomManager->GetRoom(RoomType::EquipmentWorkshop);
    // The hint names the room level after the present one; with no workshop the level counts as 0
    // and the hint says 1.
    _capText->Text().SetTextByKeyWith("equipment_craft_upgrade_hint", (workshop ? workshop->level() : 0) + 1);
}

void EquipmentCardUpgradeDialog::RefreshUpgradeButton() {
    // A shortage is written into checkInfo itself, so CheckInfo() reports true from then on until
    // the next Init. Holding exactly the required amount is enough: 10 of 10 passes, 9 of 10 does
    // not.
    if (_nextEntry && _card->amount() < _nextEntry->requiredAmount()) checkInfo = true;
    Button_upgrade->SwitchSate(checkInfo ? ButtonSwitch::ButtonState::Gray : ButtonSwitch::ButtonState::Default);
}

void EquipmentCardUpgradeDialog::UpgradeCard() {
    if (!_card || !_nextEntry) return;
    const auto cost = _nextEntry->upgradeCost();
    if (!_resourceManager->Stock().HasEnoughResources(cost)) {
        if (auto* buy = _dialogManager->GetDialog<BuyMissingResourcesDialog>()) {
            buy->Set(cost, nullptr);
            _dialogManager->ShowDialog(buy);
        }
        return;
    }
    // Read before the manager is handed the card, since the new count and the start of the roll
    // are both worked out from it.
    const std::int64_t held = _card->amount();
    // A refusal leaves here before any resource or copy is taken.
    if (!_equipmentWorkshopManager->EquipmentCardUpgrade(*_card)) return;
    _resourceManager->Stock().ConsumeResources(cost);
    if (_soundSettings) AudioClipExtension::PlaySound(_soundSettings->Clip("cardUpgrade"));
    Button_upgrade->SwitchSate(ButtonSwitch::ButtonState::Gray);
    // The copies are the card's to lose at once, as the server takes them; only the number on show rolls down.
    const std::int64_t spent = _nextEntry->requiredAmount();
    // With 12 held and 10 required the card drops to 2 here, while the roll goes on to show 12
    // down to 2.
    _card->set_amount(held - spent);
    StartRoutine(RollNumber(held, spent));
    if (_preferences) RetireTip(*_preferences.Get(), SystemTipsType::cardupgrade);
}

// Steps the shown count down by one copy a frame, so 30 copies take 30 frames, then punches the
// picture and shows the burst.
Engine::Routine EquipmentCardUpgradeDialog::RollNumber(std::int64_t from, std::int64_t n) {
    _shown = CopyOf(*_card);
    _shown->set_amount(from);
    for (std::int64_t i = 0; i < n; ++i) {
        _shown->set_amount(_shown->amount() - 1);
        co_await Engine::NextFrame();
        RefreshLayer();
        Button_upgrade->SwitchSate(ButtonSwitch::ButtonState::Gray);
    }
    // From here the panel reads the card again, so the RefreshLayer below draws its real count.
    _shown = nullptr;
    _publisher->Publish(SingleNotificationEvent{"Event_UpgradeEquipmentCard"});
    _tweener.Add(Engine::Tweens::ScaleLocal(*_cardPicture, _pictureScale + glm::vec3(0.2f, 0.2f, 0.0f), 0.2f));
    // As long as the tween above, so the shrink starts once the swell has ended.
    co_await Engine::Seconds(0.2);
    _tweener.Add(Engine::Tweens::ScaleLocal(*_cardPicture, _pictureScale, 0.2f));
    co_await Engine::Seconds(0.2);
    _particle->SetActive(true);
    RefreshLayer();
    co_await Engine::Seconds(1.0);
    _particle->SetActive(false);
    // The button has been grey since the upgrade; this decides it afresh from the copies the
    // following level asks for.
    RefreshUpgradeButton();
}

}  // namespace Vorn
