/*
 * Shows battle events on screen: a fighter, its health bar, its shadow and its bullets each take
 * their state from an entity or from the fighter beside them. `Link` subscribes a view to its
 * entity, and the listener callbacks then drive the skeleton, the pooled texts and effects, and
 * the sounds. Base animations share track 0, floating texts run on the fighter's own tweener, and
 * flashes and cast effects run as routines on fixed steps. The bar and shadow read the fighter's
 * position in late update, and a bullet takes its depth from its shooter.
 */
#include "battle_scenes/view/fighter_script.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "app/localized_label.h"
#include "app/localized_text_pool.h"
#include "app/particle_object.h"
#include "app/settings.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "battle/battle_debug.h"
#include "battle/contexts.h"
#include "battle/fighter_stat.h"
#include "battle_scenes/view/battle_view_manager.h"
#include "dwellers/view/unit_view.h"
#include "engine/animation/easing.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "records/enums.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

constexpr float TextScale = 0.3f;
constexpr float CriticalRise = 2.2f;
constexpr float NormalRiseMin = 1.5f, NormalRiseMax = 1.7f;
constexpr float StunAboveHead = 0.9f;

}  // namespace

// Fighter.

void FighterScript::OnCreate() {
    _view = Engine::Ref<UnitView>(GetComponent<UnitView>());
    // Kept before any flash can change the tint: `Flash` computes each step from this colour and
    // ends on it. Without a skeleton it stays white.
    if (auto* skeleton = Skeleton()) _normalColour = skeleton->Skeleton().tint;
}

Engine::SkeletonAnimation* FighterScript::Skeleton() const {
    UnitView* view = _view.Get();
    return view ? view->skeletonAnimation.Get() : nullptr;
}

void FighterScript::Link(FighterEntity& entity, Contexts&) {
    _entity = &entity;
    AddFighterPositionListener(entity, *this);
    AddMovingListener(entity, *this);
    AddDeadListener(entity, *this);
    AddIdleListener(entity, *this);
    AddActionAnimationListener(entity, *this);
    AddFlipListener(entity, *this);
    AddHealthListener(entity, *this);
    AddBeAttackedListener(entity, *this);
    AddEvasionListener(entity, *this);
    AddHealingListener(entity, *this);
    AddSplashDamageListener(entity, *this);
    AddPoisonOnListener(entity, *this);
    AddPoisonOffListener(entity, *this);
    AddPoisonDamageListener(entity, *this);
    AddStunOnListener(entity, *this);
    AddStunOffListener(entity, *this);
    // The entity must already carry a position, as it is read here unchecked. Depth starts at 0
    // and becomes y + 10 with the first `OnPosition`.
    const PositionComponent& at = entity.Get<PositionComponent>();
    Transform().SetLocalPosition({at.x, at.y, 0.0f});
}

void FighterScript::OnDestroy() { _entity = nullptr; }

void FighterScript::OnStart() {
    auto* skeleton = Skeleton();
    if (!skeleton || !skeleton->IsInitialised()) return;
    // Track 0 belongs to `PlayAnimation`, so the ambient loops start at 1 and keep running while
    // the base animation changes. Two matching animations take tracks 1 and 2.
    int track = 1;
    for (const auto& animation : skeleton->Skeleton().Data().animations) {
        if (animation.name.starts_with("loop_")) skeleton->Tracks().SetAnimation(track++, animation.name, true);
    }
}

void FighterScript::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

// A request made before the skeleton is initialised is dropped, not queued. The speed is set on
// the whole set of tracks, not on track 0 alone.
void FighterScript::PlayAnimation(const std::string& name, float speed, bool loop) {
    auto* skeleton = Skeleton();
    if (!skeleton || !skeleton->IsInitialised()) return;
    skeleton->Tracks().timeScale = speed;
    skeleton->Tracks().SetAnimation(0, name, loop);
}

bool FighterScript::IsDead() const { return _entity && _entity->Has<DeadComponent>(); }

