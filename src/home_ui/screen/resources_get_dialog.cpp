/*
 * Turns a gain into pooled icons and moves them step by step to the place that shows it.
 * ResourceCollected and ShowGetReward pick the icons and build a Flight, Launch records it in
 * _flights, and the routine Fly carries it to its end. Resource icons share one pool, where _taken
 * marks those promised to a flight; item icons have a pool for each kind, where being active means
 * in use. Show has to run before resources can fly, because it fills the table of counters.
 * OnDisable clears what running flights and pulses leave behind.
 */
#include "home_ui/screen/resources_get_dialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "app/dialog_manager.h"
#include "app/sound_manager.h"
#include "castle/rules/resource_manager.h"
#include "engine/animation/easing.h"
#include "engine/core/numbers.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "equipment/view/item_icon_views.h"
#include "home_ui/rules/home_screen_rules.h"
#include "kit/home_scene_camera.h"
#include "records/chest_entry.h"
#include "records/data_helper.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "records/rune_entry.h"
#include "records/server_equipment_config.h"
#include "shop/view/chest_icon_view.h"

namespace Vorn {

namespace {

// Fly adds this to an icon's elapsed time once for each fixed step it waits out, so a _duration of
// 0.8 is about 40 steps.
constexpr float FixedStepSeconds = 0.02f;

// One generator, seeded at the first call and kept for all later draws.
std::minstd_rand& Chance() {
    static std::minstd_rand random{std::random_device{}()};
    return random;
}

// Both ends are included: Draw(1, 4) can give 1, 2, 3 or 4.
int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Chance()); }

// The middle of the rectangle, wherever its pivot lies; an object without a RectTransform gives
// its plain position.
glm::vec2 CentreOf(Engine::GameObject& object) {
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) {
        const auto [low, high] = rect->WorldCorners();
        return glm::vec2(low + high) * 0.5f;
    }
    return glm::vec2(object.Transform().Position());
}

}  // namespace

// Held by both _flights and the running routine, so OnDisable can reach the icons while the
// routine keeps its own hold on the data.
struct ResourcesGetDialog::Flight {
    struct Icon {
        Engine::Ref<Engine::UiImage> image;
        float elapsed = -1.0f;  // below 0 until it launches
        // How far the path bows from the straight line at mid-flight; a negative value bows it
        // downwards.
        float height = 0.0f;
        bool landed = false;
    };
    std::vector<Icon> icons;
    // Fly asks only whether this is Resource, which makes the counter pulse on landing.
    RewardType kind = RewardType::Resource;
    ResourceType resource = ResourceType::None;
    Engine::Ref<Engine::GameObject> source;
    Engine::Ref<Engine::GameObject> target;
    bool isUIObject = true;
    /// Fixed steps before the first icon sets off.
    int delay = 0;
};

void ResourcesGetDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_parentObject", _parentObject);
    // These linked icons are the pool's start; TakeIcons appends its copies to the same list.
    fields.Links("_resourceIconList", _resourceIconList);
    fields.Value("_duration", _duration);
    fields.Link("_equipmentIconView", _equipmentIconView);
    fields.Link("_eqipentCardIconView", _eqipentCardIconView);
    fields.Link("_runeIconView", _runeIconView);
    fields.Link("_chestIconView", _chestIconView);
}

void ResourcesGetDialog::Show() {
    Dialog::Show();
    if (!_iconTemplate && !_resourceIconList.empty()) _iconTemplate = _resourceIconList.front();
    // The counters are looked up once. If there were no targets yet, or none of them had an icon,
    // the table is still empty and the next Show tries again.
    if (!_resourceImageDic.empty()) return;
    auto* targets = _targets.Get();
    if (!targets) return;
    for (const auto type : {ResourceType::Diamond, ResourceType::Food, ResourceType::Gold, ResourceType::Iron,
                            ResourceType::Lumber, ResourceType::Elixir}) {
        if (auto* icon = targets->CounterIcon(type)) _resourceImageDic[type] = Engine::Ref<Engine::UiImage>(icon);
    }
}

void ResourcesGetDialog::ResourceCollected(ResourceType resType, std::int32_t amount, Engine::GameObject& source,
                                           bool addLocalResource, bool isUIObject) {
    const auto counter = _resourceImageDic.find(resType);
    // A type with no counter in the table, or a call before Show has filled it, returns here with
    // neither a flight nor a credit.
    if (counter == _resourceImageDic.end() || !counter->second) return;
    auto flight = std::make_shared<Flight>();
    for (auto& icon : TakeIcons(HomeScreenRules::FlyingIconCount(amount))) {
        icon->SetSprite(counter->second->SpriteName());
        flight->icons.push_back({icon});
    }
    flight->kind = RewardType::Resource;
    flight->resource = resType;
    flight->source = Engine::Ref<Engine::GameObject>(source);
    flight->target = Engine::Ref<Engine::GameObject>(counter->second->Object());
    flight->isUIObject = isUIObject;
    Launch(std::move(flight));
    // The stock changes at once, while the icons are still on their way, and does not depend on
    // how the flight ends.
    if (addLocalResource) _resourceData->Stock().AddResource(resType, amount);
}

