#pragma once
/// The battle on screen. The view manager fits the camera and the background to the screen, places the battle's
/// origin on the ground line, hears the battle for new fighters and bullets, health changes and the winner, makes the
/// fighters' and bullets' views, keeps a health bar per squad, owns the pools of damage texts and effects, shakes the
/// camera on critical hits and offers the 1x/2x speed button. One second of game time after the battle has a winner
/// it opens the end dialog. It never changes the battle: it only reads the entities it is handed.
///
/// Its own object is the battle root: battle coordinates are local coordinates of it, x = 0 at the left edge of the
/// view and 18 at the right, y = 0 on the ground line. Depth runs along +z: a fighter stands at z = y + 10, so a
/// lower one covers a higher one, and the background lies at the camera's far end.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/component_pool.h"
#include "app/localized_text_pool.h"
#include "app/particle_object.h"
#include "battle/battle_events.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/render/camera.h"
#include "engine/render/world_view.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Vorn::Engine {
class Container;
class GameObject;
struct Sprite;
class Label;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

struct Contexts;
class AssetsBinding;
class BattleViewOption;
class ButtonSwitch;
class DialogManager;
class FighterScript;
class IPremiumStatus;
class SoundSettings;
class UnitData;
class UnitViewFactory;

/// The battle's orthographic camera; its transform places it, the fit sets its size.
class BattleCamera : public Engine::WorldCamera {
public:
    void Bind(Engine::Fields& fields) override;
    const Engine::Camera& View() const override;

    float orthographicSize = 5.0f;
    float farClip = 100.0f;
    glm::vec4 clearColour{0.53f, 0.76f, 0.92f, 1.0f};

private:
    mutable Engine::Camera _view;
};

/// A picture in the world, centred on its object, `pixelsPerUnit` of its pixels to a unit; drawn on its own or as
/// the sky of a battle ground. Layers named `<sprite>_far` and `<sprite>_near` are drawn over it when the art has
/// them. While the camera shakes the sky and the far layer follow part of its offset, so they seem farther than the
/// near layer, which holds the ground and stays put.
class BattleBackground : public Engine::WorldDrawable {
public:
    void Bind(Engine::Fields& fields) override;
    void AppendQuads(std::vector<Engine::Quad>& quads) const override;

    void SetSprite(std::string name);
    /// The camera's offset from its rest, in world units, that the farther layers follow in part.
    void SetShake(glm::vec2 offset) { _shake = offset; }
    const std::string& Sprite() const { return _sprite; }
    /// The picture's size in world units at scale 1; zero before a picture is found.
    glm::vec2 Size() const;

    float pixelsPerUnit = 100.0f;

private:
    struct Layer {
        const Engine::Sprite* sprite = nullptr;
        float depth = 0;
        float drift = 0;  // the share of the camera's shake that the layer follows
    };
    void OnCreate() override;
    void Resolve();

    std::string _sprite;
    std::vector<Layer> _layers;
    glm::vec2 _shake{0.0f};
};

/// A picture in the world of the given size in units, its centre on the object, such as a bullet or a shadow.
class BattleSprite : public Engine::WorldDrawable {
public:
    void Bind(Engine::Fields& fields) override;
    void AppendQuads(std::vector<Engine::Quad>& quads) const override;

    std::string sprite;
    glm::vec2 size{1.0f, 1.0f};
    glm::vec4 colour{1.0f};

private:
    void OnCreate() override;
    const Engine::Sprite* _sprite = nullptr;
};

/// Gives its object's particle systems their picture.
class ParticleSprite : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

private:
    void OnCreate() override;
    std::string _sprite;
};

/// Puts its object's particles on the indicator sorting layer, over the fighters.
class IndicatorSortingLayer : public Engine::Component {
public:
    static constexpr int Layer = 2;

private:
    void OnCreate() override;
};

/// What the fit of the battle field to a screen gives.
struct BattleFieldFit {
    float width = 0;
    float height = 0;
    float orthographicSize = 0;
    glm::vec3 backgroundPosition{0.0f};
    float backgroundScale = 1;
    glm::vec3 rootPosition{0.0f};
};

/// The field is 18 units wide whatever the screen; the background covers the view with a margin for the shake, and
/// y = 0 of the root lies on the ground line, a share of the scaled background's height from its bottom.
BattleFieldFit FitBattleField(glm::vec2 screen, glm::vec2 backgroundSize, float shakeMagnitude, float groundLine,
                              glm::vec3 camera, float farClip);

/// A side's share of its squad's health; 0 while the side has no health at all, so a bar never reads 0/0.
float SquadFill(float current, float maximum);

/// The camera shake's fading, a curve of three cubic Hermite keys from 1 at the start to 0 at the end.
float ShakeDamper(float share);

