/*
 * Picks the connection for outgoing calls, starts its receiving side and sends the account and
 * session requests. Answered calls pass through Ask, which looks for a sender at subscription;
 * one-way calls pass through Tell, which looks for one at once. Pushes from the server go the
 * other way, through the handlers kept in pushHandlers. A tag registered while there is no client
 * waits there for Load, and one registered later also goes straight onto the current client.
 */
#include "net/remote_game_service.h"

#include "engine/core/main_thread.h"
#include "net/remote_game_service_calls.h"
#include "protocol/messages/client_exception.h"
#include "protocol/messages/force_disconnect.h"
#include "protocol/messages/set_player_name.h"
#include "protocol/messages/update_client_local_info.h"
#include "protocol/messages/update_fcm_registration_token.h"

namespace Vorn {

using namespace RemoteCalls;

// Keeps a reference to `network`, which must therefore outlive this object. Nothing is sent or
// looked up here, so no connection need exist yet.
RemoteGameService::RemoteGameService(NetworkService& network, std::function<std::int64_t()> serverTime)
    : network(network), serverTime(std::move(serverTime)) {}

// Asks the network service for its client on each call, so a replaced connection is picked up
// without any notice to this object. Ask turns `why` into the error of its stream; Tell passes
// none, so for a one-way message the log line is the only trace.
std::shared_ptr<NetSender> RemoteGameService::Sender(std::string* why) {
    const std::shared_ptr<GameClient> client = network.Client();
    const char* reason = nullptr;
    if (client == nullptr) {
        reason = "GameClient is null";
    } else if (!client->IsAuthed()) {
        reason = "GameClient is not authed before sending data";
    } else {
        // The aliasing constructor points at the Sender member but shares ownership of the whole
        // GameClient, so the member stays valid during a send even if the network service drops
        // its client meanwhile.
        return std::shared_ptr<NetSender>(client, &client->Sender);
    }
    Engine::Log::Error("{}", reason);
    if (why) *why = reason;
    return nullptr;
}

// Both preconditions are tested at subscription, not when Load is called, and a failed one ends
// the stream with an error before any handler is attached.
Engine::Observable<bool> RemoteGameService::Load() {
    auto attach = Engine::Observable<bool>::Create([this](const Engine::Observer<bool>& observer) {
        const std::shared_ptr<GameClient> client = network.Client();
        if (client == nullptr) {
            observer.OnError(
                std::make_exception_ptr(std::runtime_error("GameClient is null before loading game service.")));
            return Engine::Disposable();
        }
        if (!client->IsAuthed()) {
            observer.OnError(
                std::make_exception_ptr(std::runtime_error("GameClient is not authed before loading game service.")));
            return Engine::Disposable();
        }
        // The handlers go on before the pump starts, so that a push read right after the start
        // finds its handler. Replaying the whole table is how a new GameClient learns of tags
        // registered under an earlier one.
        for (const auto& [tag, handler] : pushHandlers) client->Receiver.AddHandler2(tag, handler);
        observer.OnNext(client->BeginReceive());
        observer.OnCompleted();
        return Engine::Disposable();
    });
    // The network step answers on a handshake thread, and the steps after this one would go on there. The channel
    // and the push tables belong to the main thread: the handlers are attached, and the chain goes on, there.
    return Engine::Observable<bool>::Create([attach](const Engine::Observer<bool>& observer) {
        // On the main thread the work runs inside Subscribe itself, with no wait for a later turn.
        if (Engine::MainThread::IsCurrent()) return attach.Subscribe(observer);
        return attach.SubscribeOnMainThread().Subscribe(observer);
    });
}

// Repeated calls with one tag return the same subject, so its subscribers share one stream.
Engine::Observable<std::shared_ptr<Wire::Record>> RemoteGameService::OnServerRequestByTag(std::int32_t tag) {
    auto& subject = pushes[tag];
    if (!subject) subject = std::make_shared<Engine::Subject<std::shared_ptr<Wire::Record>>>();
    // Holds the subject weakly, since `pushes` owns it: a handler left on a client after this
    // service is gone fails to lock and drops the push.
    RpcReqHandler handler = [weak = std::weak_ptr(subject)](std::shared_ptr<Wire::Record> push) {
        if (auto stream = weak.lock()) stream->OnNext(push);
        return std::shared_ptr<Wire::Record>();
    };
    pushHandlers[tag] = handler;
    // Without a client the table entry is enough, as Load attaches it later. Authentication is not
    // asked for here, unlike in Sender.
    if (const auto client = network.Client()) client->Receiver.AddHandler2(tag, handler);
    return *subject;
}

// Game rules, the player's state and visits
auto RemoteGameService::GetServerConfig() -> Answer<Vorn::GetServerConfig::response> {
    return Ask<Vorn::GetServerConfig>();
}
auto RemoteGameService::GetGameData() -> Answer<Vorn::GetGameData::response> { return Ask<Vorn::GetGameData>(); }
auto RemoteGameService::GetUserData(std::string userId) -> Answer<Vorn::GetUserData::response> {
    // Capturing by reference works because Ask runs the filler before it returns; the stream keeps
    // the finished request, not the parameters.
    return Ask<Vorn::GetUserData>([&](auto& r) { r.set_userId(std::move(userId)); });
}

// The account and the device
void RemoteGameService::SetPlayerName(std::string name) {
    Tell<Vorn::SetPlayerName>([&](auto& r) { r.set_name(std::move(name)); });
}
auto RemoteGameService::CheckVersion(std::string version) -> Answer<Vorn::CheckVersion::response> {
    return Ask<Vorn::CheckVersion>([&](auto& r) { r.set_version(std::move(version)); });
}
auto RemoteGameService::UpdateFacebookId(std::string facebookId) -> Answer<Vorn::UpdateFacebookId::response> {
    return Ask<Vorn::UpdateFacebookId>([&](auto& r) { r.set_facebookId(std::move(facebookId)); });
}
auto RemoteGameService::Feedback(std::string content) -> Answer<Vorn::Feedback::response> {
    return Ask<Vorn::Feedback>([&](auto& r) { r.set_content(std::move(content)); });
}
void RemoteGameService::UpdateFCMRegistrationToken(std::string token) {
    Tell<Vorn::UpdateFCMRegistrationToken>([&](auto& r) { r.set_token(std::move(token)); });
}
void RemoteGameService::UpdateClientLocalInfo(std::int32_t offset, std::string lang) {
    Tell<Vorn::UpdateClientLocalInfo>([&](auto& r) {
        // Widening keeps the sign: an offset of -300 is set as -300.
        r.set_offset(Wide(offset));
        r.set_lang(std::move(lang));
    });
}

// Keeping the session alive, and errors
auto RemoteGameService::SendHeartbeat(std::int64_t beat, std::int64_t interval) -> Answer<Vorn::heartbeat::response> {
    return Ask<Vorn::heartbeat>([&](auto& r) {
        r.set_beat(beat);
        r.set_interval(interval);
    });
}
void RemoteGameService::ClientException(std::string version, std::string severity, std::string text,
                                        std::string stackTrace) {
    // A report made without an authenticated connection is dropped after the log line, not queued.
    // The severity travels in the field named `type`.
    Tell<Vorn::ClientException>([&](auto& r) {
        r.set_version(std::move(version));
        r.set_type(std::move(severity));
        r.set_text(std::move(text));
        r.set_stackTrace(std::move(stackTrace));
    });
}
void RemoteGameService::ForceDisconnect() { Tell<Vorn::forceDisconnect>(); }

}  // namespace Vorn
