/*
 * Behaviour behind shared pieces of interface and scene: tap and press callbacks, click sounds,
 * tabs, a two-state button, scroll arrows, notch sizing, and small visual effects. The components
 * take their setup from bound fields and then work through the engine's create, enable, start and
 * update calls. Taps meet in ClickAction, whose single callback the tab panel assigns and the
 * click sound wraps, so the order in which these two set it matters. Press tracking and scroll
 * arrows are worked out anew on each update from counters or sizes.
 */
#include "app/shared_widgets.h"

#include <random>

#include <glm/gtc/quaternion.hpp>

#include "app/screen_shape.h"
#include "app/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/world_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"

namespace Vorn {
namespace {

// Splits at commas and trims spaces, keeping empty items between commas so that later keys hold
// their position: "a, ,b" gives "a", "" and "b". A trailing comma adds no item, and an empty list
// gives none.
std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        items.emplace_back(item);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return items;
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Runs a copy of the callback, so a handler may replace or clear onClick while it is running.
void ClickAction::OnPointerClick(const Engine::PointerEvent&) {
    if (auto run = onClick) run();
}

// Adds the listener on first use; later calls for the same object return that one.
EventTriggerListener& EventTriggerListener::Get(Engine::GameObject& object) {
    if (auto* listener = object.GetComponent<EventTriggerListener>()) return *listener;
    return object.AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Run(const VoidDelegate& callback) {
    if (auto run = callback) run(Object());
}

void EventTriggerListener::OnPointerDown(const Engine::PointerEvent&) {
    // Only the first finger down runs onEnter; further fingers just raise the count.
    if (_fingersIn++ == 0) Run(onEnter);
    Run(onDown);
    _pressedThisFrame = true;
    if (!_selected) {
        _selected = true;
        Run(onSelect);
    }
}

void EventTriggerListener::OnPointerUp(const Engine::PointerEvent&) {
    Run(onUp);
    // The tap of this release comes right after it; the finger leaves once that has run.
    ++_leaving;
}

bool EventTriggerListener::AnotherPressBegan() const {
    const auto* ui = Engine::Interface::Find(World());
    if (!ui) return false;
    for (const auto& touch : ui->Input().Touches()) {
        if (touch.finger >= 0 && touch.phase == Engine::TouchPhase::Began) return true;
    }
    return false;
}

void EventTriggerListener::OnUpdate() {
    // Applies the releases counted since the last update. With two fingers down, the first release
    // takes the count from 2 to 1 silently and the second takes it to 0 and runs onExit. The check
    // for a positive count keeps a release that arrives after OnDisable from pushing it below
    // zero.
    for (; _leaving > 0; --_leaving) {
        if (_fingersIn > 0 && --_fingersIn == 0) Run(onExit);
    }
    // The interface hands out this frame's presses before any update, so a press that began and did not reach this
    // object went elsewhere.
    if (_selected && !_pressedThisFrame && AnotherPressBegan()) _selected = false;
    _pressedThisFrame = false;
    if (_selected) Run(onUpdateSelect);
}

// Forgets a press in progress without running onExit, so the next press after enabling counts as a
// first one and selects again.
void EventTriggerListener::OnDisable() {
    _fingersIn = _leaving = 0;
    _selected = _pressedThisFrame = false;
}

void ClickSound::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Sound("sound", sound);
}

void ClickSound::Play() {
    if (auto* sounds = _soundManager.Get()) sounds->PlayUISound(sound);
}

void ClickSound::OnStart() {
    if (sound.empty()) return;
    if (auto* button = GetComponent<Engine::Button>()) button->OnClick().Add([this] { Play(); });
    if (auto* relay = GetComponent<ClickAction>()) {
        // Captures the handler present now and runs it before the sound. Assigning onClick
        // afterwards drops the whole chain, sound included.
        relay->onClick = [this, before = relay->onClick] {
            if (before) before();
            Play();
        };
    }
    if (auto* toggle = GetComponent<Engine::Toggle>()) {
        // Sounds only when the toggle turns on, so switching it off is silent.
        toggle->OnValueChanged().Add([this](bool on) {
            if (on) Play();
        });
    }
}

void TabItem::Activate(bool on) const {
    SetShown(activeTab, on);
    SetShown(container, on);
    SetShown(inactiveTab, !on);
}

void TabPanel::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Links("activeTabs", _activeTabs);
    fields.Links("inactiveTabs", _inactiveTabs);
    fields.Links("containers", _containers);
    fields.Value("tabKeys", _tabKeys);
    fields.Sound("sound", sound);
}

void TabPanel::OnCreate() {
    const auto keys = SplitList(_tabKeys);
    // The longest list sets the number of tabs. With three active looks and two containers, the
    // third tab simply has no container, which SetShown tolerates.
    const std::size_t count = std::max({_activeTabs.size(), _inactiveTabs.size(), _containers.size()});
    for (std::size_t i = 0; i < count; ++i) {
        TabItem tab;
        if (i < _activeTabs.size()) tab.activeTab = _activeTabs[i];
        if (i < _inactiveTabs.size()) tab.inactiveTab = _inactiveTabs[i];
        if (i < _containers.size()) tab.container = _containers[i];
        if (i < keys.size()) tab.tabKey = keys[i];
        tabs.push_back(std::move(tab));
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (auto* inactive = tabs[i].inactiveTab.Get()) {
            auto& relay = inactive->GetComponent<ClickAction>() ? *inactive->GetComponent<ClickAction>()
                                                                : inactive->AddComponent<ClickAction>();
            // Captures the index rather than a reference, so the handler looks the tab up in the
            // vector at each tap. This assignment replaces a handler the relay already had.
            relay.onClick = [this, i] {
                if (!sound.empty()) {
                    if (auto* sounds = _soundManager.Get()) sounds->PlayUISound(sound);
                }
                if (tabs[i].inactiveTab && tabs[i].inactiveTab->ActiveInHierarchy()) ActivateTab(tabs[i]);
            };
        }
        // The open tab's look takes its tap, so nothing behind it is pressed.
        if (auto* active = tabs[i].activeTab.Get(); active && !active->GetComponent<ClickAction>()) {
            active->AddComponent<ClickAction>();
        }
    }
}

// Each enabling returns to the first tab and also runs clickDelegate, without any tap.
void TabPanel::OnEnable() {
    if (!tabs.empty()) ActivateTab(tabs.front());
}

void TabPanel::ActivateTab(const TabItem& tab) {
    // Tabs are told apart by address, so the argument must be an element of tabs; an equal copy
    // would match none and hide every container. The delegate runs after the switch and sees the
    // new tab open.
    for (const TabItem& each : tabs) each.Activate(&each == &tab);
    if (auto run = clickDelegate) run(tab);
}

void ButtonSwitch::Bind(Engine::Fields& fields) {
    Button::Bind(fields);
    fields.Links("defaultImages", _images);
    fields.Links("grayImages", _grayImages);
    fields.Value("grayCanClick", _grayCanClick);
}

void ButtonSwitch::OnCreate() {
    Button::OnCreate();
    for (const auto& image : _images) imageState_Ary.push_back({true, image, ButtonState::Default});
    for (const auto& image : _grayImages) imageState_Ary.push_back({_grayCanClick, image, ButtonState::Gray});
}

// Shows the images of the chosen state and hides the others. The button is disabled only for Gray
// with grayCanClick off; a state that has no entry leaves the enabled flag as it was.
void ButtonSwitch::SwitchSate(ButtonState state) {
    for (const CButtonState& entry : imageState_Ary) {
        const bool chosen = entry.buttonState == state;
        if (entry.image) entry.image->Object().SetActive(chosen);
        if (!chosen) continue;
        _greyedOut = state == ButtonState::Gray && !entry.canClick;
        SetEnabled(!_greyedOut);
    }
}

void CountentText::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_countent", _countent);
    fields.Link("_arrowsTop", _arrowsTop);
    fields.Link("_arrowsDown", _arrowsDown);
}

