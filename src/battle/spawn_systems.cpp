/*
 * Sets up a battle and lets it begin after a pause. Initialisation creates the battle-wide
 * components and one entity per fighter, placed in formation. From then on one system advances the
 * shared frame number, while another counts its own calls and finally marks the fighters ready,
 * which is the signal that the target search waits for. The entities point into the squad lists
 * they were made from, so those lists must outlive the battle and stay unchanged during it.
 */
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "battle/battle_debug.h"
#include "battle/battle_system_bases.h"
#include "battle/battle_system_parts.h"
#include "engine/core/numbers.h"

namespace Vorn {

namespace {

using Team = BattleConstants::Team;

// Multiples of Y_DIFF: the middle, the two edges, then the two places between them.
constexpr std::array<float, 5> FormationOffsets{0.0f, 1.0f, -1.0f, 0.5f, -0.5f};

class BattleInitSystem final : public Engine::Ecs::System {
public:
    BattleInitSystem(Contexts& contexts, std::vector<FighterStat>& team0, std::vector<FighterStat>& team1)
        : contexts_(contexts), team0_(team0), team1_(team1) {}

    void Initialize() override {
        contexts_.battle.SetUnique<BattleFrameComponent>(0);
        contexts_.battle.SetUnique<AttackExecuteListComponent>();
        contexts_.battle.SetUnique<AbilityExecuteListComponent>();
        InitFighters(team0_, Team::_0);
        InitFighters(team1_, Team::_1);
    }

    void CreateFighter(const FighterStat& data, float posX, float posY) {
        FighterEntity& fighter = contexts_.fighter.CreateEntity();
        fighter.Add<IdComponent>(data.battleId());
        // Stores the address of the list's element, not a copy. Sorting or resizing the squad
        // after this would leave the entity with the wrong fighter or a dangling pointer; the
        // ability view below depends on the list in the same way.
        fighter.Add<StatComponent>(&data);
        fighter.Add<PositionComponent>(posX, posY);
        fighter.Add<HealthComponent>(static_cast<float>(data.currentHp()));
        fighter.Add<ScaleComponent>(data.scaleBody());
        fighter.Add<BuffCollectionComponent>();
        if (!data.abilities().empty()) fighter.Add<AbilityComponent>(0, nullptr, data.abilities());
        // Side 1 stands on the right and so starts flipped.
        fighter.Add<FlipComponent>(data.team() == Team::_1);
        fighter.Add<NewFighterComponent>(data.unitId());
    }

private:
    // Sorts the squad in place, shortest range first, so that close fighters get the front places;
    // the unit id settles equal ranges. This must be finished before the first entity takes an
    // address.
    void InitFighters(std::vector<FighterStat>& squad, Team team) {
        std::stable_sort(squad.begin(), squad.end(), [](const FighterStat& a, const FighterStat& b) {
            if (a.range() != b.range()) return a.range() < b.range();
            return a.unitId() < b.unitId();
        });
        LogSquad(squad, team);
        std::size_t slot = 0;
        float depth = 0.0f;
        for (const FighterStat& fighter : squad) {
            // Columns hold three and two fighters in turn. Fighters one to three of side 0 stand
            // at x 4, the next two at 2.5, the sixth at 1 again in the middle; side 1 mirrors this
            // from the scene's width.
            const float front = 4.0f - depth;
            const float x = team == Team::_0 ? front : BattleConstants::BATTLE_SCENE_WIDTH - front;
            // A body scaled above 1 gets a fixed height but still uses up its slot.
            const float y = fighter.scaleBody() > 1.0f ? 1.1f : FormationOffsets[slot] * BattleConstants::Y_DIFF;
            CreateFighter(fighter, x, y);
            if (slot == 2 || slot == 4) depth = depth + 1.5f;
            slot = (slot + 1) % FormationOffsets.size();
        }
    }

    void LogSquad(const std::vector<FighterStat>& squad, Team team) {
        if (!BattleDebug::Enabled()) return;
        std::string line = fmt::format("team-{} fighters: ", team == Team::_0 ? 0 : 1);
        for (std::size_t i = 0; i < squad.size(); ++i) {
            line += std::to_string(squad[i].unitId()) + (i + 1 < squad.size() ? ", " : ".");
        }
        BattleDebug::Log(contexts_, line);
    }

    Contexts& contexts_;
    std::vector<FighterStat>& team0_;
    std::vector<FighterStat>& team1_;
};

class UpdateSystem final : public Engine::Ecs::System {
public:
    explicit UpdateSystem(Contexts& contexts) : battle_(contexts.battle) {}

    void Execute() override {
        const std::int32_t frame = battle_.Unique<BattleFrameComponent>().value;
        battle_.ReplaceUnique<BattleFrameComponent>(Engine::WrapAdd(frame, 1));
    }

private:
    BattleContext& battle_;
};

class BattleStartSystem final : public Engine::Ecs::System {
public:
    static constexpr std::int32_t DELAY_FRAMES = 50;

    explicit BattleStartSystem(Contexts& contexts)
        : withId_(contexts.fighter.GetGroup(FighterContext::MatcherOf<IdComponent>())) {}

    void Execute() override {
        if (frame_ > DELAY_FRAMES) return;
        // The first 50 calls only count. The 51st finds 50, marks the fighters and leaves 51
        // behind, so the check above stops all later calls.
        if (frame_++ != DELAY_FRAMES) return;
        buffer_.assign(withId_.Entities().begin(), withId_.Entities().end());
        for (FighterEntity* fighter : buffer_) fighter->Set<ReadyComponent>(true);
    }

private:
    Engine::Ecs::Group<FighterTraits>& withId_;
    std::vector<FighterEntity*> buffer_;
    std::int32_t frame_ = 0;
};

}  // namespace

void AddBattleInitSystem(Feature& list, Contexts& contexts, std::vector<FighterStat>& team0,
                         std::vector<FighterStat>& team1) {
    list.Add<BattleInitSystem>(contexts, team0, team1);
}

void AddUpdateSystem(Feature& list, Contexts& contexts) { list.Add<UpdateSystem>(contexts); }
void AddBattleStartSystem(Feature& list, Contexts& contexts) { list.Add<BattleStartSystem>(contexts); }

}  // namespace Vorn
