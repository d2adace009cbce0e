/*
 * Builds, runs and sums up battles for the tests. A TableScope has to be in place before a
 * BattleState is constructed, because construction already looks up the animations; Melee and
 * Squad supply the fighters. A Recorder is put on the battle's contexts before the first step, to
 * hear the fighters being announced. Fight steps to a result and folds the state after each step
 * into a hash, so that two runs can be compared by a few numbers.
 */
#pragma once
// Small battles for the tests: fighters described in a line, a table installed for the test's lifetime, and a
// recorder that hears what the views would.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_debug.h"
#include "battle/battle_events.h"
#include "battle/battle_state.h"
#include "battle/fighter_animation.h"

namespace Vorn::Testing {

// Times are in seconds, at 50 frames each: the male attack_t0 lasts 0.8 s or 40 frames and hits at
// 0.36 s, frame 18. The battle rule tests are written to these frames, so a changed time moves
// their expectations. Both spellings of the wolf's attack event count as hits. The male attack_t0
// has no shootpoint on purpose: a test needs that gap.
inline constexpr char SmallTable[] = R"(
kind male
head 0 1.5
torso 0 1
anim attack_t0 0.8
event attack 0.36
anim attack_r 1
event attack 0.5
mark shootpoint bow 0.5 1.2
anim cast 1.2
event cast 0.7
anim die 1
kind wolf
head 0.5 0.8
torso 0.3 0.8
anim attack_t0 0.8
event Attack 0.3
event attack 0.62
anim die 0.8
)";

/// Installs a table for as long as it lives, and the one it replaced afterwards.
class TableScope {
public:
    // The current provider is saved in the initializer list, before the body replaces it.
    explicit TableScope(std::string_view text) : previous_(FighterAnimationInfoHolder::Instance().Impl()) {
        auto table = UnitAnimInfoSettings::Read(text).unitAnimInfos;
        FighterAnimationInfoHolder::Instance().SetImpl(std::make_shared<BattleFighterAnimInfoProvider>(table));
    }
    // Scopes have to end in the reverse order of their creation, as locals and members do, or an
    // older table would be put back over a newer one.
    ~TableScope() { FighterAnimationInfoHolder::Instance().SetImpl(previous_); }

private:
    std::shared_ptr<IFighterAnimInfoProvider> previous_;
};

/// The shipped table, found from the test's working folder.
inline std::string ShippedTablePath() {
    // Searches the working folder and then its parents; the nearest folder with a match wins.
    for (auto folder = std::filesystem::current_path(); !folder.empty(); folder = folder.parent_path()) {
        for (const char* candidate : {"test_data/../content/battle/animations.txt", "content/battle/animations.txt"}) {
            if (std::filesystem::exists(folder / candidate)) return (folder / candidate).string();
        }
        // The parent of a root folder is the root itself, so without this the loop would never
        // end.
        if (folder == folder.parent_path()) break;
    }
    // Nothing was found. The plain relative path goes back, and the caller meets the missing file
    // when it opens it.
    return "content/battle/animations.txt";
}

// Equal limits fix the damage at one value, but the roll still takes its number from the battle's
// random list, which the tests on draw counts rely on.
inline FighterSheet Melee(std::int64_t unitId, std::int32_t health, std::int64_t damage) {
    FighterSheet sheet;
    sheet.unitId = unitId;
    sheet.maxHp = health;
    sheet.physicalMin = damage;
    sheet.physicalMax = damage;
    return sheet;
}

// Keeps the order of the sheets; BattleState sorts them into formation later. No sheets give an
// empty squad, which is a valid side.
inline std::vector<FighterStat> Squad(const std::vector<FighterSheet>& sheets, BattleConstants::Team team,
                                      const std::vector<AbilityDefinition>& rules = {}) {
    std::vector<FighterStat> squad;
    for (const FighterSheet& sheet : sheets) squad.emplace_back(sheet, team, rules);
    return squad;
}

/// A list of numbers that is the same on every build: a plain congruential sequence below 2^24 + 1.
inline std::vector<std::int64_t> Numbers(std::size_t count, std::uint32_t seed) {
    std::vector<std::int64_t> numbers;
    std::uint32_t x = seed;
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps at 2^32 by definition, so the sequence does not depend on the
        // platform.
        x = x * 1103515245u + 12345u;
        // The lowest bits of such a sequence repeat after few steps, so four are dropped. Seed 0
        // gives 12345 first, then 12345 >> 4 = 771. Results run from 0 to 2^24 - 1.
        numbers.push_back((x >> 4) % (1 << 24));
    }
    return numbers;
}