class BattleViewManager : public Engine::Component,
                          public INewFighterListener,
                          public INewBulletListener,
                          public IHealthListener,
                          public ICompleteListener {
public:
    static constexpr float FieldWidth = 18.0f;
    /// Game seconds between the winner and the end dialog.
    static constexpr float CompleteDelay = 1.0f;

    BattleViewManager();
    ~BattleViewManager() override;
    void Bind(Engine::Fields& fields) override;

    /// Called once by the driver before the battle's first pass, so that the listeners are there when the fighters
    /// come.
    void Initialize(Contexts& contexts, std::vector<std::shared_ptr<UnitData>> team0Data,
                    std::vector<std::shared_ptr<UnitData>> team1Data);

    void OnNewFighter(FighterEntity& entity, std::int64_t fighterId) override;
    void OnNewBullet(BulletEntity& entity, std::int32_t type, float fighterScale) override;
    void OnHealth(FighterEntity& entity, float value) override;
    void OnComplete(BattleEntity& entity, BattleConstants::Team winner) override;

    /// The speed button's handler: 1x and 2x in turn. The button's grey state keeps players without premium from it.
    void AddTimeScale();
    /// Restarts the shake around the camera's default position.
    void ShakeCamera();
    /// Fits camera, background and root to the screen as it is now.
    void FitScene();

    // For the fighter views.
    LocalizedTextPool& HitTextPool() { return *_hitTextPool; }
    LocalizedTextPool& HitCritTextPool() { return *_hitCritTextPool; }
    LocalizedTextPool& EvasionTextPool() { return *_evasionTextPool; }
    LocalizedTextPool& PoisonTextPool() { return *_poisonTextPool; }
    ParticleObjectPool& HealingEffectPool() { return *_healingEffectPool; }
    ParticleObjectPool& SplashEffectPool() { return *_splashEffectPool; }
    ParticleObjectPool& PoisonEffectPool() { return *_poisonEffectPool; }
    ParticleObjectPool& StunEffectPool() { return *_stunEffectPool; }
    ParticleObjectPool& CastEffectPool() { return *_castEffectPool; }
    glm::vec4 HitTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 CriticalTextColor{1.0f, 0.85f, 0.2f, 1.0f};

    // What tests and the scene read.
    const BattleFieldFit& Fit() const { return _fit; }
    BattleCamera* Camera() const { return _camera.Get(); }
    FighterScript* FighterView(std::int64_t battleId) const;
    const std::map<std::int64_t, Engine::Ref<FighterScript>>& FighterViews() const { return _fighterViews; }
    /// The fill of a side's squad bar.
    float SquadBarFill(BattleConstants::Team side) const;
    bool IsShaking() const { return _shake.IsRunning(); }
    bool IsComplete() const { return _completed; }

private:
    struct Side {
        float maxHealth = 0;
        float currentHealth = 0;
        Engine::Ref<Engine::UiImage> bar;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void GivePoolsTemplates();
    void StartMusic();
    void SetUpSpeedButton();
    Side& SideOf(BattleConstants::Team team) { return team == BattleConstants::Team::_1 ? _right : _left; }
    const std::vector<std::shared_ptr<UnitData>>& DataOf(BattleConstants::Team team) const;
    void RefillSquadBar(Side& side);
    SceneObjectPool* BulletPool(std::int32_t type);
    void PlayShotSound(std::int32_t type) const;
    void SetTimeScale(float scale);
    void SetSpeedLabel(const char* text);
    Engine::Routine Complete(BattleConstants::Team winner);
    Engine::Routine Shake();
    void ShowBattleOver(BattleConstants::Team winner);

    // Set in the scene.
    Engine::Ref<Engine::GameObject> _shadowTemplate;
    Engine::Ref<Engine::GameObject> _healthBarLeftTemplate;
    Engine::Ref<Engine::GameObject> _healthBarRightTemplate;
    Engine::Ref<LocalizedLabel> _hitTextTemplate;
    Engine::Ref<LocalizedLabel> _hitCritTextTemplate;
    Engine::Ref<LocalizedLabel> _evasionTextTemplate;
    Engine::Ref<LocalizedLabel> _poisonTextTemplate;
    Engine::Ref<ParticleObject> _healingTemplate;
    Engine::Ref<ParticleObject> _splashTemplate;
    Engine::Ref<ParticleObject> _poisonTemplate;
    Engine::Ref<ParticleObject> _stunTemplate;
    Engine::Ref<ParticleObject> _castTemplate;
    Engine::Ref<BattleCamera> _camera;
    Engine::Ref<BattleBackground> _background;
    Engine::Ref<Engine::GameObject> _effects;
    Engine::Ref<Engine::GameObject> _leftName;
    Engine::Ref<Engine::GameObject> _rightName;
    Engine::Ref<ButtonSwitch> _speedButton;
    Engine::Ref<Engine::Label> _speedLabel;
    float _shakeDuration = 0.3f;
    float _shakeSpeed = 30.0f;
    float _shakeMagnitude = 0.3f;
    float _groundLine = 0.2f;

    // Injected.
    Engine::Inject<Engine::Container> _container;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<UnitViewFactory> _unitViewFactory;
    Engine::Inject<AssetsBinding> _assetsBinding;
    Engine::InjectOptional<DialogManager> _dialogManager;
    Engine::Inject<BattleViewOption> _option;
    Engine::InjectOptional<SoundSettings> _soundSettings;
    Engine::InjectOptional<IPremiumStatus> _premium;

    std::unique_ptr<LocalizedTextPool> _hitTextPool, _hitCritTextPool, _evasionTextPool, _poisonTextPool;
    std::unique_ptr<ParticleObjectPool> _healingEffectPool, _splashEffectPool, _poisonEffectPool, _stunEffectPool,
        _castEffectPool;

    // At run time.
    Contexts* _contexts = nullptr;
    std::vector<std::shared_ptr<UnitData>> _team0Data, _team1Data;
    Side _left, _right;
    std::map<std::int64_t, Engine::Ref<FighterScript>> _fighterViews;
    std::map<std::int32_t, std::unique_ptr<SceneObjectPool>> _bulletPools;
    BattleFieldFit _fit;
    glm::ivec2 _fittedSurface{0, 0};
    glm::vec3 _cameraDefault{0.0f};
    Engine::RoutineHandle _shake;
    bool _completed = false;
    /// Whether this manager has the world running at another speed, to hand it back when the scene goes.
    bool _ownsTimeScale = false;
};

}  // namespace Vorn
