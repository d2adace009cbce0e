#pragma once
/// The build menu: three tabs of room cards, one card per room type with its picture, use, build time and price,
/// how many stand of how many allowed, and why it is locked. A tab's badge counts the rooms a throne upgrade has
/// opened. Picking a card that can be built starts placing the room.

#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "castle/rules/build_menu_rules.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class Container;
class GameObject;
class Label;
class ScrollView;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class BuildManager;
class ColorSettings;
class DialogManager;
class GameBootstrap;
class ILocalization;
class LocalizedLabel;
class NotificationCenter;
class Publisher;
class ResourceManager;
class ResourceView;
class RoomManager;
class SoundSettings;
class TabPanel;
class TimeLocalization;

/// One card of the build menu.
class ShopRoomButton : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    void SetRoomType(RoomType type) { _roomType = type; }
    RoomType Type() const { return _roomType; }
    bool IsLocked() const { return _locked; }
    /// The count "built/allowed" again, once the rules are in; the menu runs it whenever it is shown.
    void OnDialogShow();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Initialize();
    void ShowCosts();
    void RefreshCount();
    void RefreshLock();
    void TryBuild();
    void PlaySound(std::string_view slot) const;

    RoomType _roomType = RoomType::None;
    bool _initialized = false;
    bool _locked = false;
    Engine::Ref<Engine::UiImage> _background;
    Engine::Ref<Engine::UiImage> _snapshot;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<LocalizedLabel> _name, _brief, _duration, _count, _lockedText;
    Engine::Ref<Engine::GameObject> _lockedRoot, _unlockedRoot;
    std::vector<Engine::Ref<ResourceView>> _costViews;
    std::string _lockSprite, _unlockSprite;
    Engine::CompositeDisposable _subscriptions;

    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<BuildManager> _buildManager;
    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<NotificationCenter> _notificationCenter;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<TimeLocalization> _timeLocalization;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::InjectOptional<ColorSettings> _colorSettings;
    Engine::InjectOptional<SoundSettings> _soundSettings;
};

/// The badge of one tab: the number of rooms of the tab that the throne room's level has just opened.
class BuildRoomTabsRedDot : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void SetTab(BuildRoomTabs tab) { _tab = tab; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Count();

    BuildRoomTabs _tab = BuildRoomTabs::Production;
    Engine::Ref<Engine::Label> _countText;
    Engine::CompositeDisposable _subscriptions;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<Publisher> _publisher;
};

class BuildRoomDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "BuildRoomDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    /// Opens the tab that lists the type and scrolls to its card.
    void SetScrollViewPosition(RoomType type);
    const std::vector<Engine::Ref<ShopRoomButton>>& Entries() const { return _entries; }

protected:
    void OnCreate() override;

private:
    Engine::Routine ScrollTo(RoomType type);
    void MakeEntries();

    Engine::Ref<TabPanel> _tabPanel;
    std::vector<Engine::Ref<Engine::ScrollView>> _scrollViews;
    std::vector<Engine::Ref<BuildRoomTabsRedDot>> _badges;
    std::string _entryTemplate;
    std::vector<Engine::Ref<ShopRoomButton>> _entries;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    // Views made later take their services from the container that made this one.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
};

}  // namespace Vorn
