/*
 * Fills the detail panels for a finished item and for a card, both built on the shared rows of
 * EquipmentPanelRows. Init gathers the data and InitUI draws it, so InitUI has to follow each Init
 * for a change to be seen. Drawing clears the old rows, then adds either one production row or the
 * stat rows, and the abilities last. The card panel goes further: it sets the copies held against
 * those required, pulses a hint when there are enough, and adds the next level's gain to each
 * value.
 */
#include "equipment/view/equipment_detail_panels.h"

#include <algorithm>

#include "app/localization.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/view/equipment_view_manager.h"
#include "equipment/view/item_icon_views.h"
#include "records/data_helper.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/server_equipment_config.h"
#include "records/stored_item_data.h"

namespace Vorn {
namespace {

// Puts the text in place of the first {0}: "[{0}]" with "7" gives "[7]". The wrapper must contain
// {0}, since std::string::replace throws when given the position of a failed find.
std::string Wrap(std::string_view wrapper, const std::string& text) {
    std::string out(wrapper);
    out.replace(out.find("{0}"), 3, text);
    return out;
}

// A stat without a value counts as 0, so gains can be computed without a null check.
std::int32_t Absolute(const EquipmentStatParameter& parameter) {
    return static_cast<std::int32_t>(parameter.statValue() ? parameter.statValue()->absoluteValue() : 0);
}

}  // namespace

void RegisterEquipmentPanelComponents(Engine::ComponentRegistry& registry) {
    registry.Add<EquipmentBaseDataDialog>("EquipmentBaseDataDialog");
    registry.Add<EquipmentCardBaseDataDialog>("EquipmentCardBaseDataDialog");
}

// Any running pulse is ended first, so calling this again with `on` starts the swell over instead
// of stacking a second tween on the same hint.
void HintPulse::Set(Engine::GameObject& hint, bool on) {
    if (_pulse) {
        // Rewinding before the kill returns the hint to its resting scale; killed midway it would
        // stay enlarged.
        _pulse->Goto(0.0f);
        _pulse->Kill();
    }
    _pulse = nullptr;
    if (!on) return;
    auto& pulse = _tweener.Add(Engine::Tweens::ScaleLocal(hint, glm::vec3(1.15f, 1.15f, 1.0f), 0.5f));
    // Repeats without end, half a second up to 1.15 and half a second back.
    pulse.SetLoops(-1, Engine::LoopType::Yoyo);
    _pulse = pulse;
}

// --- rows ----------------------------------------------------------------------------------------------------------

void EquipmentPanelRows::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_equipmentNameText", _equipmentNameText);
    fields.Link("_rarityNameText", _rarityNameText);
    fields.Link("container_property", container_property);
    fields.Link("container_ability", container_ability);
    fields.Value("productionRow", _productionRowTemplate);
    fields.Value("statRow", _statRowTemplate);
    fields.Value("abilityRow", _abilityRowTemplate);
}

// Decides which kind of rows a panel shows: a production that is absent or of type None does not
// count, and the stats are listed instead.
bool EquipmentPanelRows::Counts(const std::shared_ptr<GameResource>& production) {
    return production && static_cast<ResourceType>(production->type()) != ResourceType::None;
}

void EquipmentPanelRows::ShowNameAndRarity(const ServerEquipmentConfig_Equipment& equipment) {
    // Without a translation the key itself is shown, so the name is not left blank.
    _equipmentNameText->SetText(_localization->Get(equipment.nameKey()).value_or(equipment.nameKey()));
    const RarityDef& rarity = _raritySettings->GetRarityDef(static_cast<Rarity>(equipment.rarity()));
    _rarityNameText->SetTextByKey(rarity.nameKey);
    _rarityNameText->Text().SetColor(rarity.color);
}

// Rows are built anew at each drawing, so this has to run before any are added or the old ones
// would remain beside them.
void EquipmentPanelRows::ClearRows() {
    EquipmentViewManager::ClearRows(*container_property);
    EquipmentViewManager::ClearRows(*container_ability);
}

// The caller supplies the finished text, which lets the card panel append a gain to the amount.
void EquipmentPanelRows::AddProductionRow(const GameResource& production, const std::string& amountText) {
    _equipmentViewManager->BuildProductionRow(_productionRowTemplate, *container_property, production, amountText);
}

// Returns the row objects so that ShowValues can rewrite their texts; it matches them to the stats
// by index.
std::vector<Engine::GameObject*> EquipmentPanelRows::AddStatRows(const ServerEquipmentConfig_Equipment& equipment,
                                                                 const Stats& stats) {
    return _equipmentViewManager->BuildStatParameterViews(_statRowTemplate, *container_property,
                                                          static_cast<EquipmentType>(equipment.equipmentType()), stats);
}

