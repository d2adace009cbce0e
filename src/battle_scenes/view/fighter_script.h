#pragma once
/// The on-screen counterparts of a battle's fighters and bullets. The battle view manager makes them: for each new
/// fighter a `FighterScript` on the dweller's body, a `HealthBar` and a `FighterShadow`; for each new bullet a
/// `BulletScript` on a pooled bullet object. They turn the battle's events into animations, mirroring, depth,
/// floating numbers, effects, a red flash and sounds, and never change the battle.

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/battle_events.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Vorn::Engine {
class RectTransform;
class SkeletonAnimation;
}  // namespace Vorn::Engine

namespace Vorn {

struct Contexts;
class AssetsBinding;
class BattleViewManager;
class HealthBar;
class LocalizedLabel;
class LocalizedTextPool;
class ParticleObject;
class ParticleObjectPool;
class SoundSettings;
class UnitView;

/// A view of one battle entity.
template <typename Traits>
class IView {
public:
    virtual ~IView() = default;
    virtual void Link(Engine::Ecs::Entity<Traits>& entity, Contexts& contexts) = 0;
};

class FighterScript : public Engine::Component,
                      public IView<FighterTraits>,
                      public IFighterPositionListener,
                      public IMovingListener,
                      public IDeadListener,
                      public IIdleListener,
                      public IActionAnimationListener,
                      public IFlipListener,
                      public IHealthListener,
                      public IBeAttackedListener,
                      public IEvasionListener,
                      public IHealingListener,
                      public ISplashDamageListener,
                      public IPoisonOnListener,
                      public IPoisonOffListener,
                      public IPoisonDamageListener,
                      public IStunOnListener,
                      public IStunOffListener {
public:
    /// The hit flash's peak tint and its length in game seconds.
    static constexpr glm::vec3 FlashColour{1.0f, 0.3f, 0.3f};
    static constexpr float FlashSeconds = 0.2f;

    /// Registers for its entity's sixteen events and stands where the entity stands.
    void Link(FighterEntity& entity, Contexts& contexts) override;
    void PlayAnimation(const std::string& name, float speed, bool loop);

    void OnPosition(FighterEntity& entity, float x, float y) override;
    void OnMoving(FighterEntity& entity) override;
    void OnDead(FighterEntity& entity) override;
    void OnIdle(FighterEntity& entity) override;
    void OnActionAnimation(FighterEntity& entity, const std::string& animationName, float speed) override;
    void OnFlip(FighterEntity& entity, bool value) override;
    void OnHealth(FighterEntity& entity, float value) override;
    void OnBeAttacked(FighterEntity& entity, float damage, bool critical) override;
    void OnEvasion(FighterEntity& entity) override;
    void OnHealing(FighterEntity& entity, float value) override;
    void OnSplashDamage(FighterEntity& entity, float value) override;
    void OnPoisonOn(FighterEntity& entity) override;
    void OnPoisonOff(FighterEntity& entity) override;
    void OnPoisonDamage(FighterEntity& entity, float value) override;
    void OnStunOn(FighterEntity& entity) override;
    void OnStunOff(FighterEntity& entity) override;

    UnitView* View() const { return _view.Get(); }
    FighterEntity* Entity() const { return _entity; }
    glm::vec3 HeadWorldPos() const;
    glm::vec3 TorsoPosWorld() const;
    /// 0.01 in front of the torso, where texts and hit effects appear.
    glm::vec3 HitPointPos() const;
    bool IsDead() const;
    /// The tint of the hit flash at its k-th fixed step of `frames`, from the figure's own colour.
    static glm::vec4 FlashTint(glm::vec4 normal, int k, int frames);
    /// The clip list a hit plays.
    static std::string HitSoundSlot(bool critical, bool hasCriticalClip, std::int32_t bulletType, bool hasMagic,
                                    bool hasArrow);
    /// Seconds a cast effect plays for an animation of this length at this speed.
    static float CastEffectSeconds(float animationSeconds, float speed);

    Engine::Ref<Vorn::HealthBar> HealthBar;
    BattleViewManager* ViewManager = nullptr;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Engine::SkeletonAnimation* Skeleton() const;
    ParticleObject* PlayParticle(ParticleObjectPool& pool, glm::vec3 world);
    void FloatText(LocalizedLabel& text, LocalizedTextPool& pool, bool critical);
    void PlayHitSound(bool critical);
    void PlayRandom(const std::vector<std::string>& clips);
    Engine::Routine Flash();
    Engine::Routine StopAfter(Engine::Ref<ParticleObject> effect, int steps);

    FighterEntity* _entity = nullptr;
    Engine::Ref<UnitView> _view;
    glm::vec4 _normalColour{1.0f};
    Engine::Ref<ParticleObject> _poison;
    Engine::Ref<ParticleObject> _stun;
    Engine::RoutineHandle _flash;
    Engine::Tweener _tweener;
    Engine::Inject<AssetsBinding> _assetsBinding;
    Engine::InjectOptional<SoundSettings> _soundSettings;
    static inline std::mt19937 _random{std::random_device{}()};
};

/// The health over a fighter's head, hidden until its health first changes and again at 0.
class HealthBar : public Engine::Component {
public:
    static constexpr float Lift = 0.8f;

    void Bind(Engine::Fields& fields) override;
    void SetHealth(float value);
    void SetMaxHealth(float value) { _maxHealth = value; }
    void SetFighter(FighterScript& fighter) { _fighter = Engine::Ref<FighterScript>(&fighter); }
    FighterScript* Fighter() const { return _fighter.Get(); }
    float Progress() const { return _progress; }
    float Health() const { return _health; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::RectTransform> _progressSprite;
    Engine::Ref<FighterScript> _fighter;
    float _health = 0;
    float _maxHealth = 0;
    float _progress = 0;
    glm::vec2 _fullSize{0.0f};
};

/// The shadow under a fighter's torso, behind every fighter.
class FighterShadow : public Engine::Component {
public:
    void SetFighter(FighterScript& fighter) { _fighter = Engine::Ref<FighterScript>(&fighter); }
    FighterEntity* Entity = nullptr;

protected:
    void OnLateUpdate() override;

private:
    Engine::Ref<FighterScript> _fighter;
};

/// A bullet in flight: it follows its entity and goes back to its pool when the bullet is destroyed.
class BulletScript : public Engine::Component,
                     public IView<BulletTraits>,
                     public IBulletPositionListener,
                     public IDestroyedListener {
public:
    void Link(BulletEntity& entity, Contexts& contexts) override;
    /// Draws the bullet just in front of its shooter as it stands now.
    void SetFighter(FighterScript& fighter);
    void OnPosition(BulletEntity& entity, float x, float y) override;
    void OnDestroyed(BulletEntity& entity) override;

    std::function<void()> Destroyed;

private:
    BulletEntity* _entity = nullptr;
    float _depth = 0;
};

}  // namespace Vorn
