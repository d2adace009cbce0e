/*
 * Turns the events of a running battle into objects in the world. BattleViewManager fills its
 * pools and fits the scene at the start; from then on the battle's listeners drive it: a new
 * fighter or bullet gets a view, a health change refills a squad bar, and the winner starts the
 * closing routine. The camera, background and sprite classes above it supply what is drawn, and
 * the free functions hold the arithmetic of the fit, the bars and the shake. The views are
 * children of the manager's object, so placing that root places the whole battle.
 */
#include "battle_scenes/view/battle_view_manager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/noise.hpp>

#include "app/dialog.h"
#include "app/dialog_manager.h"
#include "app/localized_label.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "battle/contexts.h"
#include "battle/fighter_stat.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/view/battle_over_dialog.h"
#include "battle_scenes/view/fighter_script.h"
#include "castle/rules/room_hooks.h"
#include "dwellers/view/unit_view_factory.h"
#include "engine/animation/particles.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/render/quad.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_library.h"
#include "records/enums.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

// Degrees in a radian, for turning the result of atan2 into an Euler angle.
constexpr float Degrees = 57.29578f;

// The tangent is the curve's slope per unit of time, so ShakeDamper multiplies it by the length of
// the segment.
struct DamperKey {
    float time, value, tangent;
};
// The keys must stay in rising order of time, because ShakeDamper takes the first segment whose
// end is not before the share.
constexpr DamperKey DamperKeys[] = {{0.0f, 1.0f, 0.0f}, {0.9f, 0.33f, -2.0f}, {1.0f, 0.0f, -5.65f}};

// Perlin noise in 0..1, as the shake wants it.
float Noise(float x, float y) { return std::clamp(glm::perlin(glm::vec2(x, y)) * 0.5f + 0.5f, 0.0f, 1.0f); }

}  // namespace

// Camera.

void BattleCamera::Bind(Engine::Fields& fields) {
    fields.Value("farClip", farClip);
    fields.Colour("clearColour", clearColour);
}

// The camera is built anew from the transform and the public fields, so changes to them need no
// notice. The reference is to one member that the next call overwrites; copy it to keep a state.
const Engine::Camera& BattleCamera::View() const {
    _view.projection = Engine::Projection::Orthographic;
    _view.position = Transform().Position();
    _view.orthographicSize = orthographicSize;
    _view.nearPlane = 0.0f;
    _view.farPlane = farClip;
    _view.clearColour = clearColour;
    // Leaves out layer 5 and draws the other layers.
    _view.layerMask = ~(1u << 5);
    return _view;
}

// Background.

void BattleBackground::Bind(Engine::Fields& fields) {
    fields.Sprite("sprite", _sprite);
    fields.Value("pixelsPerUnit", pixelsPerUnit);
}

void BattleBackground::OnCreate() { Resolve(); }

void BattleBackground::SetSprite(std::string name) {
    _sprite = std::move(name);
    Resolve();
}

// The far and near layers stand a little in front of the sky, each still behind every fighter. A layer that follows
// more of the camera's shake moves less on the screen, and reads as farther away.
void BattleBackground::Resolve() {
    // Clearing comes first, so an empty name or a world without an interface leaves no layers at
    // all. Size is then zero and nothing is drawn.
    _layers.clear();
    Engine::Interface* ui = Engine::Interface::Find(World());
    if (!ui || _sprite.empty()) return;
    Engine::SpriteLibrary& sprites = ui->Sprites();
    // The sky goes in first because Size measures the front layer, and the fit scales the
    // background by that size.
    if (const Engine::Sprite* sky = sprites.Find(_sprite)) _layers.push_back({sky, 0.0f, 0.5f});
    struct Extra {
        const char* suffix;
        float depth;
        float drift;
    };
    // A negative depth is nearer the camera. When the camera shifts by 0.1, the sky follows by
    // 0.05 and the far layer by 0.03, so on the screen they move 0.05 and 0.07, and the near layer
    // the full 0.1.
    for (const Extra& extra : {Extra{"_far", -0.2f, 0.3f}, Extra{"_near", -0.4f, 0.0f}}) {
        const std::string name = _sprite + extra.suffix;
        if (!sprites.Exists(name)) continue;
        if (const Engine::Sprite* layer = sprites.Find(name)) _layers.push_back({layer, extra.depth, extra.drift});
    }
}