void CountentText::OnStart() {
    SetShown(_arrowsTop, false);
    SetShown(_arrowsDown, false);
}

void CountentText::OnUpdate() {
    auto* view = GetComponent<Engine::RectTransform>();
    if (!view) return;
    const float v = view->Size().y;
    const float c = _countent->Size().y;
    const float y = _countent->AnchoredPosition().y;
    if (c < v) return;
    if (v < c && y < 0.1f) {
        SetShown(_arrowsTop, false);
        SetShown(_arrowsDown, true);
        return;
    }
    SetShown(_arrowsTop, true);
    // The remainder below the view decides the lower arrow. For a view of 300 and content of 800,
    // an offset of 200 leaves 300 and shows both arrows, while 500 leaves 0 and shows only the
    // upper one. The 0.1 margin absorbs small offsets at either end.
    SetShown(_arrowsDown, c - v - y >= 0.1f);
}

void PaddingForNotchScreen::OnCreate() {
    if (!ScreenShape::IsWide(World())) return;
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // Anchors that span the parent's width give it part of the width; the size delta makes up the rest.
    const float span = rect->AnchorMax().x - rect->AnchorMin().x;
    const auto* parent = Object().Parent() ? Object().Parent()->GetComponent<Engine::RectTransform>() : nullptr;
    const float parentWidth = parent ? parent->Size().x : 0.0f;
    // For anchors 0 to 1 in a parent 2000 wide, the delta is NotchWidth - 2000, which added to the
    // spanned 2000 gives exactly NotchWidth. It is computed once, at creation, from the parent's
    // width at that moment.
    rect->SetSizeDelta({NotchWidth - span * parentWidth, rect->SizeDelta().y});
}