glm::vec3 FighterScript::HeadWorldPos() const { return _view ? _view->HeadPosWorld() : Transform().Position(); }
glm::vec3 FighterScript::TorsoPosWorld() const { return _view ? _view->TorsoPosWorld() : Transform().Position(); }
glm::vec3 FighterScript::HitPointPos() const { return TorsoPosWorld() - glm::vec3(0.0f, 0.0f, 0.01f); }

// Depth follows height, and a smaller z is nearer the viewer: a fighter at y = -2 gets z = 8 and
// covers one at y = 1 with z = 11.
void FighterScript::OnPosition(FighterEntity&, float x, float y) { Transform().SetLocalPosition({x, y, y + 10.0f}); }

void FighterScript::OnMoving(FighterEntity&) { PlayAnimation("run", 1.0f, true); }

void FighterScript::OnDead(FighterEntity&) {
    PlayAnimation("die", 1.0f, false);
    if (!_view || !_view->Data()) return;
    const std::string clip = _assetsBinding->GetFighterDieAudioClip(_view->Data()->UnitType(), _random);
    if (!clip.empty()) AudioClipExtension::PlaySound(clip);
}

void FighterScript::OnIdle(FighterEntity&) {
    // A late idle event must not replace the "die" animation on track 0.
    if (!IsDead()) PlayAnimation("idle", 1.0f, true);
}

// Ends the effect half a second before the animation does, but never gives less than 0.1 s. A 2 s
// cast at speed 2 gives 2 / 2 - 0.5 = 0.5 s; a 0.5 s cast at speed 1 gives 0, raised to 0.1. The
// speed must be above zero.
float FighterScript::CastEffectSeconds(float animationSeconds, float speed) {
    return std::max(0.1f, animationSeconds / speed - 0.5f);
}

void FighterScript::OnActionAnimation(FighterEntity&, const std::string& animationName, float speed) {
    if (IsDead()) return;
    auto* skeleton = Skeleton();
    const Engine::SkeletonAnimationData* cast = animationName == "cast" && skeleton && skeleton->IsInitialised()
                                                    ? skeleton->Skeleton().Data().FindAnimation("cast")
                                                    : nullptr;
    // The effect needs both the "cast" name and a skeleton that has such an animation, since its
    // length comes from there. Other actions go straight to `PlayAnimation`.
    if (cast && ViewManager) {
        if (ParticleObject* effect = PlayParticle(ViewManager->CastEffectPool(), Transform().Position())) {
            const float seconds = CastEffectSeconds(cast->duration, speed);
            // Seconds become fixed steps at 50 to the second, so 0.5 s waits 25 steps.
            StartRoutine(StopAfter(Engine::Ref<ParticleObject>(effect), int(seconds * 50.0f)));
        }
    }
    PlayAnimation(animationName, speed, false);
}

Engine::Routine FighterScript::StopAfter(Engine::Ref<ParticleObject> effect, int steps) {
    for (int i = 0; i < steps; ++i) co_await Engine::FixedStep();
    // The effect may have gone during the wait, so the reference is resolved only now.
    if (auto* live = effect.Get()) live->Stop();
}

void FighterScript::OnFlip(FighterEntity&, bool value) {
    glm::vec3 scale = Transform().LocalScale();
    // Taking the absolute value first makes repeated events harmless: -1.2 with `true` stays -1.2
    // instead of turning back.
    scale.x = value ? -std::abs(scale.x) : std::abs(scale.x);
    Transform().SetLocalScale(scale);
}

void FighterScript::OnHealth(FighterEntity&, float value) {
    if (!HealthBar) return;
    HealthBar->SetHealth(value);
    // Must follow `SetHealth`, which shows the bar again for any value above 0.
    if (IsDead()) HealthBar->Object().SetActive(false);
}