// At 100 pixels per unit a picture 1800 pixels wide measures 18 units. The object's own scale is
// not included, as the fit works that out from this size.
glm::vec2 BattleBackground::Size() const {
    return _layers.empty() ? glm::vec2(0.0f) : _layers.front().sprite->size / pixelsPerUnit;
}

void BattleBackground::AppendQuads(std::vector<Engine::Quad>& quads) const {
    for (const Layer& layer : _layers) {
        Engine::Quad quad;
        quad.world = Transform().LocalToWorld();
        // Column 2 of the matrix is the object's z axis and column 3 its position, so the depth
        // runs along that axis while the shake is added in plain world units, whatever the
        // background's scale.
        quad.world[3] += quad.world[2] * layer.depth + glm::vec4(_shake * layer.drift, 0.0f, 0.0f);
        quad.size = layer.sprite->size / pixelsPerUnit;
        quad.region = layer.sprite->region;
        quad.layer = Object().Layer();
        quads.push_back(quad);
    }
}

// Sprites.

namespace {
// Gives null when the world has no interface or the name is empty, and the callers then leave
// their picture out.
const Engine::Sprite* FindSprite(const Engine::World& world, const std::string& name) {
    Engine::Interface* ui = Engine::Interface::Find(world);
    return ui && !name.empty() ? ui->Sprites().Find(name) : nullptr;
}
}  // namespace

void BattleSprite::Bind(Engine::Fields& fields) {
    fields.Sprite("sprite", sprite);
    fields.Value("size", size);
    fields.Colour("colour", colour);
}

// The name is looked up once, here. Changing `sprite` later does not change the picture, while
// size and colour are read at each draw.
void BattleSprite::OnCreate() { _sprite = FindSprite(World(), sprite); }

void BattleSprite::AppendQuads(std::vector<Engine::Quad>& quads) const {
    if (!_sprite) return;
    Engine::Quad quad;
    quad.world = Transform().LocalToWorld();
    quad.size = size;
    quad.region = _sprite->region;
    quad.colour = colour;
    quad.layer = Object().Layer();
    quads.push_back(quad);
}

void ParticleSprite::Bind(Engine::Fields& fields) { fields.Sprite("sprite", _sprite); }

void ParticleSprite::OnCreate() {
    const Engine::Sprite* picture = FindSprite(World(), _sprite);
    if (!picture) return;
    // The region goes into the settings of the systems found now; a system added afterwards keeps
    // its own.
    for (auto* system : Object().GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        system->emitter.settings.region = picture->region;
    }
}

// Sorting layer.

void IndicatorSortingLayer::OnCreate() {
    for (auto* system : Object().GetComponents<Engine::ParticleSystem>()) system->emitter.settings.sortingLayer = Layer;
}

// Fit and curves.

BattleFieldFit FitBattleField(glm::vec2 screen, glm::vec2 backgroundSize, float shakeMagnitude, float groundLine,
                              glm::vec3 camera, float farClip) {
    // For a 1280x720 screen, an 18x10 background, a shake of 0.3, a ground line of 0.2 and a
    // camera at the origin: height 10.125, orthographic size 5.0625, scale max(18.3/18, 10.425/10)
    // = 1.0425, and the root at (-9, -3.1275). The screen's width must not be zero.
    BattleFieldFit fit;
    fit.width = BattleViewManager::FieldWidth;
    fit.height = fit.width * screen.y / screen.x;
    fit.orthographicSize = fit.height / 2.0f;
    // One unit short of the far plane, so that the background is not clipped; with a far clip of
    // 100 and the camera at z = 0 it lies at 99.
    fit.backgroundPosition = {camera.x, camera.y, camera.z + farClip - 1.0f};
    const float bw = backgroundSize.x, bh = backgroundSize.y;
    // The larger ratio covers the view in both directions and crops the rest. The shake moves the
    // camera by at most half its magnitude to each side, so adding the whole magnitude once is
    // enough. A background without a size keeps scale 1.
    fit.backgroundScale =
        bw > 0 && bh > 0 ? std::max((fit.width + shakeMagnitude) / bw, (fit.height + shakeMagnitude) / bh) : 1.0f;
    const float shown = bh * fit.backgroundScale;
    fit.rootPosition = {camera.x - fit.width / 2.0f, camera.y - shown / 2.0f + shown * groundLine, 0.0f};
    return fit;
}

