/*
 * Fills small icon views for equipment, runes and equipment cards with sprites looked up by rarity
 * and by id or type. The views keep no item: an Init call writes straight to the linked images and
 * labels, so it has to be repeated when the item changes. Image writes go through one helper that
 * tolerates an absent image.
 */
#include "equipment/view/item_icon_views.h"

#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/settings.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "records/server_equipment_config.h"

namespace Vorn {

namespace {

// An image that is not linked is skipped, so callers need no check of their own.
void SetSprite(const Engine::Ref<Engine::UiImage>& image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

Rarity RarityOf(const ServerEquipmentConfig_Equipment& equipment) { return static_cast<Rarity>(equipment.rarity()); }

}  // namespace

void RegisterItemIconComponents(Engine::ComponentRegistry& registry) {
    registry.Add<EquipmentIconView>("EquipmentIconView");
    registry.Add<RuneIconView>("RuneIconView");
    registry.Add<EquipmentCardIconView>("EquipmentCardIconView");
}

void EquipmentIconView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_rarityImage", _rarityImage);
    fields.Link("_equipmentIconImage", _equipmentIconImage);
    // Optional, so a template without a level display can use this view; both places that touch it
    // check first.
    fields.OptionalLink("_craftLevelText", _craftLevelText);
    fields.Sprite("unknownSprite", _unknownSprite);
}

// Hides the level before deciding whether to show it, so a reused view does not keep the previous
// item's level. Level 3 turns the object on and fills the text; level 0, a negative level or an
// object without a label leaves it hidden.
void EquipmentIconView::Init(const ServerEquipmentConfig_Equipment& equipment, std::int64_t craftLevel) {
    SetSprite(_rarityImage, _spriteSettings->GetEquipmentRarityIconSprite(RarityOf(equipment)));
    // A missing icon does not switch to _unknownSprite here; that sprite is used only when the
    // caller chooses ShowUnknown.
    SetSprite(_equipmentIconImage, _equipmentSettings->GetEquipmentIcon(equipment.equipmentId()).value_or(""));
    if (!_craftLevelText) return;
    _craftLevelText->SetActive(false);
    auto* label = _craftLevelText->GetComponent<LocalizedLabel>();
    if (craftLevel <= 0 || !label) return;
    _craftLevelText->SetActive(true);
    label->Text().SetTextByKeyWith("Lv_Num_En", craftLevel);
}

// For a caller that has no equipment definition to pass to Init: the frame falls back to Common
// and the level is hidden.
void EquipmentIconView::ShowUnknown() {
    SetSprite(_rarityImage, _spriteSettings->GetEquipmentRarityIconSprite(Rarity::Common));
    SetSprite(_equipmentIconImage, _unknownSprite);
    if (_craftLevelText) _craftLevelText->SetActive(false);
}

void EquipmentIconView::Reset() {
    SetSprite(_rarityImage, "");
    SetSprite(_equipmentIconImage, "");
}

void RuneIconView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_runeIcon", _runeIcon);
    fields.Link("_runeRarityIcon", _runeRarityIcon);
}

void RuneIconView::Init(RuneType runeType, Rarity rarity) {
    SetSprite(_runeIcon, _runeSettings->GetIcon(runeType));
    SetSprite(_runeRarityIcon, _spriteSettings->GetRuneRarityIconSprite(rarity));
}

// Takes sprites the caller has already chosen, so unlike the overload above it consults no
// settings.
void RuneIconView::Init(const std::string& runeSprite, const std::string& raritySprite) {
    SetSprite(_runeIcon, "");
    SetSprite(_runeRarityIcon, "");
    SetSprite(_runeIcon, runeSprite);
    SetSprite(_runeRarityIcon, raritySprite);
}

void EquipmentCardIconView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_rarityImage", _rarityImage);
    fields.Link("_equipmentIconImage", _equipmentIconImage);
    fields.Link("_levelText", _levelText);
    fields.OptionalLink("_amountText", _amountText);
}

// Uses the card version of the rarity frame, not the one EquipmentIconView shows. The level is
// written whatever its value, so 0 is displayed here, whereas EquipmentIconView hides it.
void EquipmentCardIconView::Init(const ServerEquipmentConfig_Equipment& equipment, std::int64_t level) {
    SetSprite(_rarityImage, _spriteSettings->GetEquipmentCardRarityIconSprite(RarityOf(equipment)));
    const auto icon = _equipmentSettings->GetEquipmentIcon(equipment.equipmentId());
    SetSprite(_equipmentIconImage, icon.value_or(""));
    // A missing icon is only logged; the frame and the level are still filled in.
    if (!icon) Engine::Log::Warning(" >>>>> equipment has no set icon. equipment id : {}", equipment.equipmentId());
    _levelText->Text().SetTextByKeyWith("lv_num", level);
}

// The amount is cleared here but not written by Init, so a caller that shows one sets it
// separately. It needs a check because its link is optional, unlike the level's.
void EquipmentCardIconView::Reset() {
    SetSprite(_rarityImage, "");
    SetSprite(_equipmentIconImage, "");
    _levelText->SetText("");
    if (_amountText) _amountText->SetText("");
}

}  // namespace Vorn
