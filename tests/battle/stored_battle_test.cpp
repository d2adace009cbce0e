// Whole battles, from the squads and the numbers to the winner. A recorded fight must replay the same on every build,
// so each stored battle keeps its winner, its last frame, how many numbers it drew and a hash over every frame.

#include <fmt/format.h>

#include "battle_fixture.h"

namespace Vorn::Testing {
namespace {

using Team = BattleConstants::Team;

// Worked out from the rules alone. Two men of 100 health, range 10, one attack a second, 10 damage a hit, no armour,
// dodge or critical chance. They stand 10 apart, so at frame 51, when they are ready, each finds the other within
// reach and begins an attack in that same step. The attack animation lasts 40 frames with its hit at 0.36 s, frame
// 18, so the hits land at frames 69, 120, 171, ...: an action of 50 frames, and the next one a step after it ends.
// Fighter 4 (unit 1, side _0) strikes first in each exchange, as it has the lower id; each resolved hit draws once
// for the damage roll. Its tenth hit, at frame 69 + 9 * 51 = 528, kills, and the other's tenth is dropped with one
// fighter left: side _0 wins at frame 528 after 9 * 2 + 1 = 19 draws.
TEST(StoredBattle, ADuelWorkedOutByHand) {
    TableScope table(SmallTable);
    FighterSheet a = Melee(1, 100, 10);
    FighterSheet b = Melee(2, 100, 10);
    a.range = b.range = 10;
    BattleState battle(Numbers(16, 7), 1 << 24, Squad({a}, Team::_0), Squad({b}, Team::_1));

    const Outcome outcome = Fight(battle);

    EXPECT_EQ(outcome.winner, Team::_0);
    EXPECT_EQ(outcome.lastFrame, 528);
    EXPECT_EQ(outcome.draws, 19);
    FighterEntity* loser = GetEntityWithId(battle.GetContexts().fighter, 9);
    ASSERT_NE(loser, nullptr);
    EXPECT_EQ(loser->Get<HealthComponent>().value, 0.0f);
    EXPECT_EQ(GetEntityWithId(battle.GetContexts().fighter, 4)->Get<HealthComponent>().value, 10.0f);
}

AbilityParameter Ability(AbilityType type) {
    AbilityParameter ability;
    ability.type = static_cast<std::int64_t>(type);
    switch (type) {
        case AbilityType::RestoreHealth: ability.restoreHealth = 30; break;
        case AbilityType::Healing: ability.healing = 45; break;
        case AbilityType::Revive: ability.revive = true; break;
        case AbilityType::SplashDamage: ability.splashDamage = {{0.5, 2.0}}; break;
        case AbilityType::Poison: ability.poison = {{6, 3.0}}; break;
        case AbilityType::Stun: ability.stunDuration = 1.5; break;
        default: break;
    }
    return ability;
}

std::vector<AbilityDefinition> Rules() {
    return {
        {1, 2.0, {}, {}},          {2, 3.0, {{4, 0.5}}, 100}, {3, 4.0, {}, {}},
        {4, 1.5, {{1, 0.01}}, {}}, {5, 2.5, {{3, 0.3}}, {}},  {6, 5.0, {}, {}},
    };
}

FighterSheet Fighter(std::int64_t unitId, std::int64_t kind, std::string attackAnim, bool melee, float range,
                     std::vector<AbilityType> abilities) {
    FighterSheet sheet;
    sheet.unitId = unitId;
    sheet.unitType = kind;
    sheet.melee = melee;
    sheet.attackAnim = std::move(attackAnim);
    sheet.range = range;
    sheet.bulletType = melee ? 0 : 1;
    sheet.maxHp = 240 + static_cast<std::int32_t>(unitId % 5) * 35;
    sheet.physicalMin = 14 + unitId % 4;
    sheet.physicalMax = 26 + unitId % 7;
    sheet.magicDamage = static_cast<std::int32_t>(unitId % 3) * 4;
    sheet.physicalArmor = 60 + static_cast<std::int32_t>(unitId % 6) * 40;
    sheet.magicArmor = static_cast<std::int32_t>(unitId % 4) * 50;
    sheet.attackDuration = 0.8f + 0.1f * static_cast<float>(unitId % 5);
    sheet.critical = 900 + static_cast<std::int32_t>(unitId % 3) * 600;
    sheet.evasion = 1200 + static_cast<std::int32_t>(unitId % 4) * 500;
    sheet.hitrate = 400 + static_cast<std::int32_t>(unitId % 5) * 300;
    sheet.stats = {{1, 40}, {3, 12}, {4, 30}};
    if (unitId % 4 == 0) sheet.scaleBody = 1.2;
    for (AbilityType type : abilities) sheet.abilities.push_back(Ability(type));
    return sheet;
}

struct StoredBattle {
    const char* name;
    std::vector<FighterSheet> team0;
    std::vector<FighterSheet> team1;
    std::uint32_t seed;
    Outcome expected;
};

constexpr std::int64_t Male = 1, Female = 2, Wolf = 5, Skeleton = 7, Centaur = 10, Stone = 9;
using enum AbilityType;

std::vector<StoredBattle> AllStoredBattles() {
    return {
        {"Skirmish",
         {Fighter(11, Male, "attack_t", true, 1.8f, {SplashDamage, Stun}),
          Fighter(12, Female, "attack_r", false, 6.0f, {Poison}),
          Fighter(13, Female, "attack_m", false, 5.0f, {Healing, Revive})},
         {Fighter(21, Wolf, "attack_t0", true, 1.5f, {RestoreHealth}),
          Fighter(22, Skeleton, "attack_r", false, 7.0f, {Poison, Stun}),
          Fighter(23, Centaur, "attack_t_boss", true, 2.2f, {SplashDamage})},
         11,
         {Team::_1, 1003, 254, 0x5b05dd2d4a5c7b34}},
        {"SixAgainstSix",
         {Fighter(31, Male, "attack_t", true, 1.8f, {Stun}), Fighter(32, Male, "attack_t0", true, 1.8f, {}),
          Fighter(33, Female, "attack_r", false, 6.5f, {Poison, SplashDamage}),
          Fighter(34, Female, "attack_m", false, 5.0f, {Healing}),
          Fighter(35, Male, "attack_t_boss", true, 2.0f, {RestoreHealth, Revive}),
          Fighter(36, Female, "attack_r", false, 8.0f, {})},
         {Fighter(41, Stone, "attack_t0", true, 1.5f, {RestoreHealth}),
          Fighter(42, Wolf, "attack_t0", true, 1.2f, {Poison}), Fighter(43, Skeleton, "attack_r", false, 7.0f, {Stun}),
          Fighter(44, Centaur, "attack_m", false, 4.0f, {SplashDamage, Healing}),
          Fighter(45, Skeleton, "attack_t", true, 1.8f, {}), Fighter(46, Wolf, "attack_t_boss", true, 1.8f, {Revive})},
         29,
         {Team::_0, 1803, 569, 0xac0e0afd49aacc46}},
    };
}

class HealingLines : public BattleDebug::ILogger {
public:
    void Log(const std::string& message) override { count += message.find(" is healing ") != std::string::npos; }
    void Assert(bool, const std::string&) override {}
    int count = 0;
};

TEST(StoredBattle, ReplaysTheSame) {
    const auto shipped = UnitAnimInfoSettings::Load(ShippedTablePath()).unitAnimInfos;
    TableScope table(std::string_view(""));
    FighterAnimationInfoHolder::Instance().SetImpl(std::make_shared<BattleFighterAnimInfoProvider>(shipped));
    auto healings = std::make_shared<HealingLines>();
    BattleDebug::SetLogger(healings);

    int criticals = 0, dodges = 0, heals = 0, poisonTicks = 0, splashes = 0, stuns = 0, bullets = 0;
    for (const StoredBattle& stored : AllStoredBattles()) {
        SCOPED_TRACE(stored.name);
        BattleState battle(Numbers(512, stored.seed), 1 << 24, Squad(stored.team0, Team::_0, Rules()),
                           Squad(stored.team1, Team::_1, Rules()));
        Recorder heard(battle.GetContexts());

        const Outcome outcome = Fight(battle);

        EXPECT_EQ(outcome.winner, stored.expected.winner);
        EXPECT_EQ(outcome.lastFrame, stored.expected.lastFrame);
        EXPECT_EQ(outcome.draws, stored.expected.draws);
        EXPECT_EQ(outcome.hash, stored.expected.hash) << fmt::format("{:#x}", outcome.hash);
        EXPECT_EQ(heard.completes, 1);
        EXPECT_EQ(heard.winner, outcome.winner);
        EXPECT_EQ(heard.stunEnds, heard.stuns);
        criticals += heard.criticals;
        dodges += heard.dodges;
        heals += heard.heals;
        poisonTicks += heard.poisonTicks;
        splashes += heard.splashes;
        stuns += heard.stuns;
        bullets += heard.bullets;
    }
    BattleDebug::SetLogger(nullptr);

    // Between them the battles use every ability that can fire, bullets, dodges and critical hits.
    EXPECT_GT(criticals, 0);
    EXPECT_GT(dodges, 0);
    EXPECT_GT(healings->count, 0);
    EXPECT_GT(heals - healings->count, 0) << "no fighter restored its own health";
    EXPECT_GT(poisonTicks, 0);
    EXPECT_GT(splashes, 0);
    EXPECT_GT(stuns, 0);
    EXPECT_GT(bullets, 0);
}

}  // namespace
}  // namespace Vorn::Testing