// Each item case checks its payload, and for equipment and cards the definition too, before it
// takes an icon: TakeItemIcon activates what it returns, so an icon taken and not flown would stay
// out of its pool. addLocalResource matters to resources alone.
void ResourcesGetDialog::ShowGetReward(const RewardData& reward, Engine::GameObject& source, bool isUIObject,
                                       bool addLocalResource) {
    switch (static_cast<RewardType>(reward.rewardType())) {
        case RewardType::Resource:
            if (const auto& resource = reward.resourceReward()) {
                ResourceCollected(resource->ResourceType(), Engine::WrapTo32(resource->amount()), source,
                                  addLocalResource, isUIObject);
            }
            return;
        case RewardType::Equipment: {
            const auto& item = reward.equipmentReward();
            const auto definition = item ? DataHelper::EquipmentData().GetEquipment(item->equipmentId()) : nullptr;
            auto* icon = definition ? TakeItemIcon(_equipmentIconViewList, _equipmentIconView) : nullptr;
            if (!icon) return;
            // The prototype must carry this view component, as the result of GetComponent is used
            // unchecked; the same holds for the other item kinds.
            icon->GetComponent<EquipmentIconView>()->Init(*definition, 0);
            return FlyItem(*icon, source, isUIObject);
        }
        case RewardType::Rune: {
            const auto& rune = reward.runeReward();
            auto* icon = rune ? TakeItemIcon(_runeIconViewList, _runeIconView) : nullptr;
            if (!icon) return;
            icon->GetComponent<RuneIconView>()->Init(static_cast<RuneType>(rune->runeType()),
                                                     static_cast<Rarity>(rune->rarity()));
            return FlyItem(*icon, source, isUIObject);
        }
        case RewardType::Chest: {
            const auto& chest = reward.chestReward();
            auto* icon = chest ? TakeItemIcon(_chestIconViewList, _chestIconView) : nullptr;
            if (!icon) return;
            icon->GetComponent<ChestIconView>()->Init(*chest);
            return FlyItem(*icon, source, isUIObject);
        }
        case RewardType::Card: {
            const auto& card = reward.cardReward();
            const auto definition = card ? DataHelper::EquipmentData().GetEquipment(card->equipmentId()) : nullptr;
            auto* icon = definition ? TakeItemIcon(_eqipentCardIconViewList, _eqipentCardIconView) : nullptr;
            if (!icon) return;
            icon->GetComponent<EquipmentCardIconView>()->Init(*definition, card->level());
            return FlyItem(*icon, source, isUIObject);
        }
        case RewardType::None:
        case RewardType::Trophy: return;
    }
}

// An icon is activated here, before its flight begins, so that a second request in the same frame
// passes over it. Its scale of zero keeps it out of sight until Fly launches it.
Engine::GameObject* ResourcesGetDialog::TakeItemIcon(std::vector<Engine::Ref<Engine::GameObject>>& pool,
                                                     const Engine::Ref<Engine::GameObject>& prototype) {
    std::erase_if(pool, [](const auto& icon) { return !icon; });
    for (auto& icon : pool) {
        if (!icon->ActiveSelf()) {
            icon->Transform().SetLocalScale(glm::vec3(0.0f));
            icon->SetActive(true);
            return icon.Get();
        }
    }
    if (!prototype) return nullptr;
    // The scope is open while the copy is made and activated, so its components can get their
    // services from _container.
    Engine::InjectionScope scope(*_container);
    auto& copy = _templates->Clone(*prototype, *_parentObject);
    copy.Transform().SetLocalScale(glm::vec3(0.0f));
    copy.SetActive(true);
    pool.emplace_back(copy);
    return &copy;
}

// One icon to the inventory's place: no counter pulses and no collect sound plays for an item.
void ResourcesGetDialog::FlyItem(Engine::GameObject& icon, Engine::GameObject& source, bool isUIObject) {
    auto* targets = _targets.Get();
    auto* target = targets ? targets->ItemTarget() : nullptr;
    auto* image = icon.GetComponent<Engine::UiImage>();
    if (!target || !image) {
        // TakeItemIcon had activated it, so this puts it back in its pool.
        icon.SetActive(false);
        return;
    }
    auto flight = std::make_shared<Flight>();
    flight->icons.push_back({Engine::Ref<Engine::UiImage>(image)});
    // Card stands for every item kind here; what counts is that it is not Resource.
    flight->kind = RewardType::Card;
    flight->resource = ResourceType::None;
    flight->source = Engine::Ref<Engine::GameObject>(source);
    flight->target = Engine::Ref<Engine::GameObject>(*target);
    flight->isUIObject = isUIObject;
    // Items granted together would fly one over another on one path and show as one: each sets off a little
    // after the one before.
    const auto frame = Time().frameCount;
    _itemsThisFrame = frame == _itemFrame ? _itemsThisFrame + 1 : 0;
    _itemFrame = frame;
    // Three items in one frame get delays of 0, 8 and 16 steps; the first item of another frame
    // starts again at 0.
    flight->delay = _itemsThisFrame * ItemSpacingSteps;
    Launch(std::move(flight));
}

