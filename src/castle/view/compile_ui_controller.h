#pragma once
/// The layout editor of the player's own castle. While the home screen is in edit mode the player takes rooms off
/// the castle into a tray and puts them back at free legal cells; rooms the layout cuts off from the entrance are
/// shaded. Every change lives in a working copy of the grid (LayoutDraft) until a save of a complete, connected
/// layout commits the moves through the room views. A change of the castle itself while the editor is open (an
/// upgrade that ends, a merge) undoes the edit before anything else happens, so no view or cell of the old castle is
/// ever used or saved. Main thread.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/layout_draft.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "kit/home_screen.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class Container;
class GameObject;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class BuildManager;
class CastleBuilder;
class CompileUIController;
class DialogManager;
class GridManager;
class HomeSceneIndicatorManager;
class ILocalization;
class LocalizedLabel;
class NotificationCenter;
class Publisher;
class RoomData;
class RoomIndicatorView;
class RoomManager;
class RoomView;
class RoomViewManager;
template <typename T>
class ComponentPool;

/// A room waiting in the tray: its picture, name and use. A tap shows where it may go back.
class PlaceRoom : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    void SetRoom(RoomView& view);
    std::int64_t RoomId() const { return _roomId; }
    Vorn::RoomType RoomType() const { return _roomType; }
    RoomView* View() const { return roomView.Get(); }
    /// The editor that made the button; its taps go there.
    void SetController(CompileUIController& controller) { _controller = &controller; }
    void TryBuildRoom();

    Engine::Ref<RoomView> roomView;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::int64_t _roomId = 0;
    Vorn::RoomType _roomType = Vorn::RoomType::None;
    Engine::Ref<LocalizedLabel> _name;
    Engine::Ref<LocalizedLabel> _brief;
    Engine::Ref<Engine::UiImage> _snapshot;
    Engine::Ref<Engine::Button> _button;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<HomeSceneIndicatorManager> _indicatorManager;
    Engine::Ref<CompileUIController> _controller;
};

/// The tray: a row of the rooms taken off, at the bottom of the screen.
class CompileRoomDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "CompileRoomDialog";

    void Bind(Engine::Fields& fields) override;
    /// Where the tray's buttons are made; its row grows with them.
    Engine::GameObject& ButtonContainer() const;

protected:
    /// An empty tray says how rooms come into it.
    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::GameObject> _buttonContainer;
    Engine::Ref<Engine::GameObject> _emptyHint;
};

class CompileUIController : public Engine::Component, public ILayoutEditor {
public:
    CompileUIController();
    ~CompileUIController() override;

    void Bind(Engine::Fields& fields) override;

    /// Follows the home screen's edit mode: shown with a fresh working copy of the castle, or hidden.
    void ShowOrConceal() override;
    /// Starts an edit: the clear pattern off, the tray up, no room's clear button.
    void Init() override;
    bool IsOpen() const { return _open; }

    /// A tap on a room while the editor is open.
    void OnRoomClick(RoomView& view);
    void ShowEditRoomPositions(PlaceRoom& button);
    /// The player tapped a marker of the room being placed.
    void OnPositionSelected(GridIndex cell);
    void ClearButtonConceal();

    /// Leaves the editor; with rooms moved or taken off, only once the player has said to drop the changes.
    void OnCloseClicked();
    void OnSaveClicked();
    void OnClearClicked();
    void OnRecoverClicked();
    /// Takes every room off into the tray, once the player has said so.
    void OnClearAllClicked();
    void OnClearPatternClicked();
    void OnClosePatternClicked();

    const LayoutDraft& Draft() const { return _draft; }

private:
    void Exit();
    void ClearAll();
    /// The standard question, `questionKey` with Yes and Cancel; Yes runs `action`.
    void AskFirst(std::string_view questionKey, void (CompileUIController::*action)());

public:
    const std::vector<Engine::Ref<PlaceRoom>>& TrayButtons() const { return _trayButtons; }
    const std::vector<Engine::Ref<RoomIndicatorView>>& Shades() const { return _shades; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void FollowEditMode(bool on);
    void Open();
    void Conceal();
    void RoomHide(RoomView& view);
    void ShowIsolateRoom();
    void ReturnShades();
    void DestroyTrayButtons();
    void RoomRestore();
    void HideSelection();
    void RebuildWalls(const GridManager& grid);
    /// Undoes the edit when the castle changed under it; answers whether it did.
    bool RecoverIfCastleChanged();
    void CastleChanged();
    Engine::Routine RecoverNextFrame();
    RoomIndicatorView* RentShade();
    CompileRoomDialog* Tray();
    PlaceRoom* RoomToPlace() const;

    Engine::Ref<Engine::GameObject> _panel;
    Engine::Ref<Engine::Button> _closeButton, _saveButton, _clearButton, _recoverButton, _clearAllButton,
        _clearPatternButton, _closePatternButton;
    std::string _trayButtonTemplate;

    Engine::Ref<RoomView> roomView;
    Engine::Ref<PlaceRoom> _roomToPlace;
    bool isClearPattern = false;
    bool _open = false;
    bool _castleChanged = false;
    LayoutDraft _draft;
    std::vector<Engine::Ref<PlaceRoom>> _trayButtons;
    std::vector<Engine::Ref<RoomIndicatorView>> _shades;
    std::unique_ptr<ComponentPool<RoomIndicatorView>> _shadePool;
    Engine::Ref<RoomIndicatorView> _shadePrototype;
    Engine::CompositeDisposable _subscriptions;

    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<BuildManager> _buildManager;
    Engine::Inject<GridManager> _gridManager;
    Engine::Inject<IHomeScreen> _homeUIController;
    Engine::Inject<CastleBuilder> _castleBuilder;
    Engine::Inject<HomeSceneIndicatorManager> _indicatorManager;
    Engine::Inject<RoomViewManager> _roomViewManager;
    Engine::Inject<AssetsBinding> _assetsBinding;
    Engine::Inject<NotificationCenter> _notificationCenter;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<Publisher> _publisher;
    // Views made later take their services from the container that made this one.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
};

}  // namespace Vorn
