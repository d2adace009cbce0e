/*
 * Holds the small widgets and helpers that turn equipment values into labels, icons and colours. A
 * parameter slot keeps its name, value and difference type and rewrites its whole label whenever
 * one of them is set. The main stat view asks a controller for a stat and hides itself when the
 * value is close to zero or below; the restriction controller formats requirements for display,
 * and the restriction widgets colour them as met, unmet or unknown. The rarity and description
 * helpers are plain lookups with a fallback for what they don't find. The stats view rebuilds its
 * slots from a template on each `Init`.
 */
#include "equipment/view/equipment_stat_widgets.h"

#include "app/settings.h"
#include "app/sprite_storage.h"
#include "app/string_utils.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/view/equipment_view_manager.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/unit_stat_type_value.h"
#include "records/variable_damage.h"

namespace Vorn {
namespace {

// Splits a 0xRRGGBB number into channels from 0 to 1 with full alpha. 0xfd9100 gives 253/255,
// 145/255 and 0, about 0.99, 0.57 and 0.
constexpr glm::vec4 Rgb(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

}  // namespace

// Each string is the name its component is registered under and has to match the name used to ask
// for it.
void RegisterEquipmentStatWidgetComponents(Engine::ComponentRegistry& registry) {
    registry.Add<ParameterSlot>("ParameterSlot");
    registry.Add<EquipmentMainStatView>("EquipmentMainStatView");
    registry.Add<OneClassRestriction>("OneClassRestriction");
    registry.Add<EquipmentRestrictionsView>("EquipmentRestrictionsView");
    registry.Add<EquipmentStatsView>("EquipmentStatsView");
}

// --- parameter slot ------------------------------------------------------------------------------------------------

void ParameterSlot::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_icon", _icon);
    fields.Link("_parameter", _parameter);
    fields.Link("_upSprite", _upSprite);
    fields.Link("_downSprite", _downSprite);
    fields.Link("_icons", _icons);
}

// The icon name is looked up in `_icons`. An empty name, or one the storage doesn't have, leaves
// the sprite that was there before, while the texts change all the same.
void ParameterSlot::Init(const std::string& iconName, std::string name, std::string value, bool fromUnit) {
    if (!iconName.empty()) {
        if (auto sprite = _icons->GetSprite(iconName)) _icon->SetSprite(std::move(*sprite));
    }
    SetTexts(std::move(name), std::move(value), fromUnit);
}

// This overload skips the `_icons` lookup and gives the name straight to the image. It also counts
// the value as coming from a unit.
void ParameterSlot::Init(const std::string& sprite, std::string name, std::string value) {
    _icon->SetSprite(sprite);
    SetTexts(std::move(name), std::move(value), true);
}

// The parts are kept because `ShowDifference` needs them to build the label again. `_type` is not
// touched, so a difference chosen earlier also colours the new value.
void ParameterSlot::SetTexts(std::string name, std::string value, bool fromUnit) {
    _name = std::move(name);
    _value = std::move(value);
    _fromUnit = fromUnit;
    WriteText();
}

// Can be called before or after the texts are set, since either call rewrites the label from the
// stored fields.
void ParameterSlot::ShowDifference(DifferenceType type) {
    _type = type;
    WriteText();
}

// Builds the name, a colon and the value, with the value alone wrapped in a rich text colour tag.
// A name of Health and a value of 12 read as "Health: 12" with the 12 coloured.
void ParameterSlot::WriteText() {
    std::string text = _name + ": ";
    const auto coloured = [&](std::string_view colour) {
        return "<color=" + std::string(colour) + ">" + _value + "</color>";
    };
    Engine::UiImage* arrow = nullptr;
    switch (_type) {
        case DifferenceType::None: text += coloured(_defaultParameterColor); break;
        case DifferenceType::Up:
            text += coloured(_upParameterColor);
            arrow = _upSprite.Get();
            break;
        case DifferenceType::Down:
            text += coloured(_downParameterColor);
            arrow = _downSprite.Get();
            break;
        // A type outside the three known ones is logged, and the label then ends after the colon.
        default: Engine::Log::Warning("unknonw difference type {}", static_cast<int>(_type)); break;
    }
    // The text has to be set before the arrow is placed, because `PlaceArrow` measures the label's
    // current text.
    _parameter->SetText(text);
    if (arrow) PlaceArrow(*arrow);
}

// The arrow ends where the text ends, 10 units past it.
void ParameterSlot::PlaceArrow(Engine::UiImage& arrow) {
    arrow.Object().SetActive(true);
    auto* label = _parameter->Object().GetComponent<Engine::RectTransform>();
    auto* rect = arrow.Object().GetComponent<Engine::RectTransform>();
    if (!label || !rect) return;
    // With the label at x 20, a text 80 wide and an arrow 16 wide, the result is 20 + 80 + 10 - 16
    // = 94. An arrow whose pivot is its left edge then ends at 110, which is 10 past the text.
    const float textWidth = _parameter->PreferredSize(0.0f).x;
    // The width as laid out: the size is worked out only at the next layout pass.
    const float x = label->AnchoredPosition().x + textWidth + 10.0f - rect->SizeDelta().x;
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

// --- descriptions and rarity texts ---------------------------------------------------------------------------------

const std::vector<EquipmentParameterDescription> EquipmentParameterSettings::parameterList = {
    {"physical_damage", "icon_physical_damage", "physical_damage_desc"},
    {"magic_damage", "icon_magic_damage", "magic_damage_desc"},
    {"health", "icon_health", "health_desc"},
    {"physical_armor", "icon_physical_armor", "physical_armor_desc"},
    {"magic_armor", "icon_health", "magic_armor_desc"},
    {"crit", "icon_crit", "crit_desc"},
    {"dodge", "iconDodge", "dodge_desc"},
    {"decrease_armor", "icon_decrease_armor", "decrease_armor_desc"},
    {"restore_health", "icon_restore_health", "restore_health_desc"},
    {"stun", "icon_stun", "stun_desc"},
    {"splash_damage", "icon_splash_damage", "splash_damage_desc"},
};

// The instance is made on the first call and lives until the program ends.
EquipmentParameterSettings& EquipmentParameterSettings::Instance() {
    static EquipmentParameterSettings instance;
    return instance;
}

// Compares whole keys, case included, in list order. The result points into the static list, so
// the caller must not free it; an unknown key gives null.
const EquipmentParameterDescription* EquipmentParameterSettings::GetEquipmentParameterDescription(
    std::string_view nameKey) {
    for (const auto& description : parameterList) {
        if (description.nameKey == nameKey) return &description;
    }
    return nullptr;
}

// The map is filled during start-up, so static initialisers in other source files can't count on
// its contents.
const std::map<Rarity, glm::vec4> EquipmentRarityHelper::TapeColors = {
    {Rarity::Legendary, Rgb(0xfd9100)}, {Rarity::Epic, Rgb(0xad9aff)},   {Rarity::Rare, Rgb(0x3395dc)},
    {Rarity::Uncommon, Rgb(0x9bdf45)},  {Rarity::Common, Rgb(0x99d4ee)},
};

// Uses `find` because the map is const and has no `operator[]`. A rarity without an entry gets
// opaque white.
glm::vec4 EquipmentRarityHelper::GetTapeColor(Rarity rarity) {
    const auto found = TapeColors.find(rarity);
    return found == TapeColors.end() ? glm::vec4(1.0f) : found->second;
}

// Rarities are also made by casting plain numbers, so a value may match no case. It then drops out
// of the switch and gives an empty string, which `GetLocalizedRarityName` tests for.
std::string EquipmentRarityHelper::GetRarityPrefix(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return "Common";
        case Rarity::Uncommon: return "Uncommon";
        case Rarity::Rare: return "Rare";
        case Rarity::Epic: return "Epic";
        case Rarity::Legendary: return "Legendary";
    }
    return {};
}

std::string EquipmentRarityHelper::GetRaritySuffix(EquipmentType equipmentType) {
    switch (equipmentType) {
        case EquipmentType::WeaponEquipment: return "Weapon";
        case EquipmentType::ArmorEquipment: return "Armor";
        case EquipmentType::SupplyEquipment1: return "Ring";
        case EquipmentType::SupplyEquipment2: return "Necklace";
        case EquipmentType::SupplyEquipment3: return "Artifact";
        default: return {};
    }
}

// Joins two fixed words: `Epic` with `SupplyEquipment1` gives "Epic Ring". If either half is empty
// the whole result is, so half a name is not shown.
std::string EquipmentRarityHelper::GetLocalizedRarityName(Rarity rarity, EquipmentType equipmentType) {
    const std::string prefix = GetRarityPrefix(rarity);
    const std::string suffix = GetRaritySuffix(equipmentType);
    if (prefix.empty() || suffix.empty()) return {};
    return prefix + " " + suffix;
}

// --- main stat -----------------------------------------------------------------------------------------------------

const std::shared_ptr<MainStatEmpty>& MainStatEmpty::Instance() {
    // Callers share this one object. The static pointer keeps a reference of its own, so the
    // object outlives the copies they drop.
    static const auto instance = std::make_shared<MainStatEmpty>();
    return instance;
}

// Adds up the absolute values of the health parameters and passes over null entries, other stats
// and parameters without a value. Two health entries of 30 and 12 add 42.
MainStatHealth::MainStatHealth(const std::vector<std::shared_ptr<EquipmentStatParameter>>& parameters) {
    for (const auto& parameter : parameters) {
        if (parameter && static_cast<UnitStat>(parameter->statType()) == UnitStat::Health && parameter->statValue())
            _value += static_cast<double>(parameter->statValue()->absoluteValue());
    }
}

// With no stat set, this names the type `None` and `GetFormattedValue` formats 0, so both can be
// called without a check.
std::string EquipmentMainStatController::GetLocalizedName() const {
    return ToString(_actualMainStat ? _actualMainStat->Type() : EquipmentMainStatType::None);
}

std::string EquipmentMainStatController::GetFormattedValue() const {
    const double value = _actualMainStat ? _actualMainStat->GetValue() : 0.0;
    // The cast drops the fraction and does not round: 42.9 is shown as 42. The value has to fit in
    // 32 bits.
    return StringUtils::FormatInt(static_cast<std::int32_t>(value));
}

void EquipmentMainStatView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("Root", Root);
    fields.Link("NameText", NameText);
    fields.Link("ValueText", ValueText);
    fields.Link("ResourceImage", ResourceImage);
}