// Icons are taken at the call, before their flight begins, so two requests in one frame never share one.
std::vector<Engine::Ref<Engine::UiImage>> ResourcesGetDialog::TakeIcons(int count) {
    std::erase_if(_taken, [](const auto& icon) { return !icon; });
    std::vector<Engine::Ref<Engine::UiImage>> chosen;
    for (auto& icon : _resourceIconList) {
        if (static_cast<int>(chosen.size()) == count) break;
        // Being inactive is not enough to be free: an icon waiting its turn in a flight is
        // inactive too, and only _taken tells it apart.
        if (!icon || icon->Object().ActiveSelf()) continue;
        if (std::find(_taken.begin(), _taken.end(), icon) != _taken.end()) continue;
        chosen.push_back(icon);
    }
    // The pool grows to meet the request. With five icons, three of them in use, a request for
    // four reuses two and copies two. The copies stay in the list for later requests.
    while (static_cast<int>(chosen.size()) < count && _iconTemplate) {
        auto& copy = _templates->Clone(_iconTemplate->Object(), *_parentObject);
        auto* image = copy.GetComponent<Engine::UiImage>();
        // The icon copied may itself be flying and visible, so the copy is hidden explicitly until
        // its launch.
        copy.SetActive(false);
        copy.Transform().SetLocalScale(glm::vec3(0.0f));
        _resourceIconList.emplace_back(image);
        chosen.emplace_back(image);
    }
    _taken.insert(_taken.end(), chosen.begin(), chosen.end());
    return chosen;
}

void ResourcesGetDialog::Launch(std::shared_ptr<Flight> flight) {
    // With no icons there is nothing to move, and no routine is started.
    if (flight->icons.empty()) return;
    _flights.push_back(flight);
    StartRoutine(Fly(std::move(flight)));
}

// A UI object's world coordinates serve directly as screen points. Other objects are projected
// through the home camera onto the interface's surface; without a camera their own coordinates are
// used as they are.
glm::vec2 ResourcesGetDialog::ScreenPointOf(Engine::GameObject& object, bool isUIObject) const {
    if (isUIObject) return CentreOf(object);
    auto* camera = _camera.Get();
    if (!camera) return CentreOf(object);
    const glm::vec3 screen =
        camera->Camera().WorldToScreen(object.Transform().Position(), Engine::Interface::Of(World()).Surface());
    return glm::vec2(screen);
}

// A point of the screen as an anchored position under the flying icons' parent, whose anchors are its centre.
glm::vec2 ResourcesGetDialog::OnPlane(glm::vec2 screenPoint) const {
    auto* rect = _parentObject->GetComponent<Engine::RectTransform>();
    const auto [low, high] = rect->WorldCorners();
    const glm::vec2 span = glm::vec2(high - low);
    const glm::vec2 size = rect->Size();
    // World units for each unit of the parent's own size, with 1 for an empty side to avoid
    // dividing by zero. A parent of size 1000 by 500 that spans 2000 by 1000 from (0, 0) has scale
    // 2, so the point (1500, 500) becomes (750, 250), then (250, 0) from the centre.
    const glm::vec2 scale{size.x > 0 ? span.x / size.x : 1.0f, size.y > 0 ? span.y / size.y : 1.0f};
    return (screenPoint - glm::vec2(low)) / scale - size * 0.5f;
}