void BillBoard::OnLateUpdate() {
    const Engine::Camera* camera = Engine::FindWorldCamera(World());
    if (!camera) return;
    // Takes the camera's own orientation instead of aiming at its position, so all such objects
    // stand parallel to the view plane wherever they are.
    Transform().SetRotation(glm::quatLookAtLH(glm::normalize(camera->forward), glm::normalize(camera->up)));
}

void Red_UVScroller_refr::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Value("targetMaterialSlot", targetMaterialSlot);
    fields.Value("speedX", speedX);
    fields.Value("speedY", speedY);
}

// Scrolling restarts from offset zero at each enabling, applied at once rather than at the next
// update.
void Red_UVScroller_refr::OnEnable() {
    timeWentX = timeWentY = 0.0f;
    Apply();
}

void Red_UVScroller_refr::OnUpdate() {
    const float seconds = Time().delta;
    // Accumulates offset, not time: at speedX 0.5, two seconds add 1.0. A speed changed midway
    // therefore continues from the current offset without a jump.
    timeWentX += seconds * speedX;
    timeWentY += seconds * speedY;
    Apply();
}

void Red_UVScroller_refr::Apply() {
    if (auto* target = GetComponent<Engine::TextureScrollTarget>()) {
        target->SetTextureOffset(targetMaterialSlot, {timeWentX, timeWentY});
    }
}

void PlayInterval::OnStart() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) return;
    // Holds the animation still until StartLater releases it after a random delay of up to one
    // second, so objects started together fall out of step. The generator is shared per thread and
    // seeded once, so successive objects draw successive values.
    animator->speed = 0;
    static thread_local std::mt19937 random{Engine::NewRandomSeed()};
    StartRoutine(StartLater(std::uniform_real_distribution<float>(0.0f, 1.0f)(random)));
}

Engine::Routine PlayInterval::StartLater(float delay) {
    co_await Engine::Seconds(delay);
    // Looks the animator up again after the wait instead of keeping a pointer across it. The speed
    // becomes 1 whatever it was before the pause.
    if (auto* animator = GetComponent<Engine::Animator>()) animator->speed = 1;
}

}  // namespace Vorn