float SquadFill(float current, float maximum) {
    // Written as a negation so that a maximum that is not a number also gives 0.
    if (!(maximum > 0.0f)) return 0.0f;
    return std::clamp(current / maximum, 0.0f, 1.0f);
}

// A share of 0 or less gives 1 and a share past the last key gives 0. Between two keys it is the
// Hermite form: at 0.45, halfway through the first segment, 0.5 * 1 + 0.5 * 0.33 + 0.125 * 0.9 * 2
// = 0.89, so the shake stays strong for long and falls off late.
float ShakeDamper(float share) {
    if (share <= DamperKeys[0].time) return DamperKeys[0].value;
    for (std::size_t i = 1; i < std::size(DamperKeys); ++i) {
        const DamperKey& a = DamperKeys[i - 1];
        const DamperKey& b = DamperKeys[i];
        if (share > b.time) continue;
        const float span = b.time - a.time;
        const float t = (share - a.time) / span;
        const float t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.tangent + (-2 * t3 + 3 * t2) * b.value +
               (t3 - t2) * span * b.tangent;
    }
    return DamperKeys[std::size(DamperKeys) - 1].value;
}

// The manager.

BattleViewManager::BattleViewManager() = default;
BattleViewManager::~BattleViewManager() = default;

void BattleViewManager::Bind(Engine::Fields& fields) {
    fields.Link("shadowTemplate", _shadowTemplate);
    fields.Link("healthBarLeftTemplate", _healthBarLeftTemplate);
    fields.Link("healthBarRightTemplate", _healthBarRightTemplate);
    fields.Link("hitTextTemplate", _hitTextTemplate);
    fields.Link("hitCritTextTemplate", _hitCritTextTemplate);
    fields.Link("evasionTextTemplate", _evasionTextTemplate);
    fields.Link("poisonTextTemplate", _poisonTextTemplate);
    fields.Link("healingTemplate", _healingTemplate);
    fields.Link("splashTemplate", _splashTemplate);
    fields.Link("poisonTemplate", _poisonTemplate);
    fields.Link("stunTemplate", _stunTemplate);
    fields.Link("castTemplate", _castTemplate);
    fields.Link("camera", _camera);
    fields.Link("background", _background);
    fields.Link("effects", _effects);
    fields.Link("leftName", _leftName);
    fields.Link("rightName", _rightName);
    fields.Link("leftSquadBar", _left.bar);
    fields.Link("rightSquadBar", _right.bar);
    fields.Link("speedButton", _speedButton);
    fields.Link("speedLabel", _speedLabel);
    fields.Value("shakeDuration", _shakeDuration);
    fields.Value("shakeSpeed", _shakeSpeed);
    fields.Value("shakeMagnitude", _shakeMagnitude);
    fields.Value("groundLine", _groundLine);
    fields.Colour("hitTextColor", HitTextColor);
    fields.Colour("criticalTextColor", CriticalTextColor);
}

// The pools exist from here on but have no prototypes until OnStart hands them over, so nothing
// may be taken from them in between.
void BattleViewManager::OnCreate() {
    Engine::Container* container = &*_container;
    for (auto* pool : {&_hitTextPool, &_hitCritTextPool, &_evasionTextPool, &_poisonTextPool}) {
        *pool = std::make_unique<LocalizedTextPool>(*_templates, container);
    }
    for (auto* pool :
         {&_healingEffectPool, &_splashEffectPool, &_poisonEffectPool, &_stunEffectPool, &_castEffectPool}) {
        *pool = std::make_unique<ParticleObjectPool>(*_templates);
    }
}

