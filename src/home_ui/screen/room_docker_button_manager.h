#pragma once
/// The room action bar: a dialog of buttons under the selected room, each shown when it applies to the room. It
/// follows the room's upgrade as it starts, ends or is cancelled, and the player's clan for the clan hall's
/// buttons. The bar holds the room weakly, so a room merged away leaves it with none rather than a dead one.

#include <map>
#include <memory>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "kit/room_docker_button.h"
#include "records/enums.h"

namespace Vorn {

class ClanManager;
class ILocalization;
class LocalizedLabel;
class Publisher;
class RoomData;
class RoomDockerButton;
class RoomManager;
class RoomView;
class ServerConfigManager;

class RoomDockerButtonManager : public Dialog, public IRoomActionBar {
public:
    void Bind(Engine::Fields& fields) override;

    void Show(RoomView& roomView) override;
    void HideBar(bool immediately) override { immediately ? HideImmediately() : Hide(); }
    /// Also called when the layout editor closes.
    void OnHideComplete() override;

    void UpdateButtonVisibility(const RoomData& room);
    void OnRoomUpgrade(const RoomData& room) { UpdateButtonVisibility(room); }
    void OnRoomCancel(const RoomData& room) { UpdateButtonVisibility(room); }
    void OnRoomUpgradeComplete(const RoomData& room);
    /// The clan hall's second clan button shows only while the player is in a clan.
    void ChangeClanInfo();
    void UpdateRoomTitle(RoomView& roomView);
    void HideAllButtons();
    void InitButtons();
    /// Null for a type without a bar.
    const std::vector<RoomDockerButton*>* GetRoomButtons(RoomType roomType) const;
    void ShowButton(RoomDockerButton& button, RoomView& roomView);
    void HideButton(RoomDockerButton& button);

    RoomView* CurrentRoomView() const { return _currentRoomView.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowOrHide(const std::vector<RoomDockerButton*>& buttons, RoomView& roomView, bool onlyChanges);
    bool IsMaxLevel(const RoomData& room) const;

    Engine::Ref<LocalizedLabel> _roomTitle;
    Engine::Ref<RoomDockerButton> _upgradeButton, _cancelButton, _speedUpButton;
    /// The buttons of each room type's bar, in the bar's order.
    std::map<RoomType, std::vector<Engine::Ref<RoomDockerButton>>> _typeButtons;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::InjectOptional<ClanManager> _clanManager;
    Engine::Inject<Publisher> _publisher;
    std::vector<RoomDockerButton*> _allButtons;
    std::map<RoomType, std::vector<RoomDockerButton*>> _roomButtonDict;
    Engine::Ref<RoomView> _currentRoomView;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