// The controller must not be null, as it is used at once.
void EquipmentMainStatView::Init(std::shared_ptr<IEquipmentMainStatController> controller) {
    _controller = std::move(controller);
    const auto stat = _controller->GetMainStat();
    // A stat that is missing, zero, negative or below 0.0001 hides the root. The labels then keep
    // their old texts, unseen until a later `Init` writes them again.
    if (!stat || stat->GetValue() < 0.0001) {
        Root->SetActive(false);
        return;
    }
    Root->SetActive(true);
    NameText->SetText(_controller->GetLocalizedName());
    ValueText->SetText(_controller->GetFormattedValue());
    ResourceImage->SetActive(stat->Type() == EquipmentMainStatType::Production);
}

// Finds a world position 30 units right of the value label's width and half its height down,
// assuming the label's position is its top left corner. Offsets are scaled to world size: a 100 by
// 40 label at (200, 300) with scale 1 gives (330, 280). Depth is set to 0. The label needs a
// `RectTransform`.
glm::vec3 EquipmentMainStatView::GetMainStatTooltipPosition() const {
    const auto* rect = ValueText->Object().GetComponent<Engine::RectTransform>();
    const Engine::Transform& transform = rect->Object().Transform();
    const glm::vec3 scale = transform.LossyScale();
    const glm::vec2 size = rect->Size();
    glm::vec3 position = transform.Position() + glm::vec3((size.x + 30.0f) * scale.x, size.y * scale.y * -0.5f, 0.0f);
    position.z = 0.0f;
    return position;
}

