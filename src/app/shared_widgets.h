#pragma once
/// Small components that screens of every feature share: tab bars, a button with several looks, tap relays, click
/// sounds, the arrows that hint at more text above or below, padding for the notch of very wide screens, figures that
/// always face the camera and pictures that slide inside their quads.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"

namespace Vorn::Engine {
class Animator;
class GameObject;
class RectTransform;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class SoundManager;

/// Runs its action when its object is tapped; a tap on it goes no further.
class ClickAction : public Engine::Component, public Engine::PointerHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(const Engine::PointerEvent& event) override;
};

/// Callbacks for the presses and taps on an object, for code that builds its controls by hand. Fingers do not hover:
/// a finger enters the object when it presses it and leaves it once it lets go, after the tap. A press selects the
/// object until a finger presses anywhere else; while it is selected, `onUpdateSelect` runs every frame.
class EventTriggerListener : public Engine::Component, public Engine::PointerHandler {
public:
    using VoidDelegate = std::function<void(Engine::GameObject&)>;

    /// The listener on the object, added when it has none.
    static EventTriggerListener& Get(Engine::GameObject& object);

    void OnPointerClick(const Engine::PointerEvent&) override { Run(onClick); }
    void OnPointerDown(const Engine::PointerEvent&) override;
    void OnPointerUp(const Engine::PointerEvent&) override;

    bool IsSelected() const { return _selected; }

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Run(const VoidDelegate& callback);
    bool AnotherPressBegan() const;

    int _fingersIn = 0;
    int _leaving = 0;
    bool _selected = false;
    bool _pressedThisFrame = false;
};

/// Plays its clip as an interface sound whenever the button, tap relay or toggle of its object is used.
class ClickSound : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

protected:
    void OnStart() override;

private:
    void Play();

    std::string sound;
    Engine::InjectOptional<SoundManager> _soundManager;
};

/// One tab: its two looks and its content.
struct TabItem {
    Engine::Ref<Engine::GameObject> activeTab;
    Engine::Ref<Engine::GameObject> inactiveTab;
    Engine::Ref<Engine::GameObject> container;
    std::string tabKey;

    void Activate(bool on) const;
};

/// A row of tabs of which one is open. A template lists the looks and contents in order:
/// activeTabs="Tabs/Rooms/On, Tabs/Units/On" inactiveTabs="..." containers="..." tabKeys="rooms, units".
class TabPanel : public Engine::Component {
public:
    using OnTabSelected = std::function<void(const TabItem&)>;

    void Bind(Engine::Fields& fields) override;
    void ActivateTab(const TabItem& tab);
    const std::vector<TabItem>& Tabs() const { return tabs; }
    OnTabSelected clickDelegate;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    std::vector<TabItem> tabs;
    std::vector<Engine::Ref<Engine::GameObject>> _activeTabs, _inactiveTabs, _containers;
    std::string _tabKeys;
    std::string sound;
    Engine::InjectOptional<SoundManager> _soundManager;
};

/// A button that shows one of several looks; the grey one can make it unusable.
class ButtonSwitch : public Engine::Button {
public:
    enum class ButtonState { Default = 1, Gray = 2 };
    struct CButtonState {
        bool canClick = true;
        Engine::Ref<Engine::UiImage> image;
        ButtonState buttonState = ButtonState::Default;
    };

    void Bind(Engine::Fields& fields) override;
    void SwitchSate(ButtonState state);
    /// In a look that takes no clicks: whoever turns buttons on for a while leaves this one off.
    bool IsGreyedOut() const { return _greyedOut; }

protected:
    void OnCreate() override;

private:
    std::vector<CButtonState> imageState_Ary;
    bool _greyedOut = false;
    std::vector<Engine::Ref<Engine::UiImage>> _images;
    std::vector<Engine::Ref<Engine::UiImage>> _grayImages;
    bool _grayCanClick = false;
};

/// Arrows over a scrolled text that show whether there is more above or below.
class CountentText : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::RectTransform> _countent;
    Engine::Ref<Engine::GameObject> _arrowsTop;
    Engine::Ref<Engine::GameObject> _arrowsDown;
};

/// A spacer at a side of the screen that widens to keep controls clear of the notch on wide screens
/// (`ScreenShape::IsWide`).
class PaddingForNotchScreen : public Engine::Component {
public:
    static constexpr float NotchWidth = 150.0f;

protected:
    void OnCreate() override;
};

/// Turns its object every frame as the active scene's camera is turned, so that a flat picture always faces the
/// viewer.
class BillBoard : public Engine::Component {
protected:
    // After the updates, so that a camera moved by a tween this frame is already where it will be drawn from.
    void OnLateUpdate() override;
};

/// Slides the pictures of one material slot of the drawable on its object, at a steady speed in repeats of the
/// picture a second, starting from no offset each time it is enabled.
class Red_UVScroller_refr : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    int targetMaterialSlot = 0;
    float speedY = 0.5f;
    float speedX = 0.0f;
    float timeWentX = 0.0f;
    float timeWentY = 0.0f;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Apply();
};

/// Starts its object's animation after a random part of a second, so that equal animations do not move in step.
class PlayInterval : public Engine::Component {
protected:
    void OnStart() override;

private:
    Engine::Routine StartLater(float delay);
};

}  // namespace Vorn
