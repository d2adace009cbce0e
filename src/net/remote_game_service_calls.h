#pragma once
// How every remote call of RemoteGameService is made, shared by the files that define the calls, so that each of
// them compiles only its own share of the protocol.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "net/game_client.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"

namespace Vorn::RemoteCalls {

inline std::int64_t Wide(std::int32_t value) { return value; }
inline std::int64_t Flag(bool value) { return value ? 1 : 0; }
template <typename Enum>
inline std::int64_t Code(Enum value) {
    return static_cast<std::int64_t>(static_cast<std::int32_t>(value));
}

}  // namespace Vorn::RemoteCalls

namespace Vorn {

template <typename Message, typename Fill>
IGameService::Answer<typename Message::response> RemoteGameService::Ask(Fill fill) {
    using Response = typename Message::response;
    auto request = std::make_shared<typename Message::request>();
    fill(*request);
    return Answer<Response>::Create([this, request](const Engine::Observer<std::shared_ptr<Response>>& observer) {
        std::string why;
        const std::shared_ptr<NetSender> sender = Sender(&why);
        if (sender == nullptr) {
            // Nothing would ever answer: the caller hears so at once instead of waiting for ever.
            observer.OnError(std::make_exception_ptr(std::runtime_error(why)));
            return Engine::Disposable();
        }
        auto live = std::make_shared<bool>(true);
        sender->Send(*request, Message::Tag, [observer, live](std::shared_ptr<Wire::Record> answer) {
            if (!*live) return;
            observer.OnNext(std::static_pointer_cast<Response>(answer));
            observer.OnCompleted();
        });
        return Engine::Disposable::Create([live] { *live = false; });
    });
}

template <typename Message, typename Fill>
void RemoteGameService::Tell(Fill fill) {
    typename Message::request request;
    fill(request);
    if (const auto sender = Sender()) sender->Send(request, Message::Tag, nullptr);
}

}  // namespace Vorn