void FighterScript::OnBeAttacked(FighterEntity&, float damage, bool critical) {
    if (damage > 0 && ViewManager) {
        // Two flashes at once would both write the tint. Stopping one halfway may leave the figure
        // reddish, but the new one starts from `_normalColour`, so the red does not build up.
        _flash.Stop();
        _flash = StartRoutine(Flash());
        LocalizedTextPool& pool = critical ? ViewManager->HitCritTextPool() : ViewManager->HitTextPool();
        if (LocalizedLabel* text = pool.Rent()) {
            // The fraction is cut off, not rounded: 12.9 shows as 12.
            text->SetPlainText(fmt::format("{}", std::int64_t(damage)));
            if (auto* label = text->GetComponent<Engine::Label>()) {
                // Set before `FloatText`, which keeps the red, green and blue but forces alpha to
                // 1.
                label->SetColour(critical ? ViewManager->CriticalTextColor : ViewManager->HitTextColor);
            }
            FloatText(*text, pool, critical);
        }
        if (critical) ViewManager->ShakeCamera();
    }
    // Outside the damage check, so a hit for 0 still sounds, without flash or number.
    PlayHitSound(critical);
}

// The first match wins: critical, then bullet type, then the plain hit. A kind without clips falls
// through, so a critical arrow hit with no critical clip gives "hitArrow" if arrow clips exist.
std::string FighterScript::HitSoundSlot(bool critical, bool hasCriticalClip, std::int32_t bulletType, bool hasMagic,
                                        bool hasArrow) {
    if (critical && hasCriticalClip) return "criticalHit";
    if (static_cast<BulletType>(bulletType) == BulletType::Magic && hasMagic) return "hitMagic";
    if (static_cast<BulletType>(bulletType) == BulletType::Arrow && hasArrow) return "hitArrow";
    return "hit";
}

void FighterScript::PlayHitSound(bool critical) {
    if (!_soundSettings || !_entity || !_entity->Has<StatComponent>()) return;
    const std::string slot =
        HitSoundSlot(critical, !_soundSettings->Clip("criticalHit").empty(), StatOf(*_entity).bulletType(),
                     !_soundSettings->Clips("hitMagic").empty(), !_soundSettings->Clips("hitArrow").empty());
    // The critical slot is read as a single clip, the others as lists. It is chosen only when its
    // clip is not empty, so no further check is needed here.
    if (slot == "criticalHit") {
        AudioClipExtension::PlaySound(_soundSettings->Clip(slot));
    } else {
        PlayRandom(_soundSettings->Clips(slot));
    }
}

void FighterScript::PlayRandom(const std::vector<std::string>& clips) {
    // Must come first: `size() - 1` on an empty list would wrap to a huge upper bound.
    if (clips.empty()) return;
    AudioClipExtension::PlaySound(clips[std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(_random)]);
}

void FighterScript::OnEvasion(FighterEntity&) {
    if (ViewManager) {
        if (LocalizedLabel* text = ViewManager->EvasionTextPool().Rent()) {
            FloatText(*text, ViewManager->EvasionTextPool(), false);
        }
    }
    if (_soundSettings) {
        const std::string& clip = _soundSettings->Clip("evasion");
        if (!clip.empty()) AudioClipExtension::PlaySound(clip);
    }
}

void FighterScript::OnHealing(FighterEntity&, float) {
    if (ViewManager) PlayParticle(ViewManager->HealingEffectPool(), HitPointPos());
}

void FighterScript::OnSplashDamage(FighterEntity&, float) {
    if (ViewManager) PlayParticle(ViewManager->SplashEffectPool(), HitPointPos());
}

void FighterScript::OnPoisonOn(FighterEntity&) {
    // Poisoning an already poisoned fighter replaces the effect, so at most one is tracked. The
    // reference is cleared at once, so a failed rent cannot leave it on the stopped effect.
    if (auto* running = _poison.Get()) running->Stop();
    _poison = {};
    if (ViewManager) {
        if (ParticleObject* effect = PlayParticle(ViewManager->PoisonEffectPool(), HitPointPos())) {
            _poison = Engine::Ref<ParticleObject>(effect);
        }
    }
}

void FighterScript::OnPoisonOff(FighterEntity&) {
    if (auto* running = _poison.Get()) running->Stop();
    _poison = {};
}

void FighterScript::OnPoisonDamage(FighterEntity&, float value) {
    if (!ViewManager) return;
    if (LocalizedLabel* text = ViewManager->PoisonTextPool().Rent()) {
        // The full qualification reaches the free function that formats the number; the member
        // `FloatText` would hide it.
        text->SetPlainText(::Vorn::FloatText(value));
        FloatText(*text, ViewManager->PoisonTextPool(), false);
    }
}

