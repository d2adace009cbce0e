#pragma once
/// What the sandbox answers to each call of the client, by protocol tag. Each feature adds its handlers in a file of
/// its own under handlers/; a handler runs inside the transaction of its message and returns the response, or null
/// for a one-way message.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "wire/record.h"

namespace Vorn {
class GameData;
class ServerConfig;
}  // namespace Vorn

namespace Vorn::Sandbox {

class Store;

/// The rules and the starting castle that the sandbox serves.
struct Content {
    std::shared_ptr<ServerConfig> serverConfig;
    /// Encoded, so that each new account starts from a fresh copy.
    std::vector<std::uint8_t> newAccount;

    /// The password that every client's token must carry, from login.json.
    std::string tokenPassword;

    /// Reads server_config.json with the room rules of rooms/, new_account.json and login.json from the folder. Throws
    /// std::runtime_error naming the file.
    static Content Load(const std::string& folder);
};

/// What a handler may read and change.
struct CallContext {
    Store& store;
    const Content& content;
    std::string userId;
    /// The server's time for this message, in whole seconds.
    std::int64_t now;
    bool updateRequired;

    /// Set by a handler whose answer is not due yet: nothing is answered, and the server runs the handler again,
    /// every second and after each later call of the player, until it answers under the call's own number.
    bool held = false;
    /// Messages for the caller that the server sends after the answer, in order.
    std::vector<std::pair<std::int32_t, std::shared_ptr<Wire::Record>>> pushes = {};

    std::shared_ptr<GameData> LoadGameData(const std::string& ofUser) const;
    void SaveGameData(const GameData& gameData) const;
};

using Handler = std::function<std::shared_ptr<Wire::Record>(CallContext&, const Wire::Record& request)>;

class Handlers {
public:
    template <typename Protocol, typename Function>
    void Add(Function function) {
        Add(Protocol::Tag,
            [function](CallContext& context, const Wire::Record& request) -> std::shared_ptr<Wire::Record> {
                return function(context, static_cast<const typename Protocol::request&>(request));
            });
    }
    void Add(std::int32_t tag, Handler handler) { handlers[tag] = std::move(handler); }
    const Handler* Find(std::int32_t tag) const;
    /// Work that brings the caller's account up to the message's time before any handler of the caller runs, in the
    /// message's transaction.
    void BeforeEachCall(std::function<void(CallContext&)> step) { beforeEachCall.push_back(std::move(step)); }
    void RunBeforeEachCall(CallContext& context) const;

    /// Every handler of the features that the sandbox serves so far.
    static Handlers All();

private:
    std::unordered_map<std::int32_t, Handler> handlers;
    std::vector<std::function<void(CallContext&)>> beforeEachCall;
};

/// The session: rules, game state, other players' state, the version check and the heartbeat.
void AddSessionHandlers(Handlers& handlers);
/// Rooms: building, upgrades and their ends, charged with the client's own rules.
void AddCastleHandlers(Handlers& handlers);
/// Dwellers: moves with the training they imply, love, pregnancy, birth and growing up.
void AddDwellerHandlers(Handlers& handlers);

}  // namespace Vorn::Sandbox
