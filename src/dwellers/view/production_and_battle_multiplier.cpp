/*
 * Fills two icon-and-value lines for the base stat held in _unitStat. Inti hides both lines, then
 * asks the stat data about five resources and five battle stats, and shows a line when an effect
 * names this base stat as its source. The stat has to be set, by SetStat or the bound field,
 * before Inti runs, because SetStat alone redraws nothing.
 */
#include "dwellers/view/production_and_battle_multiplier.h"

#include "app/localized_label.h"
#include "app/settings.h"
#include "engine/core/numbers.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "records/data_helper.h"
#include "records/enums.h"
#include "records/unit_stat_type_value.h"

namespace Vorn {

void ProductionAndBattleMultiplier::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    // The field accepts the five base stats only; the battle stats of the same enum are not
    // offered.
    fields.Choice("_unitStat", _unitStat,
                  NamedMembers({UnitStat::Strength, UnitStat::Agility, UnitStat::Intelligence, UnitStat::Spirit,
                                UnitStat::Vitality}));
    fields.Link("_resouceIcon", _resouceIcon);
    fields.Link("_battleIcon", _battleIcon);
    fields.Link("_battleMultiplier", _battleMultiplier);
    fields.Link("_resourceMultiplier", _resourceMultiplier);
}

namespace {

// The readable form of what a point adds to each battle stat, in the player's language.
std::string_view GainKey(UnitStat battleStat) {
    switch (battleStat) {
        case UnitStat::PhysicalDamage: return "stat_gain_physical_damage";
        case UnitStat::PhysicalArmor: return "stat_gain_physical_armor";
        case UnitStat::MagicDamage: return "stat_gain_magic_damage";
        case UnitStat::MagicArmor: return "stat_gain_magic_armor";
        case UnitStat::Health: return "stat_gain_health";
        // An empty key makes ShowGain fall back to the short form.
        default: return {};
    }
}

// A label that carries a localized text follows the language; a bare one shows the short form.
void ShowGain(Engine::Label& label, std::string_view key, std::int64_t value, const std::string& shortForm) {
    auto* localized = label.Object().GetComponent<LocalizedLabel>();
    if (localized && !key.empty()) {
        localized->Text().SetTextByKeyWith(std::string(key), value);
        return;
    }
    label.SetPlainText(shortForm);
}

}  // namespace

void ProductionAndBattleMultiplier::Inti() {
    // A line that no effect fills shows nothing rather than a lone icon.
    ShowLine(*_resouceIcon, *_resourceMultiplier, false);
    ShowLine(*_battleIcon, *_battleMultiplier, false);
    // Each resource is tried in turn and most calls may return early. There is one resource line,
    // so if two resources had effects from the same base stat, the later one in this list would
    // stay on show.
    for (const auto resource :
         {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber, ResourceType::Iron}) {
        GetResourceValue(resource);
    }
    for (const auto stat : {UnitStat::PhysicalDamage, UnitStat::PhysicalArmor, UnitStat::MagicDamage,
                            UnitStat::MagicArmor, UnitStat::Health}) {
        GetBattleValue(stat);
    }
}

void ProductionAndBattleMultiplier::ShowLine(Engine::UiImage& icon, Engine::Label& value, bool shown) {
    icon.Object().SetActive(shown);
    value.Object().SetActive(shown);
}

void ProductionAndBattleMultiplier::GetResourceValue(ResourceType resource) {
    const auto effect = DataHelper::StatData().GetProductionBaseStatAndMultiplier(resource);
    // The effect names the base stat that feeds this resource. Its number is narrowed to 32 bits
    // before it becomes a UnitStat, and an effect of another base stat leaves the line as it was.
    if (!effect || static_cast<UnitStat>(Engine::WrapTo32(effect->statType())) != _unitStat) return;
    // An effect value of 5 reads "5/h" on a bare label; a localized label gets the same 5 as the
    // argument of its text.
    ShowGain(*_resourceMultiplier, "stat_gain_per_hour", effect->value(), std::to_string(effect->value()) + "/h");
    _resouceIcon->SetSprite(_spriteSettings->GetResourceIconSprite(resource));
    ShowLine(*_resouceIcon, *_resourceMultiplier, true);
}

// Works as GetResourceValue does, but for the battle line: the argument is the battle stat that
// gains, while _unitStat is the base stat that gives.
void ProductionAndBattleMultiplier::GetBattleValue(UnitStat stat) {
    const auto effect = DataHelper::StatData().GetBattleBaseStatAndModifier(stat);
    if (!effect || static_cast<UnitStat>(Engine::WrapTo32(effect->statType())) != _unitStat) return;
    // The localized key follows the battle stat, the short suffix the base stat. With _unitStat at
    // Strength and an effect value of 5, a bare label shows "5ATK".
    ShowGain(*_battleMultiplier, GainKey(stat), effect->value(),
             std::to_string(effect->value()) + GetBattleType(_unitStat));
    _battleIcon->SetSprite(_spriteSettings->GetUnitStatTypeIconSprite(stat));
    ShowLine(*_battleIcon, *_battleMultiplier, true);
}

std::string ProductionAndBattleMultiplier::GetBattleType(UnitStat baseStat) {
    switch (baseStat) {
        case UnitStat::Strength: return "ATK";
        case UnitStat::Agility: return "Crit";
        case UnitStat::Intelligence: return "SP";
        case UnitStat::Spirit: return "MA";
        case UnitStat::Vitality: return "HP";
        default: return {};
    }
}

}  // namespace Vorn