void BattleViewManager::OnStart() {
    GivePoolsTemplates();
    _leftName->SetActive(false);
    _rightName->SetActive(false);
    FitScene();
    StartMusic();
    SetUpSpeedButton();
    // With no fighters yet both totals are 0 and the bars start empty; OnNewFighter fills them as
    // the squads arrive.
    RefillSquadBar(_left);
    RefillSquadBar(_right);
}

// Each template is dereferenced here, so all of them must be linked in the scene. The texts also
// get a common parent, the effects object.
void BattleViewManager::GivePoolsTemplates() {
    const std::pair<LocalizedTextPool*, LocalizedLabel*> texts[] = {
        {_hitTextPool.get(), _hitTextTemplate.Get()},
        {_hitCritTextPool.get(), _hitCritTextTemplate.Get()},
        {_evasionTextPool.get(), _evasionTextTemplate.Get()},
        {_poisonTextPool.get(), _poisonTextTemplate.Get()}};
    for (const auto& [pool, prototype] : texts) {
        pool->SetTextTemplate(*prototype);
        pool->SetTextParent(_effects.Get());
    }
    const std::pair<ParticleObjectPool*, ParticleObject*> effects[] = {
        {_healingEffectPool.get(), _healingTemplate.Get()},
        {_splashEffectPool.get(), _splashTemplate.Get()},
        {_poisonEffectPool.get(), _poisonTemplate.Get()},
        {_stunEffectPool.get(), _stunTemplate.Get()},
        {_castEffectPool.get(), _castTemplate.Get()}};
    for (const auto& [pool, prototype] : effects) pool->SetTemplate(*prototype);
}

void BattleViewManager::StartMusic() {
    if (!_soundSettings) return;
    const std::string& music = _soundSettings->Clip("battlescene_bgm");
    if (!music.empty()) AudioClipExtension::PlayMusic(music, 1.0f, true, false, 1.0f, 0.5f);
}

void BattleViewManager::SetUpSpeedButton() {
    _speedButton->OnClick().Add([this] { AddTimeScale(); });
    // Without a premium service the player counts as not premium and the button is grey.
    const bool premium = _premium && _premium->IsPremium();
    _speedButton->SwitchSate(premium ? ButtonSwitch::ButtonState::Default : ButtonSwitch::ButtonState::Gray);
    SetSpeedLabel("1x");
}

void BattleViewManager::SetSpeedLabel(const char* text) { _speedLabel->SetPlainText(text); }

// Runs at the start and again at each change of the surface, so it sets everything from the
// defaults and never from the current placement.
void BattleViewManager::FitScene() {
    Engine::Interface* ui = Engine::Interface::Find(World());
    // A world without an interface is fitted as if the screen were 1280x720.
    const glm::ivec2 surface = ui ? ui->Surface() : glm::ivec2(1280, 720);
    _fittedSurface = surface;
    // The picture must be set before the fit, which reads the background's size.
    _background->SetSprite(_option->background());
    _fit = FitBattleField(glm::vec2(surface), _background->Size(), _shakeMagnitude, _groundLine, _cameraDefault,
                          _camera->farClip);
    _camera->orthographicSize = _fit.orthographicSize;
    _camera->Transform().SetLocalPosition(_cameraDefault);
    _background->Transform().SetPosition(_fit.backgroundPosition);
    _background->Transform().SetLocalScale({_fit.backgroundScale, _fit.backgroundScale, 1.0f});
    // The fighters, bars, shadows and bullets are children of this object and move along with it.
    Transform().SetPosition(_fit.rootPosition);
}

// A window the player resizes takes the fit anew.
void BattleViewManager::OnUpdate() {
    Engine::Interface* ui = Engine::Interface::Find(World());
    if (ui && ui->Surface() != _fittedSurface) FitScene();
}