/// Hears what the views would hear: registers on every new fighter and bullet, counts what it is told and keeps the
/// last values handed over.
class Recorder : public INewFighterListener,
                 public IBeAttackedListener,
                 public IEvasionListener,
                 public IHealingListener,
                 public IPoisonDamageListener,
                 public ISplashDamageListener,
                 public IStunOnListener,
                 public IStunOffListener,
                 public IDeadListener,
                 public IFighterPositionListener,
                 public IHealthListener,
                 public INewBulletListener,
                 public IBulletPositionListener,
                 public IDestroyedListener,
                 public ICompleteListener {
public:
    // Creates one entity in each context just to carry its listener. They have no IdComponent,
    // which is how MixStep passes over them. The battle keeps references to this object, so it
    // must stay in place while the battle is stepped.
    explicit Recorder(Contexts& contexts) {
        AddNewFighterListener(contexts.fighter.CreateEntity(), *this);
        AddNewBulletListener(contexts.bullet.CreateEntity(), *this);
        AddCompleteListener(contexts.battle.CreateEntity(), *this);
    }

    int fighters = 0, hits = 0, criticals = 0, dodges = 0, heals = 0, poisonTicks = 0, splashes = 0, stuns = 0,
        stunEnds = 0, deaths = 0, positions = 0, healths = 0, bullets = 0, bulletMoves = 0, arrivals = 0, completes = 0;
    std::int64_t lastFighterId = 0;
    float lastDamage = 0, lastHealth = 0, lastX = 0, lastY = 0, lastBulletX = 0, lastBulletY = 0, lastScale = 0;
    // No type has been heard yet while this is -1.
    std::int32_t lastBulletType = -1;
    BattleConstants::Team winner = BattleConstants::Team::None;

    // The id handed over is the unit id, for example 2 for the fighter whose battle id is 9.
    // Registering from inside this call lets the first position and health be heard in the same
    // pass.
    void OnNewFighter(FighterEntity& fighter, std::int64_t fighterId) override {
        ++fighters;
        lastFighterId = fighterId;
        AddBeAttackedListener(fighter, *this);
        AddEvasionListener(fighter, *this);
        AddHealingListener(fighter, *this);
        AddPoisonDamageListener(fighter, *this);
        AddSplashDamageListener(fighter, *this);
        AddStunOnListener(fighter, *this);
        AddStunOffListener(fighter, *this);
        AddDeadListener(fighter, *this);
        AddFighterPositionListener(fighter, *this);
        AddHealthListener(fighter, *this);
    }
    void OnBeAttacked(FighterEntity&, float damage, bool critical) override {
        ++hits;
        criticals += critical;
        lastDamage = damage;
    }
    void OnEvasion(FighterEntity&) override { ++dodges; }
    void OnHealing(FighterEntity&, float) override { ++heals; }
    void OnPoisonDamage(FighterEntity&, float) override { ++poisonTicks; }
    void OnSplashDamage(FighterEntity&, float) override { ++splashes; }
    void OnStunOn(FighterEntity&) override { ++stuns; }
    void OnStunOff(FighterEntity&) override { ++stunEnds; }
    void OnDead(FighterEntity&) override { ++deaths; }
    void OnPosition(FighterEntity&, float x, float y) override {
        ++positions;
        lastX = x;
        lastY = y;
    }
    void OnHealth(FighterEntity&, float value) override {
        ++healths;
        lastHealth = value;
    }
    // A bullet can't be listened to before it exists, so its moves and its end are hooked up as it
    // is announced.
    void OnNewBullet(BulletEntity& bullet, std::int32_t type, float fighterScale) override {
        ++bullets;
        lastBulletType = type;
        lastScale = fighterScale;
        AddBulletPositionListener(bullet, *this);
        AddDestroyedListener(bullet, *this);
    }
    void OnPosition(BulletEntity&, float x, float y) override {
        ++bulletMoves;
        lastBulletX = x;
        lastBulletY = y;
    }
    void OnDestroyed(BulletEntity&) override { ++arrivals; }
    void OnComplete(BattleEntity&, BattleConstants::Team won) override {
        ++completes;
        winner = won;
    }
};

// Draws are kept beside the hash because a run can take one number more and still leave the same
// visible state. A winner of None means undecided.
struct Outcome {
    BattleConstants::Team winner = BattleConstants::Team::None;
    std::int32_t lastFrame = 0;
    std::int64_t draws = 0;
    std::uint64_t hash = 0;
};

// FNV-1a over the eight bytes, lowest first. The bytes come from shifts and not from memory, so
// the result is the same on machines of either byte order.
inline void Mix(std::uint64_t& hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 1099511628211ull;
    }
}

// Takes the bit pattern, so even a difference in the last bit, or between 0 and -0, changes the
// hash. Copying the bytes avoids reading a float through an integer pointer.
inline std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

/// What every step left behind: the fighters' ids, health and places and the bullets' places.
inline void MixStep(std::uint64_t& hash, Contexts& contexts) {
    // The order in which entities are visited is part of the hash: the same fighters in another
    // order give another value.
    for (FighterEntity* fighter : contexts.fighter.Entities()) {
        if (!fighter->Has<IdComponent>()) continue;
        Mix(hash, static_cast<std::uint64_t>(IdOf(*fighter)));
        Mix(hash, Bits(fighter->Get<HealthComponent>().value));
        Mix(hash, Bits(fighter->Get<PositionComponent>().x));
        Mix(hash, Bits(fighter->Get<PositionComponent>().y));
    }
    for (BulletEntity* bullet : contexts.bullet.Entities()) {
        if (!bullet->Has<IdComponent>()) continue;
        Mix(hash, static_cast<std::uint64_t>(bullet->Get<IdComponent>().value));
        Mix(hash, Bits(bullet->Get<PositionComponent>().x));
        Mix(hash, Bits(bullet->Get<PositionComponent>().y));
    }
}

/// Steps the battle until it is decided, or gives up after `limit` steps.
inline Outcome Fight(BattleState& battle, std::int32_t limit = 100000) {
    Outcome outcome;
    // The standard FNV-1a starting value for 64 bits.
    outcome.hash = 14695981039346656037ull;
    battle.Initialize();
    // Checked before stepping, so a battle that already stands at the limit takes no step.
    while (!battle.Winner() && battle.Frame() < limit) {
        battle.Step();
        MixStep(outcome.hash, battle.GetContexts());
    }
    outcome.winner = battle.Winner().value_or(BattleConstants::Team::None);
    outcome.lastFrame = battle.Frame();
    outcome.draws = battle.Random().Draws();
    return outcome;
}

}  // namespace Vorn::Testing
