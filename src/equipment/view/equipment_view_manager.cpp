/*
 * Turns item records into the rows and parameter slots that panels show. The usual path runs
 * through the manager: it makes a row from a template under the caller's parent, finds the row's
 * component, looks up the icon and the text key in the settings, and passes them to the row's
 * `Init`, which writes them to its labels and images. Those are linked in `Bind`, so a row must be
 * bound before it is filled. Other methods fill a row the caller already has, or a slot that the
 * caller's factory makes. One table of main stats decides both which stat rows move to the front
 * and which parameters are picked out as main. The manager holds only its services and keeps no
 * list of the rows it made, so clearing a parent before refilling it is up to the caller.
 */
#include "equipment/view/equipment_view_manager.h"

#include <algorithm>
#include <stdexcept>

#include "app/localization.h"
#include "app/localized_label.h"
#include "app/settings.h"
#include "engine/core/numbers.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "equipment/view/equipment_stat_widgets.h"
#include "records/equipment_ability_parameter.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/game_resource.h"
#include "records/healing_ability.h"
#include "records/int_range.h"
#include "records/poison_ability.h"
#include "records/restore_health_ability.h"
#include "records/revive_ability.h"
#include "records/splash_damage_ability.h"
#include "records/stun_ability.h"
#include "records/unit_stat_type_value.h"

namespace Vorn {
namespace {

// Either layout may be missing from a template, so each link is tested by itself and a missing one
// is passed over.
void ShowOnly(const Engine::Ref<Engine::GameObject>& shown, const Engine::Ref<Engine::GameObject>& hidden) {
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
}

// The colour belongs to the `Engine::Label` on the same object, not to the `LocalizedLabel`, hence
// the lookup. A missing link or label leaves the row unpainted without an error.
void Paint(const Engine::Ref<LocalizedLabel>& label, const glm::vec4& colour) {
    if (!label) return;
    if (auto* text = label->Object().GetComponent<Engine::Label>()) text->SetColour(colour);
}

// Figures of an ability are written as a player reads them: whole numbers in full, reals without trailing zeros.
std::string Real(double value) { return Engine::FormatFloat(static_cast<float>(value)); }

// The figures that each kind of ability fills into its description, in the description's order.
std::vector<std::string> AbilityArguments(const EquipmentAbilityParameter& parameter) {
    // The record keeps its kind as a plain number and each kind's figures in a separate part. When
    // the part that matches the kind is absent, the case breaks out to the empty list at the end
    // instead of reading through null.
    switch (static_cast<AbilityType>(parameter.type())) {
        case AbilityType::RestoreHealth:
            if (const auto& a = parameter.restoreHealth()) return {std::to_string(a->health())};
            break;
        case AbilityType::Healing:
            if (const auto& a = parameter.healing()) return {std::to_string(a->health())};
            break;
        case AbilityType::Revive:
            if (const auto& a = parameter.revive()) return {std::to_string(a->health())};
            break;
        case AbilityType::SplashDamage:
            // The order matters, because the description takes its figures by position: range
            // first, then percentage. Poison likewise gives damage before duration.
            if (const auto& a = parameter.splashDamage()) return {Real(a->range()), Real(a->percentage())};
            break;
        case AbilityType::Poison:
            if (const auto& a = parameter.poison()) return {std::to_string(a->damage()), Real(a->duration())};
            break;
        case AbilityType::Stun:
            if (const auto& a = parameter.stun()) return {Real(a->duration())};
            break;
        default: break;
    }
    return {};
}

// Must name the same kinds as the switch in `AbilityArguments`. A kind added only there would
// still read as empty text, since `AbilityText` asks here first; a kind added only here would get
// its description with no figures to fill in.
bool HasFigures(AbilityType type) {
    switch (type) {
        case AbilityType::RestoreHealth:
        case AbilityType::Healing:
        case AbilityType::Revive:
        case AbilityType::SplashDamage:
        case AbilityType::Poison:
        case AbilityType::Stun: return true;
        default: return false;
    }
}

}  // namespace

void RegisterItemRowComponents(Engine::ComponentRegistry& registry) {
    registry.Add<StatParameterSlotView>("StatParameterSlotView");
    registry.Add<ProductionParameterSlotView>("ProductionParameterSlotView");
    registry.Add<AbilityParameterSlotView>("AbilityParameterSlotView");
    registry.Add<EquipmentRestrictItemView>("EquipmentRestrictItemView");
    registry.Add<StatParameterDescSlotView>("StatParameterDescSlotView");
}

// --- rows ----------------------------------------------------------------------------------------------------------

void StatParameterSlotView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_statIcon", _statIcon);
    fields.Link("_statNameText", _statNameText);
    fields.Link("_statValueText", _statValueText);
    // Until this is read from the template the highlight is white, the member's initial value.
    fields.Colour("_extraParameterColor", _extraParameterColor);
}

