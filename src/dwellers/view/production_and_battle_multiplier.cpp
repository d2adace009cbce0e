#include "dwellers/view/production_and_battle_multiplier.h"

#include "app/settings.h"
#include "engine/core/numbers.h"
#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "records/data_helper.h"
#include "records/unit_stat_type_value.h"

namespace Vorn {

void ProductionAndBattleMultiplier::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Choice("_unitStat", _unitStat,
                  {{"Strength", UnitStat::Strength},
                   {"Agility", UnitStat::Agility},
                   {"Intelligence", UnitStat::Intelligence},
                   {"Spirit", UnitStat::Spirit},
                   {"Vitality", UnitStat::Vitality}});
    fields.Link("_resouceIcon", _resouceIcon);
    fields.Link("_battleIcon", _battleIcon);
    fields.Link("_battleMultiplier", _battleMultiplier);
    fields.Link("_resourceMultiplier", _resourceMultiplier);
}

void ProductionAndBattleMultiplier::Inti() {
    for (const auto resource :
         {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber, ResourceType::Iron}) {
        GetResourceValue(resource);
    }
    for (const auto stat : {UnitStat::PhysicalDamage, UnitStat::PhysicalArmor, UnitStat::MagicDamage,
                            UnitStat::MagicArmor, UnitStat::Health}) {
        GetBattleValue(stat);
    }
}

void ProductionAndBattleMultiplier::GetResourceValue(ResourceType resource) {
    const auto effect = DataHelper::StatData().GetProductionBaseStatAndMultiplier(resource);
    if (!effect || static_cast<UnitStat>(Engine::WrapTo32(effect->statType())) != _unitStat) return;
    _resourceMultiplier->SetPlainText(std::to_string(effect->value()) + "/h");
    _resouceIcon->SetSprite(_spriteSettings->GetResourceIconSprite(resource));
}

void ProductionAndBattleMultiplier::GetBattleValue(UnitStat stat) {
    const auto effect = DataHelper::StatData().GetBattleBaseStatAndModifier(stat);
    if (!effect || static_cast<UnitStat>(Engine::WrapTo32(effect->statType())) != _unitStat) return;
    _battleMultiplier->SetPlainText(std::to_string(effect->value()) + GetBattleType(_unitStat));
    _battleIcon->SetSprite(_spriteSettings->GetUnitStatTypeIconSprite(stat));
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
