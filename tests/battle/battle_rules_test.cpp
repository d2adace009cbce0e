/*
 * Plays small battles with hand-picked random numbers and checks the state at exact frames, which
 * makes the rules on timing, draws, formation and abilities visible one at a time. A test builds
 * sheets, passes them through Squad into a BattleState, initializes it and steps to the frame in
 * question. Battle ids are the unit id times 4, plus 1 for team 1, so units 1 and 2 on opposite
 * sides are fighters 4 and 9. Attacks begin at frame 51 for fighters already in reach, and most
 * expected frames count from there.
 */
#include <bit>
#include <set>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "engine/core/log.h"

namespace Vorn::Testing {
namespace {

using Team = BattleConstants::Team;

// Keeps the log lines in order and ignores assertions.
struct Lines : BattleDebug::ILogger {
    void Log(const std::string& message) override { lines.push_back(message); }
    void Assert(bool, const std::string&) override {}
    std::vector<std::string> lines;
};

class BattleRules : public testing::Test {
protected:
    // Installed before a test body runs and removed after it, so battles built in the body find
    // their animations.
    TableScope table{SmallTable};

    // Does nothing when the battle is already at or past the frame, and does not stop at a winner.
    static void StepTo(BattleState& battle, std::int32_t frame) {
        while (battle.Frame() < frame) battle.Step();
    }
    // Throws for an unknown id, so that a wrong id or a removed fighter fails the test with its
    // number instead of through a null pointer.
    static FighterEntity& Fighter(BattleState& battle, std::int64_t id) {
        FighterEntity* fighter = GetEntityWithId(battle.GetContexts().fighter, id);
        if (!fighter) throw std::out_of_range("no fighter " + std::to_string(id));
        return *fighter;
    }
    // Works on its own copy of the sheet. The front fighters start at x 4 and 14, so a range of 10
    // lets both attack without walking, which keeps the frames easy to count.
    static FighterSheet Ranged(FighterSheet sheet, float range) {
        sheet.range = range;
        return sheet;
    }
};

// Every kind a system or view asks for is declared once, and named where it stands.
TEST(BattleContexts, EachHoldsItsKindsOnceUnderTheirNames) {
    struct Case {
        const std::vector<std::string>& names;
        std::size_t total;
        std::size_t count;
    };
    const Case cases[] = {
        {BattleComponentsLookup::ComponentNames(), BattleComponentsLookup::TotalComponents, 6},
        {BulletComponentsLookup::ComponentNames(), BulletComponentsLookup::TotalComponents, 10},
        {FighterComponentsLookup::ComponentNames(), FighterComponentsLookup::TotalComponents, 45},
    };
    // A new component kind changes these totals. The size is asserted first because the name
    // lookups below index into the lists.
    for (const Case& c : cases) {
        EXPECT_EQ(c.total, c.count);
        ASSERT_EQ(c.names.size(), c.count);
        EXPECT_EQ(std::set<std::string>(c.names.begin(), c.names.end()).size(), c.count) << "a kind twice";
    }
    // An entity's index for a kind and the place of its name must agree; names are listed without
    // the Component ending.
    EXPECT_EQ(FighterComponentsLookup::ComponentNames()[FighterEntity::Index<HealthComponent>()], "Health");
    EXPECT_EQ(BulletComponentsLookup::ComponentNames()[BulletEntity::Index<DestroyedListenerComponent>()],
              "DestroyedListener");
}

TEST_F(BattleRules, StepsAreTheFloatProducts) {
    // Compared as bits because the steps are added up many times, where a difference in the last
    // place would grow. 0x3E4CCCCC lies one place below 0.2f, so writing that constant instead
    // would fail here.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(BattleConstants::WALK_STEP), 0x3D54FDF3u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(BattleConstants::BULLET_STEP), 0x3E4CCCCCu);
}

TEST_F(BattleRules, SquadsStandInFormationShortRangeInFront) {
    std::vector<FighterSheet> sheets;
    // The sheets come in mixed order to show that the battle sorts them. Unit 6 gets the shorter
    // range, the others share one, so they fall back on their ids.
    for (std::int64_t id : {6, 2, 5, 1, 4, 3}) sheets.push_back(Ranged(Melee(id, 10, 1), id == 6 ? 1.0f : 1.8f));
    sheets[1].scaleBody = 1.2;  // unit 2, the third in order
    BattleState battle({1}, 10, Squad(sheets, Team::_0), Squad(sheets, Team::_1));
    battle.Initialize();

    struct Place {
        std::int64_t unit;
        float x, y;
    };
    // Unit 6 has the shortest range and leads; the rest follow by unit id.
    const Place places[] = {{6, 4, 0}, {1, 4, 0.6f}, {2, 4, 1.1f}, {3, 2.5f, 0.3f}, {4, 2.5f, -0.3f}, {5, 1, 0}};
    // The two sides mirror each other around x = 9: a place at 4 becomes 18 - 4 = 14 for team 1,
    // which also faces the other way. The heights are the same on both.
    for (const Place& place : places) {
        for (Team team : {Team::_0, Team::_1}) {
            const FighterEntity& fighter = Fighter(battle, place.unit * 4 + (team == Team::_1));
            const PositionComponent& at = fighter.Get<PositionComponent>();
            EXPECT_EQ(at.x, team == Team::_0 ? place.x : 18.0f - place.x) << place.unit;
            EXPECT_FLOAT_EQ(at.y, place.y) << place.unit;
            EXPECT_EQ(fighter.Get<FlipComponent>().value, team == Team::_1);
        }
    }
    // The sorted order is also the one the battle hands out, although unit 6 shares no such place
    // with its id.
    EXPECT_EQ(battle.Team0().front().unitId(), 6);
}

TEST_F(BattleRules, BattleIdsKeepTheSidesApartAndMustBeUnique) {
    EXPECT_EQ(FighterStat(Melee(5, 1, 1), Team::_0, {}).battleId(), 20);
    EXPECT_EQ(FighterStat(Melee(5, 1, 1), Team::_1, {}).battleId(), 21);
    // Times 4 this unit id is 2^32 + 20, whose low 32 bits are 20 again, the same battle id as
    // unit 5. The constructor must refuse the pair.
    const std::int64_t alias = 5 + (std::int64_t{1} << 30);
    EXPECT_THROW(BattleState({1}, 10, Squad({Melee(5, 1, 1), Melee(alias, 1, 1)}, Team::_0), {}),
                 std::invalid_argument);
}

TEST_F(BattleRules, AMissingTableEntryFailsBeforeTheFight) {
    FighterSheet archer = Melee(1, 10, 1);
    archer.melee = false;  // attack_t0 of the small table has no shot point
    // The constructor throws, before Initialize or any step, so a gap in the table can't surface
    // in the middle of a fight.
    EXPECT_THROW(BattleState({1}, 10, Squad({archer}, Team::_0), Squad({Melee(2, 10, 1)}, Team::_1)),
                 AnimationTableError);
    FighterSheet imp = Melee(1, 10, 1);
    // The small table has no entry for this unit type. One such fighter is enough, even against an
    // empty side.
    imp.unitType = 4;
    EXPECT_THROW(BattleState({1}, 10, Squad({imp}, Team::_0), {}), AnimationTableError);
}

TEST_F(BattleRules, FightersWaitFiftyFramesThenFindTargets) {
    auto lines = std::make_shared<Lines>();
    // The logger is shared by the whole program. It is taken out again ahead of the checks, so
    // that a failed assertion can't leave it installed for later tests.
    BattleDebug::SetLogger(lines);
    BattleState battle({1}, 10, Squad({Melee(1, 10, 1)}, Team::_0), Squad({Melee(2, 10, 1)}, Team::_1));
    battle.Initialize();
    StepTo(battle, 50);
    EXPECT_FALSE(Fighter(battle, 4).Is<ReadyComponent>());
    EXPECT_FALSE(Fighter(battle, 4).Has<AttackTargetComponent>());
    // Frame 51 makes the fighters ready and lets them find their targets in one and the same step.
    battle.Step();
    BattleDebug::SetLogger(nullptr);
    EXPECT_TRUE(Fighter(battle, 9).Is<ReadyComponent>());
    EXPECT_EQ(Fighter(battle, 4).Get<AttackTargetComponent>().id, 9);
    ASSERT_GE(lines->lines.size(), 4u);
    // The lines of frame 0 list unit ids, here 1 and 2, while the later ones use battle ids, here
    // 4 and 9.
    EXPECT_EQ(lines->lines[0], "--> [frame 0] team-0 fighters: 1.");
    EXPECT_EQ(lines->lines[1], "--> [frame 0] team-1 fighters: 2.");
    EXPECT_EQ(lines->lines[2], "--> [frame 51] fighter-4 found target-9.");
}

TEST_F(BattleRules, FightersWalkIntoReachAlongXOnly) {
    FighterSheet shortReach = Ranged(Melee(1, 10, 1), 0.5f);  // still stops at 1
    FighterSheet target = Ranged(Melee(2, 10, 1), 20.0f);     // never walks
    BattleState battle({1}, 10, Squad({shortReach}, Team::_0), Squad({target}, Team::_1));
    battle.Initialize();
    StepTo(battle, 51);
    FighterEntity& walker = Fighter(battle, 4);
    // One full step has been made already: finding the target and starting to walk share frame 51.
    EXPECT_EQ(walker.Get<PositionComponent>().x, 4.0f + BattleConstants::WALK_STEP);
    EXPECT_TRUE(Fighter(battle, 9).Is<TargetInRangeComponent>()) << "in reach where it stands";
    while (walker.Is<MovingComponent>()) battle.Step();
    // From 4 the walker covers 9 and stops at 13, exactly 1 short of the target at 14. The exact
    // comparison shows that the last step is cut to fit and does not overshoot.
    EXPECT_EQ(walker.Get<PositionComponent>().x, 13.0f);
    EXPECT_TRUE(walker.Is<TargetInRangeComponent>());
}

TEST_F(BattleRules, FightersDriftTowardTheirTargetsHeightOnlyWhileTheyWalk) {
    BattleState battle({1}, 10, Squad({Melee(1, 10, 1), Melee(2, 10, 1)}, Team::_0),
                       Squad({Ranged(Melee(3, 10, 1), 20.0f)}, Team::_1));
    battle.Initialize();
    StepTo(battle, 51);
    // Unit 2 takes the second place of the formation, at height 0.6, while its target stands at
    // height 0. The drift is 0.002 a step.
    FighterEntity& second = Fighter(battle, 8);
    EXPECT_EQ(second.Get<PositionComponent>().y, 0.6f - 0.002f);
    while (second.Is<MovingComponent>()) battle.Step();
    const float y = second.Get<PositionComponent>().y;
    EXPECT_GT(y, 0.0f) << "in reach on x alone, whatever the height";
    // Twenty more steps without any change show that the drift ends with the walking and does not
    // go on during the attacks.
    StepTo(battle, battle.Frame() + 20);
    EXPECT_EQ(second.Get<PositionComponent>().y, y);
}

TEST_F(BattleRules, PoisonLandsOnADodgedHit) {
    FighterSheet poisoner = Ranged(Melee(1, 1000, 1), 10.0f);
    AbilityParameter poison;
    poison.type = static_cast<std::int64_t>(AbilityType::Poison);
    poison.poison = {{6, 3.0}};
    poisoner.abilities = {poison};
    FighterSheet dodger = Ranged(Melee(2, 1000, 1), 10.0f);
    // Evasion is measured in ten-thousandths, so 10000 dodges every hit.
    dodger.evasion = 10000;
    const std::vector<AbilityDefinition> rules{{5, 0.0, {}, {}}};
    BattleState battle({1}, 10, Squad({poisoner}, Team::_0, rules), Squad({dodger}, Team::_1));
    battle.Initialize();
    // The first action hits at 69 and is plain. The second begins at 102 and brings the poison
    // with its hit at 120, and the first tick takes 6 at 121: 1000 - 6 = 994.
    StepTo(battle, 121);
    EXPECT_FALSE(Fighter(battle, 9).Has<BeAttackedComponent>()) << "every hit was dodged";
    EXPECT_EQ(Fighter(battle, 9).Get<HealthComponent>().value, 994.0f);
}

TEST_F(BattleRules, AShortAttackIntervalSpeedsTheAnimationUp) {
    FighterSheet quick = Ranged(Melee(1, 1000, 1), 10.0f);
    // Half a second is 25 frames, while the animation needs 40, so it has to play at 40 / 25 = 1.6
    // times its speed.
    quick.attackDuration = 0.5f;
    BattleState battle({1}, 10, Squad({quick}, Team::_0), Squad({Ranged(Melee(2, 1000, 1), 10.0f)}, Team::_1));
    battle.Initialize();
    StepTo(battle, 51);
    // A reference into the entity: read it before frame 76, when the component is removed.
    const ActionComponent& action = Fighter(battle, 4).Get<ActionComponent>();
    EXPECT_EQ(action.animTotalFrames, 40);
    EXPECT_EQ(action.actionTotalFrames, 25);
    EXPECT_EQ(action.speed, 1.6f);
    // The hit at animation frame 18 comes at 18 / 1.6 = 11.25, so at elapsed 11.
    StepTo(battle, 61);
    EXPECT_EQ(Fighter(battle, 9).Get<HealthComponent>().value, 1000.0f);
    battle.Step();
    EXPECT_EQ(Fighter(battle, 9).Get<HealthComponent>().value, 999.0f);
    // The action began at 51, so elapsed 25 is frame 76. The next one starts a step later, at 77,
    // and not in the step that removed the old one.
    StepTo(battle, 75);
    EXPECT_TRUE(Fighter(battle, 4).Has<ActionComponent>());
    battle.Step();
    EXPECT_FALSE(Fighter(battle, 4).Has<ActionComponent>()) << "removed at elapsed 25";
    battle.Step();
    EXPECT_EQ(Fighter(battle, 4).Get<ActionComponent>().beginFrame, 77);
}

TEST_F(BattleRules, DamageFollowsTheWorkedExample) {
    FighterSheet attacker = Ranged(Melee(1, 1000, 0), 10.0f);
    attacker.physicalMin = 10;
    attacker.physicalMax = 20;
    attacker.magicDamage = 5;
    attacker.critical = 1500;
    FighterSheet defender = Ranged(Melee(2, 1000, 1), 10.0f);
    defender.physicalArmor = 400;
    // The roll takes 50 of 100: 10 + trunc(11 * 0.5) = 15; the critical draw takes 10: 1000 < 1500.
    BattleState battle({50, 10, 0}, 100, Squad({attacker}, Team::_0), Squad({defender}, Team::_1));
    battle.Initialize();
    // The hit falls 18 frames into the action that began at 51, on frame 69.
    StepTo(battle, 69);
    const BeAttackedComponent& hit = Fighter(battle, 9).Get<BeAttackedComponent>();
    EXPECT_EQ(hit.damage, 25.0f);
    EXPECT_TRUE(hit.critical);
    EXPECT_EQ(Fighter(battle, 9).Get<HealthComponent>().value, 975.0f);
    // The third number of the list goes to the defender's roll. Its critical chance is 0, and a
    // chance of 0 takes no number.
    EXPECT_EQ(battle.Random().Draws(), 3) << "the defender's hit draws its roll, and no critical draw";
}

TEST_F(BattleRules, DodgeDrawsOnlyWhenItHasAChance) {
    struct Case {
        std::int32_t evasion, hitrate;
        std::int64_t draw;
        bool dodged;
        std::int64_t draws;
    };
    // A hit rate above the evasion leaves no chance and takes no number, so just the two damage
    // rolls remain. Otherwise the draw is scaled to 10000: 49 of 100 gives 4900, below 5000, a
    // dodge that saves the attacker's roll; 50 gives 5000, which is not below, so the dodge draw
    // and both rolls add up to 3.
    const Case cases[] = {{3000, 3500, 0, false, 2}, {5000, 0, 49, true, 2}, {5000, 0, 50, false, 3}};
    for (const Case& c : cases) {
        FighterSheet defender = Ranged(Melee(2, 1000, 1), 10.0f);
        defender.evasion = c.evasion;
        FighterSheet attacker = Ranged(Melee(1, 1000, 1), 10.0f);
        attacker.hitrate = c.hitrate;
        BattleState battle({c.draw}, 100, Squad({attacker}, Team::_0), Squad({defender}, Team::_1));
        battle.Initialize();
        StepTo(battle, 69);
        EXPECT_EQ(Fighter(battle, 9).Get<HealthComponent>().value, c.dodged ? 1000.0f : 999.0f) << c.evasion;
        EXPECT_EQ(battle.Random().Draws(), c.draws) << c.evasion;
    }
}

// Notes the battle frame at which a poison tick is announced, and the size of the last one. It is
// registered by reference, so it has to stay in place while the battle is stepped.
struct PoisonFrames : FighterListener<PoisonDamageComponent> {
    explicit PoisonFrames(BattleState& battle) : battle(battle) {}
    void On(FighterEntity&, const PoisonDamageComponent& tick) override {
        frames.push_back(battle.Frame());
        damage = tick.value;
    }
    BattleState& battle;
    std::vector<std::int32_t> frames;
    float damage = 0;
};

TEST_F(BattleRules, PoisonTicksOncePerFiftyOneStepsFromTheStepAfterItLands) {
    FighterSheet poisoner = Ranged(Melee(1, 1000, 1), 10.0f);
    AbilityParameter poison;
    poison.type = static_cast<std::int64_t>(AbilityType::Poison);
    poison.poison = {{6, 3.0}};
    poisoner.abilities = {poison};
    poisoner.stats = {{3, 9}};
    const std::vector<AbilityDefinition> rules{{5, 0.0, {{3, 0.3}}, {}}};  // 9 * 0.3 = 2.7 adds 2
    BattleState battle({1}, 10, Squad({poisoner}, Team::_0, rules),
                       Squad({Ranged(Melee(2, 1000, 1), 10.0f)}, Team::_1));
    PoisonFrames heard(battle);
    battle.Initialize();
    StepTo(battle, 51);
    // The fighter exists after Initialize, and this comes long before the first tick, so none is
    // missed.
    Engine::Ecs::AddListener<PoisonDamageComponent>(Fighter(battle, 9), heard);
    // The first action is plain; its step 52 picks the poison, and the next action, from 102, carries it to its hit
    // at 120.
    StepTo(battle, 400);
    // The base of 6 plus the whole part of 2.7 makes 8.
    EXPECT_EQ(heard.damage, 8.0f);
    ASSERT_GE(heard.frames.size(), 3u);
    // The poison lands at 120 and ticks a step later, then 51 steps apart: 121 + 51 = 172, and 172
    // + 51 = 223.
    EXPECT_EQ(heard.frames[0], 121);
    EXPECT_EQ(heard.frames[1], 172);
    EXPECT_EQ(heard.frames[2], 223);
}

TEST_F(BattleRules, TheResultComesOnceASideHasNoneLeft) {
    struct Case {
        std::vector<FighterSheet> team0, team1;
        std::optional<Team> winner;
        std::int32_t frame;
    };
    // Two fighters that kill each other with their first hits, on the same frame.
    FighterSheet a = Ranged(Melee(1, 5, 10), 10.0f);
    FighterSheet b = Ranged(Melee(2, 5, 10), 10.0f);
    // A lone fighter wins on the first step, long before anybody is ready. With nobody on either
    // side there is no winner, and the loop runs on to its cap of 200.
    const Case cases[] = {
        {{a}, {}, Team::_0, 1},
        {{}, {b}, Team::_1, 1},
        {{}, {}, std::nullopt, 200},
    };
    for (const Case& c : cases) {
        BattleState battle({1}, 10, Squad(c.team0, Team::_0), Squad(c.team1, Team::_1));
        battle.Initialize();
        while (!battle.Winner() && battle.Frame() < c.frame) battle.Step();
        EXPECT_EQ(battle.Winner(), c.winner);
        EXPECT_EQ(battle.Frame(), c.frame);
    }
}

TEST_F(BattleRules, AnAbilityWithoutItsRuleOrItsValuesIsLeftOut) {
    FighterSheet sheet = Melee(1, 10, 1);
    AbilityParameter stun;
    stun.type = static_cast<std::int64_t>(AbilityType::Stun);
    AbilityParameter heal;
    heal.type = static_cast<std::int64_t>(AbilityType::Healing);
    heal.healing = 5;
    AbilityParameter armour;
    armour.type = static_cast<std::int64_t>(AbilityType::IncreaseArmor);
    sheet.abilities = {stun, heal, armour};
    const std::vector<AbilityDefinition> rules{{6, 1.0, {}, {}}, {7, 1.0, {}, {}}};
    // The stun has its rule but no values, the healing values but no rule, the armour no executor.
    std::vector<std::string> warnings;
    // Listens to the program's log while the first stat is built and is removed before the second,
    // so the count belongs to the first alone. The armour is dropped without a warning, because
    // its data is complete.
    const int listening = Engine::Log::AddListener([&](const Engine::LogEntry& entry) {
        if (entry.level == Engine::LogLevel::Warning) warnings.push_back(entry.message);
    });
    EXPECT_TRUE(FighterStat(sheet, Team::_0, rules).abilities().empty());
    Engine::Log::RemoveListener(listening);
    EXPECT_EQ(warnings.size(), 2u) << "one line for each ability left out for want of data";
    // The stun stands first in the list. Once it has a duration it is kept, while the other two
    // stay out, so a single ability is left.
    sheet.abilities[0].stunDuration = 2.0;
    const FighterStat stat(sheet, Team::_0, rules);
    ASSERT_EQ(stat.abilities().size(), 1u);
    // The rule's cooldown of 1.0 s is 50 frames; the stun's own duration of 2.0 s plays no part in
    // it.
    EXPECT_EQ(stat.abilities()[0]->cooldown(), 50);
    EXPECT_TRUE(stat.abilities()[0]->castOnAttack());
}

TEST_F(BattleRules, CooldownsAndSkillAnimationsComeFromTheRules) {
    FighterSheet sheet = Melee(1, 10, 1);
    AbilityParameter heal;
    heal.type = static_cast<std::int64_t>(AbilityType::RestoreHealth);
    heal.restoreHealth = 5;
    sheet.abilities = {heal};
    // Seconds become frames at 50 each, with the fraction dropped: 0.99 gives 49.5 and so 49. No
    // animation number, or 0, means cast, and a number without a name is turned into text. The
    // small table holds neither attack_m nor 99, so building a stat alone does not look the name
    // up.
    const std::pair<AbilityDefinition, std::pair<std::int32_t, const char*>> cases[] = {
        {{1, 2.5, {}, {}}, {125, "cast"}},
        {{1, 0.99, {}, 0}, {49, "cast"}},
        {{1, 1.0, {}, 53}, {50, "attack_m"}},
        {{1, 1.0, {}, 99}, {50, "99"}},
    };
    for (const auto& [rule, expected] : cases) {
        const FighterStat stat(sheet, Team::_0, std::vector{rule});
        EXPECT_EQ(stat.abilities()[0]->cooldown(), expected.first);
        EXPECT_EQ(stat.abilities()[0]->skillAnimation(), expected.second);
    }
}

TEST_F(BattleRules, AnAbilityThatRefusesStillTakesItsDraws) {
    // Neither a self-heal at full health nor a revival among the living ever fires; each refusal costs one number at
    // the action start, and the next acting step draws the ability again. The defender dodges every hit (one draw),
    // the healer's own hits roll their damage (one draw).
    for (AbilityType type : {AbilityType::RestoreHealth, AbilityType::Revive}) {
        SCOPED_TRACE(static_cast<int>(type));
        FighterSheet healer = Ranged(Melee(1, 100, 1), 10.0f);
        // Dodging everything keeps the healer at full health, so the self-heal has no reason to
        // fire.
        healer.evasion = 10000;
        AbilityParameter ability;
        ability.type = static_cast<std::int64_t>(type);
        // Both values are filled in, so the same setup passes the data check for either type.
        ability.restoreHealth = 10;
        ability.revive = true;
        healer.abilities = {ability};
        // Without a cooldown the ability can be drawn again at the next acting step.
        const std::vector<AbilityDefinition> rules{{static_cast<std::int64_t>(type), 0.0, {}, {}}};
        BattleState battle({1}, 10, Squad({healer}, Team::_0, rules),
                           Squad({Ranged(Melee(2, 100, 1), 10.0f)}, Team::_1));
        battle.Initialize();
        StepTo(battle, 52);
        EXPECT_EQ(battle.Random().Draws(), 1) << "the pick";
        // One for the pick at 52, two for the hits at 69 and one for the refusal at 102 make 4.
        StepTo(battle, 102);
        EXPECT_EQ(battle.Random().Draws(), 4) << "two hits and the refusal";
        // The refused ability is cleared and the action goes ahead as a plain attack, so the turn
        // is not lost.
        EXPECT_EQ(Fighter(battle, 4).Get<AbilityComponent>().current, nullptr);
        EXPECT_EQ(Fighter(battle, 4).Get<ActionComponent>().type, ActionType::Attack);
        // At 103 the ability is drawn once more, which takes the fifth number.
        battle.Step();
        EXPECT_EQ(battle.Random().Draws(), 5);
        EXPECT_NE(Fighter(battle, 4).Get<AbilityComponent>().current, nullptr);
    }
}

TEST_F(BattleRules, OnlyTheFirstHitOfAnActionCarriesItsAbility) {
    // The wolf's attack hits at frames 15 and 31 of its action. Its splash rides on the first hit of the action that
    // begins at 102 (hit at 117), is drawn again at 118, and the second hit at 133 leaves it in place.
    FighterSheet wolf = Ranged(Melee(1, 1000, 1), 10.0f);
    wolf.unitType = static_cast<std::int64_t>(UnitType::wolf);
    AbilityParameter splash;
    splash.type = static_cast<std::int64_t>(AbilityType::SplashDamage);
    // The single defender has no neighbours, so the splash has nobody to hurt; the test follows
    // whether the ability is held or used up.
    splash.splashDamage = {{0.5, 2.0}};
    wolf.abilities = {splash};
    const std::vector<AbilityDefinition> rules{{4, 0.0, {}, {}}};
    BattleState battle({1}, 10, Squad({wolf}, Team::_0, rules), Squad({Ranged(Melee(2, 1000, 1), 10.0f)}, Team::_1));
    battle.Initialize();
    StepTo(battle, 102);
    // The action is marked at its start as one whose ability goes off with the hit.
    EXPECT_EQ(Fighter(battle, 4).Get<ActionComponent>().type, ActionType::CastOnAttack);
    StepTo(battle, 117);
    EXPECT_EQ(Fighter(battle, 4).Get<AbilityComponent>().current, nullptr) << "carried by the first hit";
    // By now the ability has been drawn again, and the second hit must not use it up. If it did,
    // current would be null here.
    StepTo(battle, 133);
    EXPECT_NE(Fighter(battle, 4).Get<AbilityComponent>().current, nullptr) << "the second hit is plain";
}

TEST_F(BattleRules, ANewFightersListenersHearItsSpawnInTheFirstPass) {
    BattleState battle({1}, 10, Squad({Melee(1, 10, 1), Melee(3, 10, 1)}, Team::_0),
                       Squad({Melee(2, 10, 1)}, Team::_1));
    // Created before the first step, which is when the new fighters are announced.
    Recorder heard(battle.GetContexts());
    battle.Initialize();
    battle.Step();
    EXPECT_EQ(heard.fighters, 3);
    EXPECT_EQ(heard.positions, 6) << "once in the fighter feature, once in the bullet feature";
    EXPECT_EQ(heard.healths, 3);
    // The last one announced is the first of the other team, and each hears its own values.
    FighterEntity& last = Fighter(battle, 9);
    // Unit ids are handed to this listener, so 2 belongs to the fighter looked up as 9.
    EXPECT_EQ(heard.lastFighterId, 2);
    EXPECT_EQ(heard.lastHealth, 10.0f);
    EXPECT_EQ(heard.lastX, last.Get<PositionComponent>().x);
    EXPECT_EQ(heard.lastY, last.Get<PositionComponent>().y);
    // Still within the waiting time, so nothing moves and no position may be announced again.
    battle.Step();
    EXPECT_EQ(heard.positions, 6) << "nothing moved";
}

TEST_F(BattleRules, BulletsFlyToTheTorsoAndArriveBeforeTheyAreDestroyed) {
    FighterSheet archer = Ranged(Melee(1, 1000, 3), 10.0f);
    archer.melee = false;
    // This attack has the bow's point in the small table, which a ranged fighter needs, and hits
    // at 0.5 s: 51 + 25 = frame 76.
    archer.attackAnim = "attack_r";
    BattleState battle({1}, 10, Squad({archer}, Team::_0), Squad({Ranged(Melee(2, 1000, 1), 10.0f)}, Team::_1));
    Recorder heard(battle.GetContexts());
    battle.Initialize();
    StepTo(battle, 76);  // the shot, at 0.5 s of the attack
    EXPECT_EQ(heard.bullets, 1);
    // Bullets count their ids from 0, apart from the fighters' ids. The pointer is good until the
    // bullet is destroyed.
    BulletEntity* bullet = GetEntityWithId(battle.GetContexts().bullet, 0);
    ASSERT_NE(bullet, nullptr);
    // Fired from the bow's point (4 + 0.5, 1.2) toward the target's torso: its point (0, 1) from where it stands.
    EXPECT_EQ(bullet->Get<TargetPosition>().x, 14.0f);
    EXPECT_EQ(bullet->Get<TargetPosition>().y, 1.0f);
    EXPECT_EQ(heard.lastBulletType, StatOf(Fighter(battle, 4)).bulletType());
    EXPECT_EQ(heard.lastScale, Fighter(battle, 4).Get<ScaleComponent>().value);
    const int moves = heard.bulletMoves;
    // The listener hears the new place in the step that moves the bullet, and its values match the
    // component.
    battle.Step();
    EXPECT_GT(heard.bulletMoves, moves);
    EXPECT_EQ(heard.lastBulletX, bullet->Get<PositionComponent>().x);
    EXPECT_EQ(heard.lastBulletY, bullet->Get<PositionComponent>().y);
    while (heard.arrivals == 0) battle.Step();
    // The target strikes back for 1, and the recorder hears that too, so a last damage of 3 must
    // come from the arrow. It is dealt no later than the step that announces the bullet's end.
    EXPECT_EQ(heard.lastDamage, 3.0f);
    EXPECT_EQ(Fighter(battle, 9).Get<HealthComponent>().value, 997.0f);
    // Looked up afresh, since the earlier pointer no longer leads to a living bullet.
    EXPECT_EQ(GetEntityWithId(battle.GetContexts().bullet, 0), nullptr) << "destroyed by the clean-up";
}

}  // namespace
}  // namespace Vorn::Testing
