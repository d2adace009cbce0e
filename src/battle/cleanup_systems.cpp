/*
 * Ends each step by destroying the bullets marked as destroyed and by taking the one-step signals
 * off the fighters. Both systems act only in the clean-up pass, so whatever ran in the execute
 * pass could still read the marks and signals.
 */
#include "battle/battle_system_parts.h"

namespace Vorn {

namespace {

// Bullets are only marked during the step and go here, all together.
class DestroyEntitySystem final : public Engine::Ecs::System {
public:
    explicit DestroyEntitySystem(Contexts& contexts)
        : bullets_(contexts.bullet),
          destroyed_(contexts.bullet.GetGroup(BulletContext::MatcherOf<DestroyedComponent>())) {}

    void Cleanup() override {
        // Works on a copy, because destroying a bullet takes it out of the group being walked.
        buffer_.assign(destroyed_.Entities().begin(), destroyed_.Entities().end());
        for (BulletEntity* bullet : buffer_) bullets_.Destroy(*bullet);
    }

private:
    BulletContext& bullets_;
    Engine::Ecs::Group<BulletTraits>& destroyed_;
    std::vector<BulletEntity*> buffer_;
};

/// Clears the signals that last one step, after that step's event systems have told of them.
class CleanUpSystem final : public Engine::Ecs::System {
public:
    explicit CleanUpSystem(Contexts& contexts)
        : withId_(contexts.fighter.GetGroup(FighterContext::MatcherOf<IdComponent>())) {}

    void Cleanup() override {
        // The group asks only for an id, so dead fighters are cleared as well.
        buffer_.assign(withId_.Entities().begin(), withId_.Entities().end());
        for (FighterEntity* fighter : buffer_) {
            fighter->Set<EvasionComponent>(false);
            fighter->Set<IdleComponent>(false);
            fighter->Set<PoisonOnComponent>(false);
            fighter->Set<PoisonOffComponent>(false);
            fighter->Set<StunOffComponent>(false);
            // Without this the same attack trigger would still be on the fighter in the next step.
            fighter->RemoveIfPresent<AttackTriggerComponent>();
        }
    }

private:
    Engine::Ecs::Group<FighterTraits>& withId_;
    std::vector<FighterEntity*> buffer_;
};

}  // namespace

void AddCleanupSystems(Feature& list, Contexts& contexts) {
    list.Add<DestroyEntitySystem>(contexts);
    list.Add<CleanUpSystem>(contexts);
}

}  // namespace Vorn
