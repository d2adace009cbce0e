#pragma once
/// The buttons of the room action bar. Each opens one dialog about the room it was last shown for, chosen by its
/// operation and, per room type, replaced by a dialog of the type's own. The bar asks each whether it shows for
/// the selected room. Main thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class GameObject;
class Label;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class ILocalization;
class NotificationCenter;
class ResourceManager;
class RoomDialogBase;
class RoomManager;
class RoomView;

/// The room action bar, the row of these buttons, as the room selection shows and hides it. The bar itself belongs to
/// the home screen, above the rooms; the scene binds this to it.
class IRoomActionBar {
public:
    virtual ~IRoomActionBar() = default;
    /// Shows the buttons that apply to the room; the selection hides the bar at once before.
    virtual void Show(RoomView& roomView) = 0;
    /// Hides the bar at once, or as it animates away.
    virtual void HideBar(bool immediately) = 0;
};

/// A room type's own dialog in place of the button's usual one.
struct RoomDialogPair {
    RoomType roomType = RoomType::None;
    /// The dialog's type name.
    std::string dialog;

    void Bind(Engine::Fields& fields);
};

class RoomDockerButton : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    virtual void OnRoomViewSelected(RoomView& roomView);
    virtual bool WillShowOnRoomSelected(RoomView& roomView, bool isUpgrading, bool isMaxLevel);
    virtual void Show();
    virtual void Hide();
    /// Shown and active in the tree.
    bool IsShowing() const;

    /// The tap: opens the dialog for the room; nothing without a room or a dialog.
    void ShowDialog();
    /// The operation's dialog is fetched, and so made, first, even when the type replaces it.
    RoomDialogBase* GetDialog(RoomType roomType);
    RoomDialogBase* GetRoomDialogBase();
    /// The information dialog of the room's type.
    RoomDialogBase* CheckRoomInfo();

    RoomView* CurrentRoom() const { return _roomView.Get(); }

protected:
    void OnCreate() override;
    virtual void ShowDialog(RoomDialogBase& dialog);
    RoomDialogBase* FetchDialog(std::string_view name);

    bool _hideWhileUpgrading = false;
    RoomOperation _roomOperation = RoomOperation::None;
    std::vector<RoomDialogPair> _roomDialogs;
    Engine::Inject<DialogManager> _dialogManager;

private:
    Engine::Ref<RoomView> _roomView;
    bool _shown = false;
    std::map<RoomType, std::string> _roomDialogDict;
};

/// Offered while the room is neither upgrading nor at its highest level.
class RoomUpgradeButton : public RoomDockerButton {
public:
    bool WillShowOnRoomSelected(RoomView& roomView, bool isUpgrading, bool isMaxLevel) override;
};

/// Offered while an upgrade of a built room runs; a room under its first construction cannot be cancelled.
class RoomCancelButton : public RoomDockerButton {
public:
    bool WillShowOnRoomSelected(RoomView& roomView, bool isUpgrading, bool isMaxLevel) override;
};

/// A bar button that finishes something now for diamonds, at the price it holds in `_needDiamonds`. A price of
/// nothing finishes at once; any other asks first through the diamond confirmation, which stays open while the
/// diamonds are short.
class SpeedUpDockerButton : public RoomDockerButton {
public:
    /// Pays and finishes; false, paying nothing, when the diamonds do not cover the price. With nothing left to
    /// finish, true, so that a confirmation left open closes.
    bool ConfirmSpeedup();
    std::int32_t NeedDiamonds() const { return _needDiamonds; }

protected:
    explicit SpeedUpDockerButton(SpendDiamondType spendType) : _spendType(spendType) {}

    void ShowDialog(RoomDialogBase& dialog) override;
    /// Whether there is still something to finish.
    virtual bool HasSpeedUp() const = 0;
    /// Finishes it now; the diamonds are there.
    virtual void SpeedUp() = 0;
    /// The price as the button draws it: the number, or the word for free.
    std::string PriceText() const;

    std::int32_t _needDiamonds = 0;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::InjectOptional<NotificationCenter> _notification;

private:
    SpendDiamondType _spendType;
};

/// Offered while the room upgrades, with the price of finishing now, which falls while the bar is open.
class RoomSpeedUpButton : public SpeedUpDockerButton {
public:
    RoomSpeedUpButton() : SpeedUpDockerButton(SpendDiamondType::SpeedUpRoomUpgrade) {}

    void Bind(Engine::Fields& fields) override;
    bool WillShowOnRoomSelected(RoomView& roomView, bool isUpgrading, bool isMaxLevel) override;
    void Show() override;
    void Hide() override;

protected:
    bool HasSpeedUp() const override;
    void SpeedUp() override;
    void OnDestroy() override;

private:
    void UpdateDiamond();
    void RegisterUpgradeListener();
    void DeregisterUpgradeListener();

    Engine::Ref<Engine::Label> diamondNumber;
    /// The diamond beside the price, which a free speed-up does without.
    Engine::Ref<Engine::GameObject> diamondIcon;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Disposable _roomUpgradeListener;
};

}  // namespace Vorn