void EquipmentPanelRows::AddAbilityRows(const Abilities& abilities) {
    for (const auto& ability : abilities) {
        if (!ability) continue;
        Engine::GameObject& made = _equipmentViewManager->InstantiateRow(_abilityRowTemplate, *container_ability);
        // The result of GetComponent is dereferenced unchecked, so the ability row template must
        // carry an AbilityParameterSlotView.
        _equipmentViewManager->BuildAbilityParameterView(*made.GetComponent<AbilityParameterSlotView>(), *ability);
    }
}

// --- the item ------------------------------------------------------------------------------------------------------

void EquipmentBaseDataDialog::Bind(Engine::Fields& fields) {
    EquipmentPanelRows::Bind(fields);
    fields.Link("_levelText", _levelText);
    fields.Link("_equipmentIconView", _equipmentIconView);
}

// Takes the values the configuration gives for the card's own level. Without an entry for that
// level the lists are empty and no production counts, so the panel still shows name and level but
// no rows.
void EquipmentBaseDataDialog::Init(const EquipmentCardData& cardData) {
    _equipment = DataHelper::EquipmentData().GetEquipment(cardData.equipmentId());
    const auto entry = _configManager->GetEquipmentCardConfig(cardData.equipmentId(), cardData.level());
    propertyValueList = entry ? entry->statParameters() : Stats{};
    abilityParametersList = entry ? entry->abilityParameters() : Abilities{};
    productionParameter = entry ? entry->productionParameter() : nullptr;
    _hasProductionParameter = Counts(productionParameter);
    level = static_cast<std::int32_t>(cardData.level());
}

// Reads the values stored with the item itself, not those configured for its level. An item
// without equipment leaves _equipment null, which sends InitUI down its unknown-item path, at
// level 0.
void EquipmentBaseDataDialog::Init(const StoredItemData& storedItem) {
    // The conditional yields a temporary pointer, and binding it to a const reference keeps it
    // alive to the end of the method.
    const auto& entry = storedItem.item() ? storedItem.item()->equipmentItem() : nullptr;
    _equipment = entry ? DataHelper::EquipmentData().GetEquipment(entry->equipmentId()) : nullptr;
    propertyValueList = entry ? entry->statParameters() : Stats{};
    abilityParametersList = entry ? entry->abilityParameters() : Abilities{};
    productionParameter = entry ? entry->productionParameter() : nullptr;
    _hasProductionParameter = Counts(productionParameter);
    level = entry ? static_cast<std::int32_t>(entry->craftLevel()) : 0;
}

void EquipmentBaseDataDialog::InitUI() {
    if (!_equipment) {
        // An item whose equipment the rules no longer define still opens, so that it can be broken apart.
        Engine::Log::Warning("the item panel has no definition of its equipment");
        // Texts, icon and rows are all replaced on this path too, so nothing of an item shown
        // earlier stays on the panel.
        _equipmentNameText->SetTextByKey("unknown_item");
        _rarityNameText->SetText("");
        _levelText->Text().SetTextByKeyWith("Lv_Num_En", level);
        _equipmentIconView->ShowUnknown();
        ClearRows();
        return;
    }
    ShowNameAndRarity(*_equipment);
    _levelText->Text().SetTextByKeyWith("Lv_Num_En", level);
    _equipmentIconView->Init(*_equipment, level);
    ClearRows();
    // Production and stats exclude each other: equipment that produces something gets that single
    // row and its stats are not listed.
    if (_hasProductionParameter) {
        AddProductionRow(*productionParameter,
                         std::to_string(static_cast<std::int32_t>(productionParameter->amount())));
    } else {
        AddStatRows(*_equipment, propertyValueList);
    }
    AddAbilityRows(abilityParametersList);
}

// --- the card ------------------------------------------------------------------------------------------------------

void EquipmentCardBaseDataDialog::Bind(Engine::Fields& fields) {
    EquipmentPanelRows::Bind(fields);
    fields.Link("equipmentCardIconView", equipmentCardIconView);
    fields.Link("Text_equipCardLevel", Text_equipCardLevel);
    fields.Link("_progressBar", _progressBar);
    fields.Link("_progressText", _progressText);
    fields.Link("image_upgradeTips", image_upgradeTips);
}

void EquipmentCardBaseDataDialog::Init(std::shared_ptr<EquipmentCardData> cardData, bool checkInfo) {
    _cardData = std::move(cardData);
    _checkInfo = checkInfo;
    // A null card leaves the definition null as well; InitUI then logs an error and returns, with
    // the panel's contents unchanged.
    _equipment = _cardData ? DataHelper::EquipmentData().GetEquipment(_cardData->equipmentId()) : nullptr;
}