// --- restrictions --------------------------------------------------------------------------------------------------

bool EquipmentRestrictionsDefaultController::IsRootVisible() const {
    // One requirement other than zero is enough to show the block. An empty list, or one of nulls
    // and zeros, keeps it hidden.
    for (const auto& restriction : _unitStatRestrictions) {
        if (restriction && restriction->requiredValue() != 0) return true;
    }
    return false;
}

UnitStat EquipmentRestrictionsDefaultController::GetStat() const {
    // The first entry must exist: `at` throws on an empty list, and the pointer in it is not
    // checked. `GetFormattedStatValue` asks for the same.
    return static_cast<UnitStat>(_unitStatRestrictions.at(0)->unitStat());
}

// One entry gives its number alone. With two or more, the second marks where the next step begins,
// so the range stops one short of it: 10 and 20 give "10-19". Entries after the second are not
// read.
std::string EquipmentRestrictionsDefaultController::GetFormattedStatValue() const {
    const auto& first = *_unitStatRestrictions.at(0);
    if (_unitStatRestrictions.size() == 1) return StringUtils::FormatInt(first.requiredValue());
    return StringUtils::FormatInt(first.requiredValue()) + "-" +
           StringUtils::FormatInt(_unitStatRestrictions[1]->requiredValue() - 1);
}