void StatParameterSlotView::Init(std::string nameKey, std::string valueText, const std::string& icon, bool extra) {
    _statNameText->SetTextByKey(std::move(nameKey));
    SetValueText(std::move(valueText));
    // Only an extra sets a colour. Without one the labels keep the colour they have, which on a
    // newly made row is the template's.
    if (extra) {
        Paint(_statNameText, _extraParameterColor);
        Paint(_statValueText, _extraParameterColor);
    }
    if (!icon.empty()) _statIcon->SetSprite(icon);
}

void StatParameterSlotView::SetValueText(std::string text) { _statValueText->SetText(std::move(text)); }

void ProductionParameterSlotView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_resourceIcon", _resourceIcon);
    fields.Link("_amountText", _amountText);
    fields.Link("_resourceIcon_H", _resourceIcon_H);
    fields.Link("_amountText_H", _amountText_H);
    fields.Link("_layoutRootV", _layoutRootV);
    fields.Link("_layoutRootH", _layoutRootH);
}

void ProductionParameterSlotView::InitV(const std::string& sprite, const std::optional<std::string>& amount) {
    // Each layout has its own icon and amount label, so only the pair belonging to the layout
    // being shown is filled; the hidden pair keeps its old content.
    ShowOnly(_layoutRootV, _layoutRootH);
    _resourceIcon->SetSprite(sprite);
    if (amount) _amountText->SetText(*amount);
}

void ProductionParameterSlotView::InitH(const std::string& sprite, const std::string& amount) {
    ShowOnly(_layoutRootH, _layoutRootV);
    _resourceIcon_H->SetSprite(sprite);
    _amountText_H->SetText(amount);
}

void AbilityParameterSlotView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_abilityDescriptionText", _abilityDescriptionText);
}

void AbilityParameterSlotView::Init(const std::string& description) { _abilityDescriptionText->SetText(description); }

void EquipmentRestrictItemView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_unitStatIcon", _unitStatIcon);
    fields.Link("_unitStatValueText", _unitStatValueText);
}

void EquipmentRestrictItemView::Init(const std::string& icon, std::int32_t value) {
    _unitStatIcon->SetSprite(icon);
    _unitStatValueText->SetText(std::to_string(value));
}

void StatParameterDescSlotView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_statIconImage", _statIconImage);
    fields.Link("_statNameText", _statNameText);
    fields.Link("_statDescText", _statDescText);
}

void StatParameterDescSlotView::Init(UnitStat stat) {
    const UnitStatDef& def = _unitStatSettings->GetUnitStatDef(stat);
    _statIconImage->SetSprite(def.icon);
    // A text that is missing in the chosen language shows as blank here, whereas
    // `GetLocalizedParameterText` falls back to the key.
    _statNameText->SetText(_location->Get(def.nameKey).value_or(std::string()));
    _statDescText->SetText(_location->Get(def.descriptionKey).value_or(std::string()));
}

// --- the manager ---------------------------------------------------------------------------------------------------

const std::map<EquipmentType, std::vector<UnitStat>> EquipmentViewManager::EquipmentTypeToMainUnitStatDict = {
    {EquipmentType::ArmorEquipment, {UnitStat::Health}},
    {EquipmentType::WeaponEquipment, {UnitStat::PhysicalDamage, UnitStat::MagicDamage}},
};

