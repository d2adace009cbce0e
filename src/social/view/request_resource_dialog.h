#pragma once
/// Asking the clan for resources: the clan hall's bar button, the dialog with the player's own request and every
/// member's requests, the confirmation that picks one of what the hall's level offers, and the request rows with
/// their Donate button. A donation's receiver is credited by the clan message that the server pushes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/ui/pointer.h"
#include "kit/room_dialog_base.h"
#include "kit/room_docker_button.h"

namespace Vorn::Engine {
class Button;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ClanData;
class DialogManager;
class ClanManager;
class ClanResourceRequest;
class GameDataLoader;
class GameInfo;
class GameTime;
class IGameService;
class NotificationCenter;
class Publisher;
class RequestResourceDialog;
class ResourceManager;
class ServerRoomConfig_ClanHall_RequestResource;
class SpriteSettings;

/// Shown on the clan hall while the player is in a clan and the hall is not upgrading.
class ResourceRequestButton : public RoomDockerButton {
public:
    bool WillShowOnRoomSelected(RoomView& roomView, bool isUpgrading, bool isMaxLevel) override;

private:
    Engine::Inject<ClanManager> _clanManager;
};

/// One option of the confirmation: a resource's icon that lights up when picked.
class RequestResourceIconComponent : public Engine::Component, public Engine::PointerHandler {
public:
    void Bind(Engine::Fields& fields) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;
    void SetSelected(bool on);

    Engine::Ref<Engine::GameObject> SelectedBackground;
    Engine::Ref<Engine::UiImage> ResourceIcon;
    std::function<void()> OnClick;
};

/// One member's request: who asks, how far it has come, and the Donate button with the portion it gives.
class RequestResourceItem : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<ClanResourceRequest> request, RequestResourceDialog& requestDialog);
    void InitUI();
    void Donate();

private:
    Engine::Ref<Engine::Label> _userName, _amountText, _donateAmount;
    Engine::Ref<Engine::UiImage> _resourceIcon, _progress;
    Engine::Ref<Engine::Button> _donateButton;
    std::shared_ptr<ClanResourceRequest> _request;
    Engine::Ref<RequestResourceDialog> _requestDialog;
    Engine::Inject<GameInfo> _gameInfo;
};

class RequestResourceDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "RequestResourceDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void OnHideComplete() override;

    void RefreshMyRequestInfo();
    void RefreshRequestList();
    /// Opens the confirmation for this dialog's clan hall.
    void RequestResource();
    /// The confirmation sent a request that the server took.
    void AfterRequestConfirm();
    /// Sends a donation to `request`, once until its answer: a second tap meanwhile gives nothing more.
    void Donate(const std::shared_ptr<ClanResourceRequest>& request, Engine::Button& button);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void OnSecond(std::int64_t t);
    void Toast(std::string_view key);

    Engine::Ref<Engine::Label> _clanName, _myAmountText;
    Engine::Ref<LocalizedLabel> _countdown;
    Engine::Ref<Engine::Button> _requestButton;
    Engine::Ref<Engine::GameObject> _myRequestPanel, _rowTemplate, _rowContainer;
    Engine::Ref<Engine::UiImage> _myResourceIcon, _myProgress;

    std::shared_ptr<ClanData> _seenClan;
    bool _donating = false;
    Engine::CompositeDisposable _disposables;
    Engine::CompositeDisposable _calls;

    Engine::Inject<ClanManager> _clanManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::InjectOptional<SpriteSettings> _sprites;
    Engine::InjectOptional<NotificationCenter> _notification;

    friend class RequestResourceItem;
};

class RequestResourceConfirmDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "RequestResourceConfirmDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void Confirm();
    void Cancel() { Close(); }

    void SetRoom(RoomView* room);
    const std::shared_ptr<ServerRoomConfig_ClanHall_RequestResource>& SelectedResource() const {
        return selectedResource;
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Select(RequestResourceIconComponent& icon,
                const std::shared_ptr<ServerRoomConfig_ClanHall_RequestResource>& option);

    Engine::Ref<Engine::Button> _confirmButton, _cancelButton;
    Engine::Ref<Engine::Label> _amountText;
    Engine::Ref<RequestResourceIconComponent> _iconTemplate;
    Engine::Ref<Engine::GameObject> _iconContainer;
    std::shared_ptr<ServerRoomConfig_ClanHall_RequestResource> selectedResource;
    Engine::Ref<RoomView> roomView;
    Engine::CompositeDisposable _calls;

    Engine::Inject<ClanManager> _clanManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<Engine::Container> _container;
    Engine::InjectOptional<SpriteSettings> _sprites;
    Engine::InjectOptional<NotificationCenter> _notification;
};

}  // namespace Vorn