void FighterScript::OnStunOn(FighterEntity&) {
    // A dead fighter keeps its "die" pose and gets no stun effect. `OnStunOff` has no such check,
    // so a stun that outlasts its fighter is still cleared.
    if (IsDead()) return;
    PlayAnimation("idle", 1.0f, true);
    if (auto* running = _stun.Get()) running->Stop();
    _stun = {};
    if (ViewManager) {
        const glm::vec3 at = HeadWorldPos() + glm::vec3(0.0f, StunAboveHead, 0.0f);
        if (ParticleObject* effect = PlayParticle(ViewManager->StunEffectPool(), at)) {
            _stun = Engine::Ref<ParticleObject>(effect);
        }
    }
}

void FighterScript::OnStunOff(FighterEntity&) {
    if (auto* running = _stun.Get()) running->Stop();
    _stun = {};
}

// A stopped effect finishes its particles and goes back to its pool by itself.
ParticleObject* FighterScript::PlayParticle(ParticleObjectPool& pool, glm::vec3 world) {
    ParticleObject* effect = pool.Rent();
    if (!effect) return nullptr;
    // As a child of the fighter the effect moves with it. The world position is set after that, so
    // it is the parent's current place that it is worked out against.
    effect->Object().SetParent(&Object(), true);
    effect->Transform().SetPosition(world);
    effect->Play();
    return effect;
}

void FighterScript::FloatText(LocalizedLabel& text, LocalizedTextPool& pool, bool critical) {
    Engine::GameObject& object = text.Object();
    object.Transform().SetPosition(HitPointPos());
    // A returned label still has the last run's end state, scale 1.1 and alpha 0, so scale and
    // alpha are both reset before it shows.
    object.Transform().SetLocalScale({TextScale, TextScale, 1.0f});
    auto* label = text.GetComponent<Engine::Label>();
    if (label) {
        glm::vec4 colour = label->Colour();
        colour.a = 1.0f;
        label->SetColour(colour);
    }
    const float rise =
        critical ? CriticalRise : std::uniform_real_distribution<float>(NormalRiseMin, NormalRiseMax)(_random);
    const Engine::Ref<Engine::Referent> target(object);
    Engine::Transform* transform = &object.Transform();
    // Read after the label was moved to the hit point. From y = 1 a critical text ends at 3.2, a
    // normal one between 2.5 and 2.7.
    const float endY = transform->Position().y + rise;

    // The run lasts 0.8 s: the rise takes 0 to 0.7 and the fade 0.7 to 0.8. The inserted scalings
    // run beside the rise, growing to 1.5 by 0.4 and settling at 1.1 by 0.65.
    auto sequence = std::make_unique<Engine::TweenSequence>();
    auto rising = Engine::Tweens::To<float>(
        target, [transform] { return transform->Position().y; },
        [transform](const float& y) {
            glm::vec3 at = transform->Position();
            at.y = y;
            transform->SetPosition(at);
        },
        endY, 0.7f);
    rising->SetEase(Engine::Ease::OutCubic);
    sequence->Append(std::move(rising));
    if (label) {
        const Engine::Ref<Engine::Label> fading(*label);
        sequence->Append(Engine::Tweens::To<float>(
            target, [fading] { return fading ? fading->Colour().a : 0.0f; },
            [fading](const float& alpha) {
                if (!fading) return;
                glm::vec4 colour = fading->Colour();
                colour.a = alpha;
                fading->SetColour(colour);
            },
            0.0f, 0.1f));
    }
    sequence->Insert(0.0f, Engine::Tweens::ScaleLocal(object, glm::vec3(1.5f, 1.5f, 1.0f), 0.4f));
    sequence->Insert(0.35f, Engine::Tweens::ScaleLocal(object, glm::vec3(1.1f, 1.1f, 1.0f), 0.3f));
    const Engine::Ref<LocalizedLabel> back(text);
    // The pool is captured by reference and must outlive the sequence. The label goes back only on
    // completion, and only if it still exists.
    sequence->OnComplete([&pool, back] {
        if (auto* live = back.Get()) pool.Return(*live);
    });
    _tweener.Add(std::move(sequence));
}

