#pragma once
/// Lookups over three tables of the game rules: equipment definitions by id, ability definitions by kind, and what
/// each base stat of a dweller gives in production and in battle. Each thread has tables of its own: the client's
/// configuration fills the main thread's on every reply, the sandbox fills its thread's from the rules it serves.
/// Until then they are empty, and every lookup answers null, 0 or the default. The tables are shared with the
/// configuration's records and searched in the order they arrived (the first of equal keys wins).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "records/damage_type_description.h"
#include "records/enums.h"
#include "records/equipment_ability_parameter.h"
#include "records/server_ability_config.h"
#include "records/server_equipment_config.h"

namespace Vorn {

class EquipmentEntry;
class ItemEntry;
class ServerUnitConfig;
class UnitBaseStatEffect;
class UnitStatTypeValue;
class UnitStatValue;

class DataHelperEquipment {
public:
    using List = std::vector<std::shared_ptr<ServerEquipmentConfig::Equipment>>;

    void SetData(List equipments) { _equipmentsList = std::move(equipments); }
    /// The first definition with this id, or null.
    std::shared_ptr<ServerEquipmentConfig::Equipment> GetEquipment(std::int64_t equipmentId) const;

private:
    List _equipmentsList;
};

class DataHelperAbility {
public:
    using List = std::vector<std::shared_ptr<ServerAbilityConfig::Ability>>;
    using Parameters = std::vector<std::shared_ptr<EquipmentAbilityParameter>>;

    void SetData(List abilities) { _abilitiesList = std::move(abilities); }
    /// The first definition of this kind, or null.
    std::shared_ptr<ServerAbilityConfig::Ability> GetAbilityByType(std::int64_t type) const;
    std::shared_ptr<ServerAbilityConfig::Ability> GetAbilityByEntry(const EquipmentAbilityParameter& parameter) const {
        return GetAbilityByType(parameter.type());
    }

    /// `get` of the first parameter whose definition's kind satisfies `isWanted`, or T's default. A parameter whose
    /// kind has no definition is passed over.
    template <typename T, typename Predicate, typename Getter>
    T FindAbility(const Parameters& parameters, Predicate isWanted, Getter get) const {
        for (const auto& parameter : parameters) {
            if (!parameter) continue;
            auto ability = GetAbilityByEntry(*parameter);
            if (ability && isWanted(static_cast<AbilityType>(ability->type()))) return get(*parameter);
        }
        return T{};
    }

private:
    List _abilitiesList;
};

class DataHelperStat {
public:
    using StatValues = std::vector<std::shared_ptr<UnitStatValue>>;

    /// Takes the base-stat effects and battle-stat bases of the dweller rules; null empties both.
    void SetData(const std::shared_ptr<ServerUnitConfig>& unitConfig);

    /// The base stat that drives `battleStat` (`statType`) and what each of its points adds (`value`), or null.
    std::shared_ptr<UnitStatTypeValue> GetBattleBaseStatAndModifier(UnitStat battleStat) const;
    /// The base stat that drives the production of `resource` (`statType`) and the units per hour that each of its
    /// points yields (`value`), or null.
    std::shared_ptr<UnitStatTypeValue> GetProductionBaseStatAndMultiplier(ResourceType resource) const;
    /// The value that adult dwellers start from in `battleStat`; 0 when the rules give none.
    std::int64_t GetBattleStatBase(UnitStat battleStat) const;
    /// Health including what the dweller's Vitality adds to it. A stat missing from `values`, or a Health effect
    /// missing from the rules, counts 0.
    std::shared_ptr<UnitStatValue> GetCorrectedHealth(const StatValues& values) const;

private:
    std::vector<std::shared_ptr<UnitBaseStatEffect>> _baseStatEffectList;
    std::vector<std::shared_ptr<UnitStatTypeValue>> _battleStatBase;
};

class DataHelper {
public:
    static DataHelperEquipment& EquipmentData();
    static DataHelperAbility& AbilityData();
    static DataHelperStat& StatData();

    /// Replaces all three tables at once.
    static void LoadSettings(DataHelperEquipment::List equipments, DataHelperAbility::List abilities,
                             const std::shared_ptr<ServerUnitConfig>& unitConfig);

    /// An equipment item wrapped as an inventory item of its kind.
    static std::shared_ptr<ItemEntry> CreateItemEntryFromEquipment(std::shared_ptr<EquipmentEntry> equipment);

    /// The description of a kind of damage; the default instance for a kind without one.
    static DamageTypeDescription GetDamageTypeDescription(DamageType type);

    struct Settings {
        /// A new list on every call: Physical and Magical.
        static std::vector<DamageTypeDescription> DamageTypeList();
    };
};

}  // namespace Vorn