// Dividing by `255.0f` keeps the fraction; in whole numbers 70 / 255 would be 0.
const glm::vec4 OneClassRestriction::upParameterColor{70 / 255.0f, 254 / 255.0f, 46 / 255.0f, 1.0f};
const glm::vec4 OneClassRestriction::downParameterColor{254 / 255.0f, 70 / 255.0f, 46 / 255.0f, 1.0f};

void OneClassRestriction::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_statIcon", _statIcon);
    fields.Link("_statValueLabel", _statValueLabel);
}

// The value starts in the colour of a met requirement, so `SetPassed` or
// `SetUnknownParameterColor` has to come after `Init` to have an effect.
void OneClassRestriction::Init(UnitStat stat, const std::string& valueText) {
    _statIcon->SetSprite(_unitStatSettings->GetIcon(stat));
    _statValueLabel->SetText(valueText);
    _statValueLabel->SetColour(upParameterColor);
}

void OneClassRestriction::SetPassed(bool passed) {
    _statValueLabel->SetColour(passed ? upParameterColor : downParameterColor);
}

void OneClassRestriction::SetUnknownParameterColor() { _statValueLabel->SetColour(glm::vec4(1.0f)); }

void EquipmentRestrictionsView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_root", _root);
    fields.Link("_container", _container);
    fields.Link("_restrictionTemplate", _restrictionTemplate);
    fields.Link("_restrictionsLabel", _restrictionsLabel);
}

// Fills the template itself and makes no copy, so a second call replaces the requirement shown by
// the first.
void EquipmentRestrictionsView::Init(const UnitStatTypeValue& statValue) {
    _restrictionTemplate->Init(static_cast<UnitStat>(statValue.statType()), std::to_string(statValue.value()));
}

// --- stat sums and slots -------------------------------------------------------------------------------------------

void EquipmentStatsHelper::ConvertToDictionary(const std::vector<std::shared_ptr<VariableDamage>>& damages,
                                               std::map<DamageType, std::shared_ptr<IntRange>>& result) {
    // Adds to whatever `result` already holds, so calls can be chained to total several items;
    // start with an empty map for a fresh sum. Two damages of one type, 3 to 5 and 2 to 4, become
    // 5 to 9. A damage without a range counts as 0 to 0 and still gets an entry for its type.
    for (const auto& damage : damages) {
        if (!damage) continue;
        const std::int64_t min = damage->valueRange() ? damage->valueRange()->min() : 0;
        const std::int64_t max = damage->valueRange() ? damage->valueRange()->max() : 0;
        // The sum goes into a new object, so a range that was already in the map, and may be
        // shared with others, is not altered.
        auto range = std::make_shared<IntRange>();
        // `operator[]` puts in a null pointer for a type not seen before, which is why `held` is
        // tested below. It is a reference, so assigning to it updates the map.
        auto& held = result[static_cast<DamageType>(damage->type())];
        range->set_min(held ? held->min() + min : min);
        range->set_max(held ? held->max() + max : max);
        held = range;
    }
}

void EquipmentStatsView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_statParent", _statParent);
    fields.Link("_parameterSlotTemplate", _parameterSlotTemplate);
}

// Old slots go first, so when the builder returns no list the parent is left without them. The
// builder calls the lambda for each slot it wants, and the template must carry a `ParameterSlot`
// because the clone's component is dereferenced unchecked.
void EquipmentStatsView::Init(const EquipmentStatParameter* parameter) {
    _statParent->DestroyChildren();
    const auto slots = _equipmentViewManager->BuildParameterSlotList(parameter, [this]() -> ParameterSlot& {
        return *_templates->Clone(_parameterSlotTemplate->Object(), *_statParent).GetComponent<ParameterSlot>();
    });
    if (!slots) return;
    for (ParameterSlot* slot : *slots) slot->Object().SetParent(_statParent.Get(), false);
}

}  // namespace Vorn