// The speed is the world's, which outlives the scene: a battle left at 2x, by a reload or any other way out, must
// not leave the castle running at that speed.
void BattleViewManager::OnDestroy() {
    // The speed is left alone unless this manager changed it, so another owner's setting survives
    // the scene.
    if (_ownsTimeScale) World().SetTimeScale(1.0f);
}

// The contexts are kept by pointer and must outlive their use here. The three listeners sit on
// entities of their own because they hear of the whole battle; health is heard per fighter,
// through the listener that OnNewFighter adds.
void BattleViewManager::Initialize(Contexts& contexts, std::vector<std::shared_ptr<UnitData>> team0Data,
                                   std::vector<std::shared_ptr<UnitData>> team1Data) {
    _contexts = &contexts;
    _team0Data = std::move(team0Data);
    _team1Data = std::move(team1Data);
    AddNewFighterListener(contexts.fighter.CreateEntity(), *this);
    AddNewBulletListener(contexts.bullet.CreateEntity(), *this);
    AddCompleteListener(contexts.battle.CreateEntity(), *this);
}

// Any team but _1 counts as team 0, the same split as in SideOf.
const std::vector<std::shared_ptr<UnitData>>& BattleViewManager::DataOf(BattleConstants::Team team) const {
    return team == BattleConstants::Team::_1 ? _team1Data : _team0Data;
}

// Two ids are at work: `fighterId` finds the dweller's record in the squad, while the view is
// stored under the entity's battle id, the one that FighterView expects.
void BattleViewManager::OnNewFighter(FighterEntity& entity, std::int64_t fighterId) {
    const FighterStat& stat = StatOf(entity);
    const auto& list = DataOf(stat.team());
    const auto data = std::find_if(list.begin(), list.end(),
                                   [fighterId](const auto& record) { return record && record->id() == fighterId; });
    // A fighter without a record gets no view, no bar and no health listener, and adds nothing to
    // its squad's totals.
    if (data == list.end()) {
        Engine::Log::Error("The battle has a fighter {} that its squad's dwellers lack", fighterId);
        return;
    }
    Engine::InjectionScope scope(*_container);
    Engine::GameObject* body = _unitViewFactory->CreateBattleUnit(*data, Object());
    auto& view = body->AddComponent<FighterScript>();
    view.Link(entity, *_contexts);
    view.OnIdle(entity);
    _fighterViews[IdOf(entity)] = Engine::Ref<FighterScript>(&view);

    const bool right = stat.team() == BattleConstants::Team::_1;
    Engine::GameObject& barObject =
        _templates->Clone(right ? *_healthBarRightTemplate : *_healthBarLeftTemplate, Object());
    barObject.SetActive(true);
    auto* bar = barObject.GetComponent<HealthBar>();
    bar->SetHealth(float(stat.currentHp()));
    bar->SetMaxHealth(float(stat.maxHp()));
    bar->SetFighter(view);

    Engine::GameObject& shadowObject = _templates->Clone(*_shadowTemplate, Object());
    shadowObject.SetActive(true);
    auto* shadow = shadowObject.GetComponent<FighterShadow>();
    shadow->SetFighter(view);
    shadow->Entity = &entity;

    view.HealthBar = Engine::Ref<HealthBar>(bar);
    view.ViewManager = this;

    Side& side = SideOf(stat.team());
    // The maximum only grows, so the fallen still count in it: of two fighters with 100 each, one
    // left unhurt gives 100 / 200, half a bar.
    side.maxHealth += float(stat.maxHp());
    side.currentHealth += float(stat.currentHp());
    RefillSquadBar(_left);
    RefillSquadBar(_right);
    AddHealthListener(entity, *this);
}

void BattleViewManager::RefillSquadBar(Side& side) {
    side.bar->SetFillAmount(SquadFill(side.currentHealth, side.maxHealth));
}

float BattleViewManager::SquadBarFill(BattleConstants::Team side) const {
    const Side& s = side == BattleConstants::Team::_1 ? _right : _left;
    return s.bar->FillAmount();
}

