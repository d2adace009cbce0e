#include "net/game_state_manager.h"

#include "app/events.h"
#include "engine/core/log.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/kick.h"
#include "records/enums.h"

namespace Vorn {

namespace {

constexpr const char* LoadingScene = "LoadingScene";

}  // namespace

GameStateManager::GameStateManager(Needs needs) : needs(std::move(needs)) {}

void GameStateManager::Initialize() {
    subscriptions.Add(needs.bus.Receive<NetworkDisconnectedEvent>().ObserveOnMainThread().Subscribe(
        [this](const NetworkDisconnectedEvent&) { OnDisconnected(); }));
    subscriptions.Add(needs.bus.Receive<NewVersionAvailableEvent>().ObserveOnMainThread().Subscribe(
        [this](const NewVersionAvailableEvent& event) { OnNewVersion(event); }));
    subscriptions.Add(needs.bus.Receive<ReloginEvent>().ObserveOnMainThread().Subscribe(
        [this](const ReloginEvent& event) { OnRelogin(event); }));
    subscriptions.Add(needs.gameService.OnServerRequest<kick::request>().Subscribe(
        [this](const std::shared_ptr<kick::request>& push) { OnKick(push->code()); }));
}

const char* GameStateManager::KickKey(std::int64_t code) {
    switch (static_cast<std::int32_t>(code)) {
        case static_cast<std::int32_t>(ServerKickCode::Timeout): return "kick_timeout";
        case static_cast<std::int32_t>(ServerKickCode::Maintenance): return "kick_maintenance";
        case static_cast<std::int32_t>(ServerKickCode::LoginOther): return "kick_loginother";
        default: return "kick_unknown";
    }
}

std::string GameStateManager::KickName(std::int64_t code) {
    return ToString(static_cast<ServerKickCode>(static_cast<std::int32_t>(code)));
}

void GameStateManager::ShowDialog(const std::string& messageKey, const std::string& confirmKey, bool showCancel,
                                  std::function<void()> onConfirm, std::function<void()> onCancel) {
    auto& dialog = needs.dialog();
    dialog.Init(needs.localize(messageKey), confirmKey, showCancel, std::move(onConfirm), std::move(onCancel));
    dialog.Show();
}

void GameStateManager::OnDisconnected() {
    Engine::Log::Info("--> showing 'reconnection' dialog. network disconnected.");
    ShowDialog("disconnected_from_server", "connect", false, [this] { ReloadGame(); });
}

void GameStateManager::OnKick(std::int64_t code) {
    Engine::Log::Info("--> showing 'reconnection' dialog. kicked by server. {}", KickName(code));
    ShowDialog(KickKey(code), "connect", false, [this] { ReloadGame(); });
}

void GameStateManager::OnNewVersion(const NewVersionAvailableEvent& event) {
    ShowDialog(
        event.force ? "update_required" : "update_available", "update", !event.force,
        [this, event] {
            event.SetUpdate(true);
            DoUpdate();
        },
        [event] { event.SetUpdate(false); });
}

void GameStateManager::OnRelogin(const ReloginEvent& event) {
    if (event.WithUserId == needs.userId()) return;
    if (!event.WithUserId.empty()) needs.setUserId(event.WithUserId);
    ReloadGame();
}

void GameStateManager::ReloadGame() {
    if (needs.scenes.IsLoading()) needs.scenes.CancelLoading();
    if (needs.scenes.ActiveScene() != LoadingScene) {
        needs.scenes.LoadOnly(LoadingScene);
    } else {
        needs.scenes.ReloadInPlace();
    }
}

void GameStateManager::DoUpdate() {
    Engine::Log::Info("--> go to update the game.");
    const std::string url = needs.storeUrl();
    if (url.empty()) {
        Engine::Log::Warning("DoUpdate() not supported");
        return;
    }
    needs.openUrl(url);
}

}  // namespace Vorn