Engine::GameObject& EquipmentViewManager::InstantiateRow(std::string_view rowTemplate, Engine::GameObject& parent) {
    // The rows' injected members, such as the settings in `StatParameterDescSlotView`, need a
    // current container while the row is being made. The scope is declared outside the `if` so
    // that it lasts until `Instantiate` has returned. A manager made with no current container
    // opens no scope, and the row is made under whatever is current at the call.
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container);
    return _templates->Instantiate(rowTemplate, parent);
}

StatParameterSlotView& EquipmentViewManager::BuildStatParameterView(std::string_view rowTemplate,
                                                                    Engine::GameObject& parent,
                                                                    const EquipmentStatParameter& parameter) {
    Engine::GameObject& made = InstantiateRow(rowTemplate, parent);
    auto* row = made.GetComponent<StatParameterSlotView>();
    // The template's object must itself carry a `StatParameterSlotView`; another kind of row is an
    // error in the caller's choice of template, reported with the template's name.
    if (!row) throw std::runtime_error(std::string(rowTemplate) + " is no stat row");
    const UnitStatDef& def = _unitStatSettings->GetUnitStatDef(static_cast<UnitStat>(parameter.statType()));
    // A parameter with no value record is still given a row, and reads 0.
    const std::int64_t value = parameter.statValue() ? parameter.statValue()->absoluteValue() : 0;
    row->Init(def.nameKey, std::to_string(value), def.icon, parameter.extra() != 0);
    return *row;
}

std::vector<Engine::GameObject*> EquipmentViewManager::BuildStatParameterViews(std::string_view rowTemplate,
                                                                               Engine::GameObject& parent,
                                                                               EquipmentType equipmentType,
                                                                               const StatParameters& parameters) {
    std::vector<Engine::GameObject*> rows;
    for (const auto& parameter : parameters) {
        if (!parameter) {
            // Keeps the answer in step with the input, so that entry i is always the row of
            // parameter i.
            rows.push_back(nullptr);
            continue;
        }
        auto& row = BuildStatParameterView(rowTemplate, parent, *parameter);
        // Only the place on screen changes, not the order of the answer. For a weapon with
        // PhysicalDamage, Health and MagicDamage, the first row goes to the front, Health follows
        // it, and MagicDamage then moves ahead of both. The parent shows MagicDamage,
        // PhysicalDamage, Health, while the answer still lists PhysicalDamage, Health,
        // MagicDamage. Rows that were under the parent before the call also end up behind the main
        // stats.
        if (IsMainStatParameter(equipmentType, static_cast<UnitStat>(parameter->statType())))
            row.Object().SetAsFirstSibling();
        rows.push_back(&row.Object());
    }
    return rows;
}

void EquipmentViewManager::BuildProductionRow(std::string_view rowTemplate, Engine::GameObject& parent,
                                              const GameResource& production, const std::string& valueText) {
    Engine::GameObject& made = InstantiateRow(rowTemplate, parent);
    auto* row = made.GetComponent<ProductionParameterSlotView>();
    if (!row) throw std::runtime_error(std::string(rowTemplate) + " is no production row");
    // Rows made here always use the layout in a line; the upright one is reached only by calling
    // `BuildProductionParameterView` with `horizontal` false.
    BuildProductionParameterView(*row, static_cast<ResourceType>(production.type()), valueText, true);
}

void EquipmentViewManager::BuildProductionParameterView(ProductionParameterSlotView& row, ResourceType resourceType,
                                                        const std::string& valueText, bool horizontal) {
    const std::string& icon = _spriteSettings->GetResourceIconSprite(resourceType);
    if (horizontal) {
        row.InitH(icon, valueText);
    } else {
        row.InitV(icon, valueText);
    }
}

std::string EquipmentViewManager::AbilityText(const EquipmentAbilityParameter& parameter) const {
    const auto type = static_cast<AbilityType>(parameter.type());
    // Tested before the settings are asked, so no definition is looked up for a kind without
    // figures.
    if (!HasFigures(type)) return {};
    return _localization->Get(_abilitySettings->GetAbilityDef(type).descriptionKey, AbilityArguments(parameter));
}

void EquipmentViewManager::BuildAbilityParameterView(AbilityParameterSlotView& row,
                                                     const EquipmentAbilityParameter& parameter) {
    row.Init(AbilityText(parameter));
}

