#pragma once
/// A fighter's abilities in battle. Each is an executor made from an item's ability and the game's rule for its type:
/// the trigger check asks whether it may fire now, and the effect is applied by the ability step. Poison and stun
/// leave buffs on the fighter they hit, which the buff systems count down and tick.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "battle/contexts.h"
#include "battle/fighter_sheet.h"

namespace Vorn {

using FighterList = std::span<FighterEntity* const>;

class FighterAbilityExecutor {
public:
    FighterAbilityExecutor(AbilityParameter ability, AbilityDefinition config, bool castOnAttack, float bonus);
    virtual ~FighterAbilityExecutor() = default;

    bool CheckTriggerable(float randomNumber, FighterEntity& fighter, FighterList teammates, FighterList enemies) {
        return IsTriggerable(randomNumber, fighter, teammates, enemies);
    }
    virtual bool IsTriggerable(float randomNumber, FighterEntity& fighter, FighterList teammates,
                               FighterList enemies) = 0;
    virtual void DoExecute(Contexts& contexts, FighterEntity* fighter, FighterEntity* target, FighterList teammates,
                           FighterList enemies, float attackDamage, float bonusValue) = 0;

    /// Applies the effect with the bonus that the fighter's stats give.
    void Execute(Contexts& contexts, FighterEntity* fighter, FighterEntity* target, FighterList teammates,
                 FighterList enemies, float attackDamage) {
        DoExecute(contexts, fighter, target, teammates, enemies, attackDamage, bonus_);
    }

    AbilityType type() const { return type_; }
    std::int32_t cooldown() const { return cooldown_; }
    bool castOnAttack() const { return castOnAttack_; }
    const std::string& skillAnimation() const { return skillAnimation_; }

protected:
    const AbilityParameter& Parameter() const { return ability_; }

private:
    AbilityParameter ability_;
    AbilityType type_;
    std::int32_t cooldown_;
    bool castOnAttack_;
    std::string skillAnimation_;
    float bonus_;
};

/// Makes the executor of an item's ability, or none for a type without one (or without its definition or its own
/// values, which are reported). `stats` gives the fighter's stat values for the bonus.
struct FighterAbilityExecutorFactory {
    static std::unique_ptr<FighterAbilityExecutor> Create(const AbilityParameter& ability,
                                                          std::span<const AbilityDefinition> definitions,
                                                          const FighterSheet& sheet);
};

class BuffAbilityExecutor : public FighterAbilityExecutor {
public:
    using FighterAbilityExecutor::FighterAbilityExecutor;

    /// Puts a buff on a fighter. Buffs of one type stack; a new one does not restart the state's tick.
    void AddBuff(FighterEntity& fighter, Buff buff);
    void ProcessBuff(FighterEntity& fighter, const Buff& buff) { DoProcessBuff(fighter, buff); }

    virtual void DoProcessBuff(FighterEntity& fighter, const Buff& buff) = 0;
    virtual void OnFirstBuffAdded(FighterEntity& fighter) = 0;
    virtual void OnLastBuffRemoved(FighterEntity& fighter) = 0;
};

}  // namespace Vorn