// The sum is taken afresh over the team instead of applying the change, so no error can build up;
// the value passed in is not needed. A fighter without a health component counts as 0.
void BattleViewManager::OnHealth(FighterEntity& entity, float) {
    const BattleConstants::Team team = TeamOf(entity);
    float sum = 0;
    auto& group = _contexts->fighter.GetGroup(FighterMatcher::AllOf<StatComponent>());
    for (FighterEntity* fighter : group.Entities()) {
        if (TeamOf(*fighter) == team && fighter->Has<HealthComponent>()) sum += fighter->Get<HealthComponent>().value;
    }
    Side& side = SideOf(team);
    side.currentHealth = sum;
    RefillSquadBar(side);
}

// Null when the id never had a view or the view's object is gone, so callers must check.
FighterScript* BattleViewManager::FighterView(std::int64_t battleId) const {
    const auto found = _fighterViews.find(battleId);
    return found != _fighterViews.end() ? found->second.Get() : nullptr;
}

// Pools are made on the first shot of a type and then kept. They are held by unique_ptr, so the
// pointer returned here stays good while the map grows. A type without a template is not
// remembered and is looked up again at the next shot.
SceneObjectPool* BattleViewManager::BulletPool(std::int32_t type) {
    if (const auto found = _bulletPools.find(type); found != _bulletPools.end()) return found->second.get();
    const std::string* path = _assetsBinding->GetBulletTemplate(static_cast<BulletType>(type));
    if (!path) {
        Engine::Log::Error("No bullet template for the bullet type {}", ToString(static_cast<BulletType>(type)));
        return nullptr;
    }
    // The pool's prototype is built once, put away, and copied for each bullet in flight.
    Engine::GameObject& prototype = _templates->Instantiate(*path, Object());
    prototype.SetActive(false);
    auto pool = std::make_unique<SceneObjectPool>(*_templates, prototype, &Object());
    return _bulletPools.emplace(type, std::move(pool)).first->second.get();
}

void BattleViewManager::OnNewBullet(BulletEntity& entity, std::int32_t type, float fighterScale) {
    // An attack of type None has no bullet to show, so no view is made.
    if (static_cast<BulletType>(type) == BulletType::None) return;
    SceneObjectPool* pool = BulletPool(type);
    if (!pool) return;
    Engine::GameObject* object = pool->Rent();
    if (!object) return;
    const PositionComponent& from = entity.Get<PositionComponent>();
    const TargetPosition& to = entity.Get<TargetPosition>();
    // The picture is turned from pointing right towards its target: from (2, 1) to (5, 4) the
    // angle is atan2(3, 3), or 45 degrees.
    object->Transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan2(to.y - from.y, to.x - from.x) * Degrees});
    object->Transform().SetLocalScale({fighterScale, fighterScale, 1.0f});

    auto* bullet = object->GetComponent<BulletScript>();
    // A template may come without the script. The copy then gets one on its first flight and still
    // has it when it is rented again.
    if (!bullet) {
        Engine::InjectionScope scope(*_container);
        bullet = &object->AddComponent<BulletScript>();
    }
    bullet->Link(entity, *_contexts);
    const AttackExecute& attack = entity.Get<AttackExecuteComponent>().data;
    // The attacker may be absent or have no view, and the bullet then flies without a shooter.
    if (FighterScript* shooter = attack.attacker ? FighterView(IdOf(*attack.attacker)) : nullptr) {
        bullet->SetFighter(*shooter);
    }
    bullet->OnPosition(entity, from.x, from.y);
    // Set anew at each rental. The pool belongs to `_bulletPools`, whose entries are not removed
    // during the battle, so the captured pointer holds as long as the manager does.
    bullet->Destroyed = [pool, object] { pool->Return(*object); };
    PlayShotSound(type);
}

// Magic and arrows have sounds and other types stay silent. The empty list is checked first, as
// the random pick divides by its size.
void BattleViewManager::PlayShotSound(std::int32_t type) const {
    if (!_soundSettings) return;
    const char* slot = nullptr;
    if (static_cast<BulletType>(type) == BulletType::Magic) slot = "shootMagic";
    if (static_cast<BulletType>(type) == BulletType::Arrow) slot = "shootArrow";
    if (!slot) return;
    const auto& clips = _soundSettings->Clips(slot);
    if (!clips.empty()) AudioClipExtension::PlaySound(clips[std::size_t(std::rand()) % clips.size()]);
}

