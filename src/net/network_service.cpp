#include "net/network_service.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/log.h"
#include "net/game_client.h"
#include "protocol/login_exception.h"

namespace Vorn {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

NetworkService::NetworkService(Needs needs) : needs(std::move(needs)) {}

NetworkService::~NetworkService() { Reset(); }

std::pair<std::string, int> NetworkService::ParseAddress(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("The login server has no port: " + address);
    const std::string host = Trim(std::string_view(address).substr(0, colon));
    const std::string portText = Trim(std::string_view(address).substr(colon + 1));
    int port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (error != std::errc() || end != portText.data() + portText.size()) {
        throw std::invalid_argument("The login server's port is no number: " + address);
    }
    return {host, port};
}

Engine::Observable<bool> NetworkService::Load() {
    const LoginIdentity identity = needs.identity();
    std::uint64_t asked;
    {
        std::lock_guard guard(pendingLock);
        asked = generation;
    }
    return Engine::Observable<bool>::Create([this, identity, asked](const Engine::Observer<bool>& observer) {
        std::pair<std::string, int> address;
        try {
            address = ParseAddress(needs.loginServer());
        } catch (...) {
            observer.OnError(std::current_exception());
            return Engine::Disposable();
        }
        auto login = std::make_shared<LoginClient>(identity);
        {
            std::lock_guard guard(pendingLock);
            if (asked != generation) login->Cancel();
            pendingLogin = login;
        }
        // A failed authentication ends the step; the login's own completion must not follow it.
        auto failed = std::make_shared<bool>(false);
        return login->Login(address.first, address.second)
            .Subscribe(
                [this, observer, failed, asked](const LoginInfo& info) {
                    Engine::Log::Info("---> LoginClient succeeded!");
                    auto next = std::make_shared<GameClient>(needs.onDisconnected);
                    next->SetInfo(info.server, info.port, info.uid, info.subid, info.secret);
                    {
                        std::lock_guard guard(pendingLock);
                        if (asked != generation) next->Dispose();
                        pendingClient = next;
                    }
                    next->ConnectAndAuth().Subscribe(
                        [this, observer, next, failed, asked](bool authed) {
                            Engine::Log::Info("---> GameClient auth {}", authed ? "True" : "False");
                            if (!authed) {
                                *failed = true;
                                observer.OnError(
                                    std::make_exception_ptr(LoginException(LoginException::Error::LOGIN_ERROR)));
                                return;
                            }
                            bool kept = false;
                            {
                                std::lock_guard guard(pendingLock);
                                kept = asked == generation;
                                if (kept) client = next;
                                pendingClient.reset();
                            }
                            if (!kept) {
                                // A reset came while the connection was made: it belongs to no session.
                                next->Dispose();
                                *failed = true;
                                observer.OnError(
                                    std::make_exception_ptr(LoginException(LoginException::Error::LOGIN_ERROR)));
                                return;
                            }
                            observer.OnNext(true);
                        },
                        [observer, failed](std::exception_ptr error) {
                            *failed = true;
                            observer.OnError(error);
                        });
                },
                [observer](std::exception_ptr error) { observer.OnError(error); },
                [observer, failed] {
                    if (!*failed) observer.OnCompleted();
                });
    });
}

void NetworkService::Reset() {
    std::shared_ptr<LoginClient> login;
    std::shared_ptr<GameClient> connecting;
    std::shared_ptr<GameClient> held;
    {
        std::lock_guard guard(pendingLock);
        ++generation;
        login = std::exchange(pendingLogin, nullptr);
        connecting = std::exchange(pendingClient, nullptr);
        held = std::exchange(client, nullptr);
    }
    if (login) login->Cancel();
    if (connecting) connecting->Dispose();
    if (held) held->Dispose();
}

}  // namespace Vorn
