#pragma once
/// The local stand-in for the login server and the game server: it speaks their protocols over real sockets, keeps
/// accounts in SQLite and answers the client's calls with the handlers of each feature. It runs on a thread of its
/// own; every control may be called from any thread.
///
/// The login server checks the client's proof and the password in its token; the game server checks the ticket
/// that the login handed out. A second login of an account kicks the first. The server's time never runs backwards,
/// not even across restarts on the same data folder.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vorn::Wire {
class Record;
}  // namespace Vorn::Wire

namespace Vorn::Sandbox {

/// The server's time in whole seconds; the system clock unless a test turns its own.
using Clock = std::function<std::int64_t()>;

struct ServerOptions {
    /// Loopback unless told otherwise.
    std::string address = "127.0.0.1";
    /// 0 takes a free port; LoginPort() and GamePort() report the ones taken.
    std::uint16_t loginPort = 0;
    std::uint16_t gamePort = 0;
    /// The folder of the accounts' file; empty keeps them in memory only.
    std::string dataDir;
    /// The folder of server_config.json and new_account.json.
    std::string contentDir;
    /// The battle's animation table (the game's battle/animations.txt), which the raids' fights run on; without it
    /// everything but those fights is served.
    std::string animationTable;
    /// The password that every client's token must carry; empty takes the one of the content folder.
    std::string tokenPassword;
    /// The key that the desktop store signs its receipts with; empty takes the one of the content folder. A purchase
    /// whose receipt it did not sign is refused.
    std::string storeReceiptKey;
    Clock clock;
    /// Told, with a sentence for the player, when the data folder stops keeping what the calls change: a full disk
    /// or a folder that cannot be written. Once each time, on the server's thread or in Start. Such calls are
    /// refused and what was kept before stays as it was; a folder that cannot be written is played from a copy in
    /// memory.
    std::function<void(const std::string& message)> onStoreTrouble;
};

class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Binds both ports and starts serving. Throws when a port cannot be bound or the content cannot be read.
    void Start();
    /// Closes every connection and the ports and waits for the server's thread. Safe to call twice.
    void Stop();

    std::uint16_t LoginPort() const;
    std::uint16_t GamePort() const;
    /// The time the server hands out now.
    std::int64_t Now();

    /// Controls for tests and for trying the game's failure paths by hand.
    /// Pushes a kick with this code to every connected player.
    void Kick(std::int64_t code);
    /// A halted login server refuses every login as halted.
    void SetHalted(bool halted);
    /// A stalled server accepts connections and reads what arrives, but answers nothing.
    void SetStalled(bool stalled);
    /// Cuts every open connection, as a failing network would.
    void DropConnections();
    /// The connections open now, login and game alike, as the server's thread sees them once it has done what was
    /// waiting for it: a connection that the peer closed counts until everything that came before the close was
    /// handled. Call it only while the server runs.
    std::size_t OpenConnections();
    /// Calls of this protocol are refused with an error result from now on.
    void Refuse(std::int32_t tag);
    /// Calls of this protocol are answered again.
    void Answer(std::int32_t tag);
    /// Every answer of this protocol passes through `change` on the server's thread before it goes out, as a faulty
    /// server's would; an empty function lets the answers go as the handler made them again.
    void Reshape(std::int32_t tag, std::function<void(Wire::Record& answer)> change);
    /// Calls of this protocol are read but wait unhandled, as on a busy server, until HandleDeferred: the connection
    /// that sent one may be gone by the time it is handled, and its answer with it.
    void Defer(std::int32_t tag);
    /// The calls waiting so far. Call it only while the server runs.
    std::size_t Deferred();
    /// Handles the waiting calls in the order they came, each for the connection that sent it, and calls of this
    /// protocol at once from now on.
    void HandleDeferred(std::int32_t tag);
    /// The version check demands an update.
    void SetUpdateRequired(bool required);
    /// The version check names this one as the latest, so that an older client may update if its player wishes.
    void SetLatestVersion(std::string version);
    /// Every login is refused with this reason from now on ("in_battle", for one); an empty one lets them in again.
    void RefuseLogins(std::string reason);

    struct State;

private:
    std::shared_ptr<State> state;
};

}  // namespace Vorn::Sandbox