void EquipmentViewManager::BuildRestrictView(EquipmentRestrictItemView& row, const UnitStatTypeValue& restriction) {
    row.Init(_unitStatSettings->GetIcon(static_cast<UnitStat>(restriction.statType())),
             static_cast<std::int32_t>(restriction.value()));
}

ParameterSlot& EquipmentViewManager::BuildParameterSlot(const SlotFactory& factory, std::int64_t value,
                                                        std::string_view nameKey) {
    // The factory runs before the key is looked up, so the caller gets a new slot even for an
    // unknown key, with the factory's content untouched.
    ParameterSlot& slot = factory();
    if (const auto* description = EquipmentParameterSettings::GetEquipmentParameterDescription(nameKey))
        slot.Init(description->iconName, GetLocalizedParameterText(description->nameKey), std::to_string(value), false);
    return slot;
}

ParameterSlot& EquipmentViewManager::BuildProductionSlot(const SlotFactory& factory, const GameResource& resource) {
    ParameterSlot& slot = factory();
    // This overload takes the sprite itself, since resource icons come from the sprite settings.
    // The described parameters use the four-argument one, which takes a name to find in the slot's
    // own icon list.
    slot.Init(_spriteSettings->GetResourceIconSprite(static_cast<ResourceType>(resource.type())),
              GetLocalizedParameterText("production"), std::to_string(resource.amount()));
    return slot;
}

ParameterSlot& EquipmentViewManager::BuildPhysicalDamageSlot(const SlotFactory& factory, const IntRange& range,
                                                             std::string_view nameKey) {
    ParameterSlot& slot = factory();
    // Both ends are always written, so a range of 5 to 9 reads "5 - 9" and one of 7 to 7 reads "7
    // - 7".
    if (const auto* description = EquipmentParameterSettings::GetEquipmentParameterDescription(nameKey)) {
        slot.Init(description->iconName, GetLocalizedParameterText(description->nameKey),
                  std::to_string(range.min()) + " - " + std::to_string(range.max()), false);
    }
    return slot;
}

std::string EquipmentViewManager::GetLocalizedParameterText(std::string_view key) const {
    return _localization->Get(key).value_or(std::string(key));
}

std::optional<std::vector<ParameterSlot*>> EquipmentViewManager::BuildParameterSlotList(
    const EquipmentStatParameter* parameter, const SlotFactory&) {
    // No answer means there was no parameter, while an empty list means there was one without
    // slots; callers can tell the two apart.
    if (!parameter) return std::nullopt;
    return std::vector<ParameterSlot*>{};
}

// The loop ends only because `DestroyNow` takes the child off its parent at once; with a deferred
// destroy the count would never fall. Children go from last to first, and everything under the
// parent goes, whether or not this manager made it.
void EquipmentViewManager::ClearRows(Engine::GameObject& parent) {
    while (parent.ChildCount() > 0) parent.Child(parent.ChildCount() - 1).DestroyNow();
}

bool EquipmentViewManager::IsMainStatParameter(EquipmentType equipmentType, UnitStat stat) {
    const auto found = EquipmentTypeToMainUnitStatDict.find(equipmentType);
    if (found == EquipmentTypeToMainUnitStatDict.end()) return false;
    return std::find(found->second.begin(), found->second.end(), stat) != found->second.end();
}

std::optional<EquipmentViewManager::StatParameters> EquipmentViewManager::GetMainStatParamtetrs(
    EquipmentType equipmentType, const StatParameters* parameters) {
    // A kind missing from the table could match nothing below, so it is answered before the list
    // is walked.
    if (!parameters || !EquipmentTypeToMainUnitStatDict.contains(equipmentType)) return std::nullopt;
    StatParameters main;
    for (const auto& parameter : *parameters) {
        // Null entries are skipped, and the rest are shared with the input list, not cloned. Order
        // follows the list and not the table: a weapon listing Health, MagicDamage, PhysicalDamage
        // gives MagicDamage, then PhysicalDamage.
        if (parameter && IsMainStatParameter(equipmentType, static_cast<UnitStat>(parameter->statType())))
            main.push_back(parameter);
    }
    // An answer that holds a list therefore has at least one parameter in it, and callers may take
    // the first without a check.
    if (main.empty()) return std::nullopt;
    return main;
}

}  // namespace Vorn