// The strength s climbs from 0 to 1 and falls back in a straight line. With 10 frames it is 0.2 at
// k = 1, 1 at k = 5 and 0 at k = 10, so a white figure's green goes 0.86, 0.3, 1. Alpha is kept,
// and `frames` must not be 0.
glm::vec4 FighterScript::FlashTint(glm::vec4 c, int k, int frames) {
    const float step = 2.0f / float(frames);
    const float s = 1.0f - std::abs(1.0f - float(k) * step);
    return {c.r + s * (1.0f - c.r), c.g - (c.g - FlashColour.g) * s, c.b - (c.b - FlashColour.b) * s, c.a};
}

// Stepped with the battle, so that it follows the battle's speed.
Engine::Routine FighterScript::Flash() {
    const int frames = int(FlashSeconds / Engine::FrameTime::FixedDelta);
    for (int k = 1; k <= frames; ++k) {
        co_await Engine::FixedStep();
        if (auto* skeleton = Skeleton()) skeleton->Skeleton().tint = FlashTint(_normalColour, k, frames);
    }
    co_await Engine::FixedStep();
    // One more step puts back the exact colour, free of rounding left by the last tint.
    if (auto* skeleton = Skeleton()) skeleton->Skeleton().tint = _normalColour;
}

// Health bar.

void HealthBar::Bind(Engine::Fields& fields) { fields.Link("progress", _progressSprite); }

void HealthBar::OnStart() {
    Object().SetActive(false);
    // The full width is measured once, before late updates shorten the sprite.
    _fullSize = _progressSprite->SizeDelta();
}

void HealthBar::SetHealth(float value) {
    _health = value;
    // The maximum must be set beforehand: at 0 the bar stays empty, and a later `SetMaxHealth`
    // counts only from the next call here. With a maximum of 120, 30 gives 0.25 and 150 is held at
    // 1.
    _progress = _maxHealth > 0 ? std::clamp(value / _maxHealth, 0.0f, 1.0f) : 0.0f;
    Object().SetActive(value > 0);
}

void HealthBar::OnLateUpdate() {
    FighterScript* fighter = _fighter.Get();
    if (!fighter) return;
    const UnitView* view = fighter->View();
    // Scaled bodies lift the bar in proportion: a body scale of 1.5 gives 0.8 * 1.5 = 1.2.
    const float lift =
        view && view->Data() && view->Data()->HasScaleBody() ? Lift * float(view->Data()->scaleBody()) : Lift;
    Transform().SetPosition(fighter->HeadWorldPos() + glm::vec3(0.0f, lift, 0.0f));
    // Computed from the full width, not the current one, or the bar would shrink further every
    // frame.
    _progressSprite->SetSizeDelta({_fullSize.x * _progress, _fullSize.y});
}

// Shadow.

void FighterShadow::OnLateUpdate() {
    FighterScript* fighter = _fighter.Get();
    if (!fighter) return;
    const glm::vec3 body = fighter->Transform().Position();
    // Only x follows the torso; y stays with the body, so the shadow does not rise when the torso
    // does.
    Transform().SetPosition({fighter->TorsoPosWorld().x, body.y, body.z + 10.0f});
}

// Bullet.

void BulletScript::Link(BulletEntity& entity, Contexts&) {
    _entity = &entity;
    AddBulletPositionListener(entity, *this);
    AddDestroyedListener(entity, *this);
}

// The depth is a snapshot used by later `OnPosition` calls, so this should precede them. A shooter
// at z = 11 gives 10.99, even if it moves afterwards.
void BulletScript::SetFighter(FighterScript& fighter) { _depth = fighter.Transform().LocalPosition().z - 0.01f; }

void BulletScript::OnPosition(BulletEntity&, float x, float y) { Transform().SetLocalPosition({x, y, _depth}); }

void BulletScript::OnDestroyed(BulletEntity&) {
    _entity = nullptr;
    if (Destroyed) {
        // Moved out and cleared before the call, so the callback runs once and may set a new
        // `Destroyed` without having it wiped here.
        auto back = std::move(Destroyed);
        Destroyed = nullptr;
        back();
    } else {
        Object().Destroy();
    }
}

}  // namespace Vorn