void BattleViewManager::OnComplete(BattleEntity&, BattleConstants::Team winner) { StartRoutine(Complete(winner)); }

// Waits so that the last blow can be seen, then sets the speed back to 1x and hides the button and
// the bars before the dialog opens. IsComplete turns true only after the wait.
Engine::Routine BattleViewManager::Complete(BattleConstants::Team winner) {
    co_await Engine::Seconds(CompleteDelay);
    SetTimeScale(1.0f);
    SetSpeedLabel("1x");
    _speedButton->Object().SetActive(false);
    for (const auto& [id, view] : _fighterViews) {
        // A fighter's view or its bar may be gone by now, so both are checked.
        if (FighterScript* fighter = view.Get(); fighter && fighter->HealthBar) {
            fighter->HealthBar->Object().SetActive(false);
        }
    }
    _completed = true;
    const bool win = winner == BattleConstants::Team::_0;
    ShowBattleOver(winner);
    if (auto* sounds = SoundManager::Instance()) sounds->StopAllMusic(0.5f);
    if (_soundSettings) {
        const std::string& clip =
            _soundSettings->Clip(win ? "battlescene_battleover_success" : "battlescene_battleover_fail");
        if (!clip.empty()) AudioClipExtension::PlaySound(clip);
    }
}

// Team 0 is the side whose victory counts as a win. Without a dialog manager or the dialog the
// battle simply ends with no window.
void BattleViewManager::ShowBattleOver(BattleConstants::Team winner) {
    if (!_dialogManager) return;
    if (auto* dialog = _dialogManager->GetDialog<BattleOverDialog>())
        dialog->Show(winner == BattleConstants::Team::_0, winner);
}

// Changes of speed during the battle go through here, so that the flag read by OnDestroy stays
// true to the world's speed.
void BattleViewManager::SetTimeScale(float scale) {
    World().SetTimeScale(scale);
    _ownsTimeScale = scale != 1.0f;
}

void BattleViewManager::AddTimeScale() {
    // Asks the world and not a flag of its own, so any speed other than 1x goes back to 1x first.
    if (World().Time().timeScale != 1.0f) {
        SetTimeScale(1.0f);
        SetSpeedLabel("1x");
    } else {
        SetTimeScale(2.0f);
        SetSpeedLabel("2x");
    }
}

void BattleViewManager::ShakeCamera() {
    // The running shake is stopped first, or two routines would both move the camera in the same
    // frame.
    _shake.Stop();
    _shake = StartRoutine(Shake());
}

Engine::Routine BattleViewManager::Shake() {
    float elapsed = 0;
    Engine::Transform& camera = _camera->Transform();
    while (true) {
        elapsed += Time().delta;
        // Checked before the division below, so a duration of 0 ends at once instead of dividing
        // by zero.
        if (elapsed >= _shakeDuration) break;
        const float d = ShakeDamper(elapsed / _shakeDuration) * _shakeMagnitude;
        const float t = float(Time().time) * _shakeSpeed;
        // Noise in 0..1 times d, less half of d, swings evenly around zero: a magnitude of 0.3
        // moves the camera by at most 0.15 each way. Walking the noise along x here and along y
        // below keeps the two offsets from being the same.
        const float x = Noise(t, 0.0f) * d - d / 2.0f;
        const float y = Noise(0.0f, t) * d - d / 2.0f;
        // The offset is added to the rest position and not to the current one, so the camera
        // cannot drift.
        camera.SetLocalPosition(_cameraDefault + glm::vec3(x, y, 0.0f));
        _background->SetShake({x, y});
        co_await Engine::NextFrame();
    }
    // The last offset is seldom zero, so the camera and the background are put back exactly.
    camera.SetLocalPosition(_cameraDefault);
    _background->SetShake({0.0f, 0.0f});
}

}  // namespace Vorn