Engine::Routine ResourcesGetDialog::Fly(std::shared_ptr<Flight> flight) {
    co_await Engine::FixedStep();
    auto endFlight = [this, &flight] {
        for (auto& icon : flight->icons) Free(icon.image);
        std::erase(_flights, flight);
    };
    // Either object may have gone during the step just waited. The source is needed only up to
    // here, as its position is read once below.
    if (!flight->source || !flight->target) {
        endFlight();
        co_return;
    }
    const glm::vec2 start = OnPlane(ScreenPointOf(*flight->source, flight->isUIObject));
    // Both ends are fixed now: a target that moves later is not followed, though its loss still
    // ends the flight.
    const glm::vec2 end = OnPlane(ScreenPointOf(*flight->target, true));

    std::size_t next = 0;
    int wait = flight->delay;
    std::size_t landed = 0;
    while (landed < flight->icons.size()) {
        if (!flight->target) break;
        // A wait of 8 fails this test on eight passes and launches on the ninth. Since launches
        // also draw a wait of 1 to 4, icons of one flight set off two to five steps apart.
        if (next < flight->icons.size() && wait-- <= 0) {
            auto& icon = flight->icons[next++];
            if (const auto sound = HomeScreenRules::CollectSound(flight->resource); !sound.empty()) {
                AudioClipExtension::PlaySound(sound);
            }
            if (icon.image) {
                // Scale and position are set before activation, so the icon does not appear where
                // its last flight ended.
                icon.image->Object().Transform().SetLocalScale(glm::vec3(1.0f));
                icon.image->Rect().SetAnchoredPosition(start);
                icon.image->Object().SetActive(true);
                icon.elapsed = 0.0f;
                icon.height = static_cast<float>(Draw(-15, 14));
            } else {
                // An icon destroyed while waiting its turn counts as landed, because the loop runs
                // until landed equals the number of icons.
                icon.landed = true;
                ++landed;
            }
            wait = Draw(1, 4);
        }
        for (auto& icon : flight->icons) {
            if (icon.landed || icon.elapsed < 0.0f || !icon.image) continue;
            icon.elapsed += FixedStepSeconds;
            const float t = std::min(icon.elapsed / _duration, 1.0f);
            const float along = Engine::Eased(Engine::Ease::OutQuad, t);
            // An eased straight line plus a sine bump that is zero at both ends. At t = 0.5 the
            // icon is three quarters of the way along and the full height off the line; at t = 1
            // it is on the target.
            const glm::vec2 position =
                start + (end - start) * along + glm::vec2(0.0f, icon.height * std::sin(std::numbers::pi_v<float> * t));
            icon.image->Rect().SetAnchoredPosition(position);
            if (t < 1.0f) continue;
            icon.landed = true;
            ++landed;
            Free(icon.image);
            // Pulse is a routine of this overlay, so none is started once the overlay is inactive.
            if (flight->kind == RewardType::Resource && Object().ActiveInHierarchy()) {
                const auto counter = _resourceImageDic.find(flight->resource);
                if (counter != _resourceImageDic.end() && counter->second) StartRoutine(Pulse(counter->second));
            }
        }
        co_await Engine::FixedStep();
    }
    endFlight();
}

// A landed icon is free again for the next request.
void ResourcesGetDialog::Free(const Engine::Ref<Engine::UiImage>& icon) {
    // Item icons are never in _taken; for them deactivation alone is the return to the pool.
    if (!icon) return;
    icon->Object().SetActive(false);
    std::erase(_taken, icon);
}

// Grows the counter to one and a half times its size in 0.1 seconds, holds it for 0.1 and shrinks
// it back in 0.1. The counter belongs to the home screen and may vanish during a wait, so the
// reference is tested before each use.
Engine::Routine ResourcesGetDialog::Pulse(Engine::Ref<Engine::UiImage> icon) {
    auto scaleTo = [&icon](float from, float to, float t) {
        if (!icon) return;
        const float s = from + (to - from) * Engine::Eased(Engine::Ease::OutQuad, std::min(t, 1.0f));
        icon->Object().Transform().SetLocalScale(glm::vec3(s, s, 1.0f));
    };
    for (float t = 0.0f; t < 0.1f && icon; t += Time().delta) {
        scaleTo(1.0f, 1.5f, t / 0.1f);
        co_await Engine::NextFrame();
    }
    // The loop stops short of the full size: with frames of 0.03 seconds its last scale is 1.495,
    // at t = 0.09. This sets exactly 1.5, and the last call below exactly 1.
    scaleTo(1.0f, 1.5f, 1.0f);
    co_await Engine::Seconds(0.1);
    for (float t = 0.0f; t < 0.1f && icon; t += Time().delta) {
        scaleTo(1.5f, 1.0f, t / 0.1f);
        co_await Engine::NextFrame();
    }
    scaleTo(1.5f, 1.0f, 1.0f);
}

// The routines end with the overlay; what they were flying goes back to the pool and no counter stays swollen.
void ResourcesGetDialog::OnDisable() {
    Dialog::OnDisable();
    for (auto& flight : _flights) {
        for (auto& icon : flight->icons) {
            if (icon.image) icon.image->Object().SetActive(false);
        }
    }
    _flights.clear();
    // Icons still waiting their turn are inactive already; clearing this list is what frees them.
    _taken.clear();
    for (auto& [type, icon] : _resourceImageDic) {
        if (icon) icon->Object().Transform().SetLocalScale(glm::vec3(1.0f));
    }
}

}  // namespace Vorn
