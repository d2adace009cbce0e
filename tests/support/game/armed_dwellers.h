#pragma once
// Dwellers armed for a battle as a player's would be: a copy of a dweller of the account under a new id, holding one
// of the sandbox's weapons with the ability the server copies into a worn item. The battle scene's tests and its
// benchmark fight with them.

#include <cstdint>
#include <memory>
#include <vector>

#include "records/enums.h"
#include "records/equipment_ability_parameter.h"
#include "records/equipment_entry.h"
#include "records/healing_ability.h"
#include "records/poison_ability.h"
#include "records/splash_damage_ability.h"
#include "records/stun_ability.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"

namespace Vorn::Testing {

/// The sandbox's weapons (content/sandbox/equipment/equipments.json).
namespace Weapons {
inline constexpr std::int64_t Sword = 1001, Bow = 1002, Sling = 1003, Staff = 1004, HealingStaff = 1006,
                              SplashAxe = 1008, PoisonBow = 1009, StunMace = 1010;
}

/// The ability the weapon carries; null for one without.
inline std::shared_ptr<EquipmentAbilityParameter> WeaponAbility(std::int64_t weapon) {
    auto ability = std::make_shared<EquipmentAbilityParameter>();
    switch (weapon) {
        case Weapons::HealingStaff: {
            ability->set_type(2);
            auto healing = std::make_shared<HealingAbility>();
            healing->set_health(80);
            ability->set_healing(healing);
            return ability;
        }
        case Weapons::SplashAxe: {
            ability->set_type(4);
            auto splash = std::make_shared<SplashDamageAbility>();
            splash->set_percentage(0.23);
            splash->set_range(2.0);
            ability->set_splashDamage(splash);
            return ability;
        }
        case Weapons::PoisonBow: {
            ability->set_type(5);
            auto poison = std::make_shared<PoisonAbility>();
            poison->set_damage(20);
            poison->set_duration(3.0);
            ability->set_poison(poison);
            return ability;
        }
        case Weapons::StunMace: {
            ability->set_type(6);
            auto stun = std::make_shared<StunAbility>();
            stun->set_duration(0.9);
            ability->set_stun(stun);
            return ability;
        }
        default: return nullptr;
    }
}

/// A copy of `model` under a new id, holding the weapon and nothing else.
inline std::shared_ptr<UnitData> ArmedDweller(const UnitData& model, std::int64_t id, std::int64_t weapon) {
    auto fighter = std::make_shared<UnitData>();
    fighter->DecodeAt(model.EncodeToBytes());
    fighter->set_id(id);
    auto equipment = std::make_shared<EquipmentEntry>();
    equipment->set_equipmentId(weapon);
    if (auto ability = WeaponAbility(weapon)) equipment->set_abilityParameters({ability});
    auto slot = std::make_shared<UnitEquipmentSlot>();
    slot->set_type(static_cast<std::int64_t>(EquipmentType::WeaponEquipment));
    slot->set_equipment(equipment);
    fighter->set_slots({slot});
    return fighter;
}

/// A battle's random list that is the same on every build, below the launches' maximum of 2^24.
inline std::vector<std::int64_t> BattleNumbers(std::uint32_t seed, std::size_t count = 512) {
    std::vector<std::int64_t> numbers;
    std::uint32_t x = seed;
    for (std::size_t i = 0; i < count; ++i) {
        x = x * 1103515245u + 12345u;
        numbers.push_back((x >> 4) % 16777216);
    }
    return numbers;
}

}  // namespace Vorn::Testing
