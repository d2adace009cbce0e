// The mission ladder that the sandbox serves, held to what a fair ladder needs: ids the battle can tell apart, a
// background for every chapter, and every level won in order by a new castle's squad that trains a little, in a
// battle that ends.

#include <random>
#include <set>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "battle/battle_state.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/mission_launcher.h"
#include "net/sandbox_fixture.h"
#include "protocol/messages/get_mission_data_list.h"
#include "records/game_data.h"
#include "records/mission_data.h"
#include "records/unit_data.h"
#include "records/unit_stat_value.h"
#include "sandbox/handlers.h"
#include "support/base/test_data.h"

namespace Vorn {
namespace {

constexpr std::int64_t IdBits = (std::int64_t{1} << 30) - 1;
/// Far beyond any fair fight (50 steps a second): a battle that outlasts it would never end on screen.
constexpr std::int32_t StepCap = 50 * 60 * 5;

struct Ladder {
    Sandbox::Content content = Sandbox::Content::Load(SandboxContent());
    std::shared_ptr<GetMissionDataList::response> list =
        Sandbox::ReadContentRecord<GetMissionDataList::response>(SandboxContent() + "/missions/missions.json");

    Ladder() {
        content.animationTable =
            (Testing::DataPath("..") / "content" / "battle" / "animations.txt").lexically_normal().string();
        content.ServeOnThisThread();
    }
};

/// The new castle's dwellers, each stat raised by the sessions of training that the player has had by that level.
std::vector<std::shared_ptr<UnitData>> ReferenceSquad(const Sandbox::Content& content, std::int64_t level) {
    GameData account;
    account.DecodeAt(content.newAccount);
    const auto trained = static_cast<std::int64_t>((level - 1) / 3);
    std::vector<std::shared_ptr<UnitData>> squad;
    for (const auto& unit : account.unitData()) {
        for (const auto& stat : unit->mutable_baseStat()) stat->set_value(stat->value() + trained);
        squad.push_back(unit);
    }
    return squad;
}

std::vector<std::int64_t> Randoms(std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::int64_t> numbers(512);
    for (auto& number : numbers) number = std::uniform_int_distribution<std::int64_t>(0, 16777216)(random);
    return numbers;
}

TEST(MissionContent, IdsAreUniquePerSideInTheBattlesBits) {
    Ladder ladder;
    ASSERT_GE(ladder.list->dataList().size(), 30u);
    for (const auto& mission : ladder.list->dataList()) {
        std::set<std::int64_t> ids;
        for (const auto& unit : MissionLauncher::GetMissionMonsters(*mission)) {
            EXPECT_TRUE(ids.insert(unit->id() & IdBits).second) << "level " << mission->level() << " " << unit->id();
            EXPECT_EQ(unit->id() & IdBits, unit->id()) << "level " << mission->level();
        }
    }
}

TEST(MissionContent, EveryChapterHasItsBackground) {
    Ladder ladder;
    const auto settings = ProjectSettings::Load(Testing::DataPath("../content/settings"));
    const auto& backgrounds = settings.sprites.BattleBackground.missionBackground;
    std::size_t bosses = 0;
    for (const auto& mission : ladder.list->dataList()) bosses += mission->HasBoss() ? 1 : 0;
    EXPECT_EQ(ladder.list->dataList().back()->HasBoss(), true) << "the last chapter ends with a boss";
    ASSERT_LE(bosses, backgrounds.size());
    for (const auto& background : backgrounds) EXPECT_FALSE(background.empty());
}

TEST(MissionContent, ASquadThatTrainsALittleWinsEveryLevelInOrder) {
    Ladder ladder;
    for (const auto& mission : ladder.list->dataList()) {
        const auto level = mission->level();
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            auto record = BattleDataProvider::Create(ReferenceSquad(ladder.content, level),
                                                     MissionLauncher::GetMissionMonsters(*mission), Randoms(seed),
                                                     16777216, nullptr);
            BattleState battle(record->randomNumbers, record->randomMax, std::move(record->team0Fighters),
                               std::move(record->team1Fighters));
            battle.Initialize();
            std::int32_t steps = 0;
            while (!battle.Winner() && steps < StepCap) {
                battle.Step();
                ++steps;
            }
            ASSERT_TRUE(battle.Winner().has_value()) << "level " << level << " never ends";
            EXPECT_EQ(*battle.Winner(), BattleConstants::Team::_0) << "level " << level << " seed " << seed;
        }
    }
}

}  // namespace
}  // namespace Vorn