void EquipmentCardBaseDataDialog::InitUI() {
    if (!_cardData || !_equipment) {
        Engine::Log::Error("the card panel has no card to show");
        return;
    }
    ShowNameAndRarity(*_equipment);
    equipmentCardIconView->Init(*_equipment, _cardData->level());
    ShowProgress();
    ShowValues();
}

void EquipmentCardBaseDataDialog::ShowProgress() {
    Text_equipCardLevel->Text().SetTextByKeyWith("lv_num", _cardData->level());
    // Comes before the lookup below, which asks for the level after the present one. At the
    // highest level the bar is full, yet the hint is hidden, as there is nothing to upgrade to.
    if (_equipmentWorkshopManager->IsCardMaxLevel(*_cardData)) {
        _progressBar->SetFillAmount(1.0f);
        _progressText->SetTextByKey("max_level");
        image_upgradeTips->SetActive(false);
        _hintPulse.Set(*image_upgradeTips, false);
        return;
    }
    const std::int64_t required =
        _equipmentWorkshopManager->GetCardUpgradeDataLevelAmount(_cardData->equipmentId(), _cardData->level() + 1);
    const std::int64_t held = _cardData->amount();
    const std::string heldText = std::to_string(held);
    // Just the held number is coloured when short: 3 of 10 colours the 3 and leaves "/10" plain,
    // while 12 of 10 is plain throughout.
    _progressText->SetText((held < required ? Wrap(ShortColour, heldText) : heldText) + "/" + std::to_string(required));
    // 3 of 10 fills 0.3 and 12 of 10 is clamped to 1. A requirement of 0 counts as full, which
    // also avoids dividing by zero.
    const float fill =
        required > 0 ? std::clamp(static_cast<float>(held) / static_cast<float>(required), 0.0f, 1.0f) : 1.0f;
    _progressBar->SetFillAmount(fill);
    const bool full = fill >= 1.0f;
    image_upgradeTips->SetActive(full);
    // Set on both outcomes, so a pulse left from an earlier drawing ends once the copies no longer
    // suffice.
    _hintPulse.Set(*image_upgradeTips, full);
}

// Each value with what the next level adds; at the highest level there is no next and values stand alone. A next
// level that lists fewer stats than this one adds nothing to the stats it leaves out.
void EquipmentCardBaseDataDialog::ShowValues() {
    ClearRows();
    const auto current = _configManager->GetEquipmentCardConfig(_cardData->equipmentId(), _cardData->level());
    // The rows are already cleared at this point, so a level without configuration shows none.
    if (!current) return;
    const auto next = _equipmentWorkshopManager->IsCardMaxLevel(*_cardData)
                          ? nullptr
                          : _configManager->GetEquipmentCardConfig(_cardData->equipmentId(), _cardData->level() + 1);
    // Gives the coloured addition: an amount of 100 that becomes 120 reads "100 +20", with the "
    // +20" in the gain colour.
    const auto gain = [](std::int64_t by) { return Wrap(GainColour, " +" + std::to_string(by)); };
    if (Counts(current->productionParameter())) {
        const auto amount = static_cast<std::int32_t>(current->productionParameter()->amount());
        std::string text = std::to_string(amount);
        if (next && next->productionParameter())
            text += gain(static_cast<std::int32_t>(next->productionParameter()->amount()) - amount);
        AddProductionRow(*current->productionParameter(), text);
    } else {
        const Stats& stats = current->statParameters();
        const auto rows = AddStatRows(*_equipment, stats);
        // Without a next level the loop does not run and the rows keep the text they were built
        // with. It needs an entry in rows for every stat, since both are read at the same index.
        for (std::size_t i = 0; next && i < stats.size(); ++i) {
            // Stats pair up by position, not by kind, so both levels must list them in the same
            // order. The test of rows[i] also stands guard for stats[i], which is dereferenced
            // below unchecked.
            if (!rows[i] || i >= next->statParameters().size() || !next->statParameters()[i]) continue;
            const std::int32_t value = Absolute(*stats[i]);
            rows[i]->GetComponent<StatParameterSlotView>()->SetValueText(
                std::to_string(value) + gain(Absolute(*next->statParameters()[i]) - value));
        }
    }
    // Abilities are shown as they are at the present level, with no gain beside them.
    AddAbilityRows(current->abilityParameters());
}

void EquipmentCardBaseDataDialog::OnUpdate() { _hintPulse.Update(Time().delta, Time().unscaledDelta); }

// Puts the hint back to its resting size when the panel is hidden; the next ShowProgress starts
// the pulse again if the copies suffice.
void EquipmentCardBaseDataDialog::OnDisable() { _hintPulse.Set(*image_upgradeTips, false); }

}  // namespace Vorn
