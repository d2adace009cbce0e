/*
 * Serves the login and the game over TCP from one background thread that runs a single
 * `io_context`. A client first passes the handshake of `LoginConnection`, which leaves a ticket in
 * `Server::State`; `GameConnection` redeems that ticket and then turns frames into handler calls.
 * Each call runs in its own store transaction, and its answer and pushes are sent after the
 * commit. The connections share `State` without locks because they run on that thread; the public
 * `Server` methods post their work to it or set atomics. `Start` opens the store before it
 * listens, and `Stop` joins the thread before it lets the store go.
 */
#include "sandbox/server.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

// ThreadSanitizer cannot follow standalone fences; under it the handlers' ordering comes from the scheduler's locks.
#if defined(__SANITIZE_THREAD__)
#define ASIO_DISABLE_FENCED_BLOCK
#endif
#include <asio.hpp>
#include <nettle/des.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/reactive/observer.h"
#include "net/login_client.h"
#include "net/skynet_crypt.h"
#include "protocol/game_version.h"
#include "protocol/messages/kick.h"
#include "protocol/protocol.h"
#include "records/game_data.h"
#include "records/package.h"
#include "records/player.h"
#include "sandbox/account_names.h"
#include "sandbox/handlers.h"
#include "sandbox/store.h"
#include "wire/json.h"
#include "wire/packing.h"

namespace Vorn::Sandbox {

using asio::ip::tcp;
using Engine::Log::Info;
using Engine::Log::Warning;

namespace {

// The kick code an older connection gets when its account comes in again from elsewhere.
constexpr std::int64_t KickLoginOther = 3;

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

/// The token's bytes: DES in ECB mode, padded with 80 and zeros. Answers nothing for a malformed token.
std::optional<std::string> DecryptToken(const Key8& secret, const std::vector<std::uint8_t>& encrypted) {
    // DES works on blocks of 8 bytes, and the padding adds at least one byte, so even an empty
    // text arrives as a full block.
    if (encrypted.empty() || encrypted.size() % 8 != 0) return std::nullopt;
    des_ctx context;
    des_set_key(&context, secret.data());
    std::vector<std::uint8_t> plain(encrypted.size());
    des_decrypt(&context, encrypted.size(), plain.data(), encrypted.data());
    while (!plain.empty() && plain.back() == 0) plain.pop_back();
    // The zeros are gone by now, so the marker must be the last byte. A block of "abc", 80 and
    // four zeros shrinks to "abc" and 80, and the text is "abc". A block of zeros alone leaves
    // nothing, which the first test catches before `back()` is called.
    if (plain.empty() || plain.back() != 0x80) return std::nullopt;
    plain.pop_back();
    return Text(plain);
}

// Keeps empty parts: "a##b" gives "a", "" and "b", and an empty text gives one empty part.
// `OnToken` relies on this when it counts fields.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1) {
        parts.push_back(text.substr(from, at - from));
    }
    parts.push_back(text.substr(from));
    return parts;
}

// A socket with an ordered queue of writes. The server's list holds connections weakly; what keeps
// one alive is the pending read, write, timer or deferred call that captured it, so it goes once
// none of these is left.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    explicit Connection(tcp::socket socket) : socket(std::move(socket)) {}
    virtual ~Connection() = default;
    virtual void Start() = 0;

    // May run more than once, for example from `CloseAll` and then from a failed write, so socket
    // errors are ignored. Pending reads and writes finish with an error, and their handlers then
    // let go of the connection.
    void Close() {
        asio::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        OnClose();
    }

protected:
    /// Lets go of whatever waits on its own behalf rather than on the socket, which closing alone would not end.
    virtual void OnClose() {}

    /// Writes go out one after another, in the order they were asked for.
    void Write(std::string bytes) {
        writes.push_back(std::move(bytes));
        // A size of 1 means nothing was being written. Otherwise a write is under way, and its
        // handler goes on to the new entry; starting a second one here could mix the bytes of two
        // messages.
        if (writes.size() == 1) WriteNext();
    }

    /// Closes once everything asked for has been written.
    void CloseAfterWrites() {
        // With writes still queued, the flag leaves the closing to the handler in `WriteNext`,
        // once the last of them is out.
        closing = true;
        if (writes.empty()) Close();
    }

    tcp::socket socket;

private:
    void WriteNext() {
        // The buffer only points at the front string, so that entry must stay in the queue until
        // the handler pops it.
        asio::async_write(socket, asio::buffer(writes.front()),
                          [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                              self->writes.pop_front();
                              if (error) {
                                  // After an error the peer gets nothing more, so the rest of the
                                  // queue is dropped.
                                  self->writes.clear();
                                  self->Close();
                              } else if (!self->writes.empty()) {
                                  self->WriteNext();
                              } else if (self->closing) {
                                  self->Close();
                              }
                          });
    }

    // A deque because adding at the back leaves the front string, which asio may be reading, where
    // it is.
    std::deque<std::string> writes;
    bool closing = false;
};

}  // namespace

// What the connections share. It is held by shared pointers because accept handlers, connections
// and posted tasks can each still need it after the call that began them has returned.
struct Server::State : std::enable_shared_from_this<State> {
    explicit State(ServerOptions options) : options(std::move(options)) {}

    ServerOptions options;
    asio::io_context io;
    // Keeps `io.run()` from returning at a moment when nothing is pending.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    std::optional<tcp::acceptor> loginAcceptor, gameAcceptor;
    // The ports in use, read back after binding, since an asked port of 0 lets the system choose
    // one.
    std::uint16_t loginPort = 0, gamePort = 0;

    std::unique_ptr<Store> store;
    Content content;
    Handlers handlers = Handlers::All();

    // Written by callers on other threads and read on the server's thread, hence atomic. While
    // `stalled` is set, connections stay open but what they send is dropped; `halted` turns logins
    // away.
    std::atomic<bool> halted = false, stalled = false, updateRequired = false;
    std::atomic<std::int64_t> lastTime = 0;

    // Touched on the server's thread only.
    struct Ticket {
        std::string userId;
        Key8 secret;
    };
    // By sub id, from a finished login until the game connection that redeems it. They live in
    // memory only, so a restart voids them.
    std::unordered_map<std::string, Ticket> tickets;
    std::int64_t nextSubId = 1;
    // By user id, at most one connection for each. The pointers are weak, so an entry can outlast
    // its connection and readers must lock it first.
    std::unordered_map<std::string, std::weak_ptr<class GameConnection>> players;
    std::vector<std::weak_ptr<Connection>> connections;
    // Message tags that are answered with a refusal, without their handler being run.
    std::set<std::int32_t> refused;
    // Changes made to a handler's response before it is sent, by tag.
    std::unordered_map<std::int32_t, std::function<void(Wire::Record&)>> reshaped;
    // Tags whose calls are read but kept back in `deferredCalls` until `HandleDeferred`.
    std::set<std::int32_t> deferred;
    /// The deferred calls, each to be run for its own connection.
    std::vector<std::function<void()>> deferredCalls;
    /// The reason every login is refused with, when set; the version that the version check names as the latest.
    std::string loginRefusal;
    std::string latestVersion{GameVersion::VersionFull};

    // Seconds that never run backwards: a clock set back gives the highest time seen so far. With
    // 100 as the last time, a clock of 90 answers 100, and a clock of 105 answers 105 and becomes
    // the new last time.
    std::int64_t Now() {
        const std::int64_t clock =
            options.clock
                ? options.clock()
                : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                      .count();
        std::int64_t last = lastTime.load();
        // Several threads may call this. A failed exchange loads the newer value into `last`, so
        // the loop ends once the stored time is no lower than this clock.
        while (clock > last && !lastTime.compare_exchange_weak(last, clock)) {
        }
        return std::max(clock, last);
    }

    void Accept(tcp::acceptor& acceptor, bool login);
    void Track(const std::shared_ptr<Connection>& connection) {
        // Swept at each new connection, so that the list does not grow with those long gone.
        std::erase_if(connections, [](const auto& weak) { return weak.expired(); });
        connections.push_back(connection);
    }
    void CloseAll() {
        for (const auto& weak : connections) {
            if (auto connection = weak.lock()) connection->Close();
        }
        connections.clear();
    }

    /// Set while the store cannot keep changes, so that the trouble is told once.
    bool storeTroubled = false;

    /// Tells of a disk that keeps nothing, once until it keeps changes again; answers false for another failure,
    /// which the caller reports itself.
    bool OnStoreFailure(const StoreError& error) {
        if (error.cause() == StoreError::Cause::Other) return false;
        // Still true, though nothing is said: the trouble has been told, and the caller must not
        // report it again.
        if (storeTroubled) return true;
        storeTroubled = true;
        TellStoreTrouble(error.cause() == StoreError::Cause::DiskFull
                             ? "The disk is full: the local server keeps nothing more until space is freed. What "
                               "it kept before is safe."
                             : "The local server's data folder cannot be written: it keeps nothing more. What it "
                               "kept before is safe.",
                         error.what());
        return true;
    }
    void OnStoreKept() {
        // Runs after every committed call, so it speaks only when the flag was set, and clears it
        // in the same step.
        if (!std::exchange(storeTroubled, false)) return;
        Info("Sandbox: the store keeps changes again");
    }
    void TellStoreTrouble(const std::string& message, const std::string& detail) {
        Engine::Log::Error("Sandbox: {} ({})", message, detail);
        if (options.onStoreTrouble) options.onStoreTrouble(message);
    }

    /// The accounts' file in the data folder, or a copy of it in memory when the folder cannot be written.
    void OpenStore() {
        const std::filesystem::path folder(options.dataDir);
        const std::filesystem::path file = folder / "accounts.sqlite";
        std::error_code failed;
        // An error here is not looked at, since the access test below decides whether the folder
        // can be used.
        std::filesystem::create_directories(folder, failed);
        // The folder is tested rather than the file, because SQLite puts its journal files beside
        // the database.
        if (::access(folder.c_str(), W_OK) == 0) {
            store = std::make_unique<Store>(file.string());
            return;
        }
        // Read at once, before another system call can overwrite `errno`.
        const std::string reason = std::generic_category().message(errno);
        // The copy's commits never reach the disk, so this is told once and no failure follows.
        store = Store::CopyInMemory(file.string());
        TellStoreTrouble(
            "The local server's data folder cannot be written: the game goes on from what it kept, but keeps "
            "nothing of this session.",
            folder.string() + ": " + reason);
    }

    /// Sends each push to its player, when connected; a push for a player who is away is dropped.
    void Deliver(const std::vector<CallContext::Push>& pushes);
    std::vector<std::string> ConnectedPlayers() const {
        std::vector<std::string> ids;
        for (const auto& [id, player] : players) {
            if (!player.expired()) ids.push_back(id);
        }
        // The map has no fixed order; sorting gives handlers the same list for the same players.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    /// The account that a login names; "new" and ids the store does not know get a new account, named as every
    /// account is named from then on. An account kept without a name, as earlier versions made them, is given its
    /// name at its next login.
    std::string AccountFor(const std::string& userId) {
        // Covers the user number, the load and the save, so an error on the way leaves no
        // half-made account.
        Store::Transaction transaction(*store);
        std::string id = userId;
        // With 12 as the next number the account becomes "u12".
        if (id == "new") id = "u" + std::to_string(store->NextUserNumber());
        GameData gameData;
        const auto stored = store->LoadGameData(id);
        // An unknown id starts from the content's template for new accounts.
        gameData.DecodeAt(stored ? *stored : content.newAccount);
        auto player = gameData.player() ? gameData.player() : std::make_shared<Player>();
        // A stored account that has a name passes through unchanged, and only its id is returned.
        if (!stored || player->name().empty()) {
            player->set_id(id);
            if (player->name().empty()) player->set_name(content.accountNames->For(id));
            gameData.set_player(player);
            store->SaveGameData(id, gameData.EncodeToBytes());
            Info("Sandbox: {} the account {} ({})", stored ? "named" : "made", id, player->name());
        }
        transaction.Commit();
        return id;
    }
};

namespace {

/// One login: challenge, key exchange, proof, token, result.
class LoginConnection final : public Connection {
public:
    LoginConnection(tcp::socket socket, std::shared_ptr<Server::State> server)
        : Connection(std::move(socket)), server(std::move(server)) {}

    void Start() override {
        // Both are drawn afresh for each connection, so a proof made for one login does not fit
        // another.
        challenge = LoginClient::SystemRandomKey();
        serverKey = LoginClient::SystemRandomKey();
        // A stalled server sends no challenge, but still reads: the pending read keeps the
        // connection open while the client waits.
        if (!server->stalled) Write(SkynetCrypt::Base64Encode(challenge) + "\n");
        ReadLine();
    }

private:
    enum class Step { ClientKey, Proof, Token, Done };

    void ReadLine() {
        asio::async_read_until(socket, input, '\n',
                               [self = std::static_pointer_cast<LoginConnection>(shared_from_this())](
                                   const asio::error_code& error, std::size_t length) {
                                   if (error) return;
                                   // `length` counts the newline, so the line is one shorter. The
                                   // read may have brought in more than one line; consuming only
                                   // this one leaves the rest for the next `ReadLine`.
                                   std::string line(asio::buffers_begin(self->input.data()),
                                                    asio::buffers_begin(self->input.data()) + length - 1);
                                   self->input.consume(length);
                                   // While stalled, lines are read and dropped, and the handshake
                                   // stays at its step.
                                   if (!self->server->stalled) self->OnLine(line);
                                   // After the last step nothing more is read, and the pending
                                   // write alone keeps the connection until it closes.
                                   if (self->step != Step::Done) self->ReadLine();
                               });
    }

    void Refuse(const std::string& reason) {
        Info("Sandbox: login refused: {}", reason);
        Write(reason + "\n");
        step = Step::Done;
        CloseAfterWrites();
    }

    void OnLine(const std::string& line) {
        // An `std::invalid_argument` from any step, as for a line that cannot be decoded, ends the
        // login with a 400 instead of leaving the server's loop.
        try {
            switch (step) {
                case Step::ClientKey: OnClientKey(line); break;
                case Step::Proof: OnProof(line); break;
                case Step::Token: OnToken(line); break;
                case Step::Done: break;
            }
        } catch (const std::invalid_argument&) {
            Refuse("400 Bad Request");
        }
    }

    void OnClientKey(const std::string& line) {
        const auto clientKey = SkynetCrypt::ToKey(SkynetCrypt::Base64Decode(line));
        const auto shared = SkynetCrypt::dhsecret(clientKey, serverKey);
        if (!shared) return Refuse("400 Bad Request");
        // Both sides reach the same secret without sending it. The proof, the token and later the
        // game ticket all rest on it, so it is kept before the step moves on.
        secret = *shared;
        Write(SkynetCrypt::Base64Encode(*SkynetCrypt::dhexchange(serverKey)) + "\n");
        step = Step::Proof;
    }

    void OnProof(const std::string& line) {
        // The client shows that it holds the secret by signing the challenge that `Start` sent. A
        // right proof gets no answer; the server just waits for the token.
        const auto proof = SkynetCrypt::hmac64(challenge, secret);
        if (SkynetCrypt::Base64Decode(line) != std::vector<std::uint8_t>(proof.begin(), proof.end())) {
            return Refuse("401 Unauthorized");
        }
        step = Step::Token;
    }

    void OnToken(const std::string& line) {
        const auto token = DecryptToken(secret, SkynetCrypt::Base64Decode(line));
        const auto fields = token ? Split(*token, '#') : std::vector<std::string>{};
        // The count is tested before any field is used. Field 0 holds the user id and field 3 the
        // password, both in Base64 inside the decrypted text.
        if (fields.size() != 4) return Refuse("400 Bad Request");
        const std::string userId = Text(SkynetCrypt::Base64Decode(fields[0]));
        if (Text(SkynetCrypt::Base64Decode(fields[3])) != server->options.tokenPassword) {
            return Refuse("401 Unauthorized");
        }
        // Set before the results below, each of which closes the connection, so that `ReadLine`
        // stops on all of those paths.
        step = Step::Done;
        // These refusals travel as a 200 whose result starts with "!!!" in place of an account. A
        // halt comes before a set refusal reason, and neither touches the store.
        if (server->halted) return Result("!!!halt");
        if (!server->loginRefusal.empty()) return Result("!!!" + server->loginRefusal);
        std::string account;
        try {
            account = server->AccountFor(userId);
        } catch (const StoreError& error) {
            if (!server->OnStoreFailure(error)) Engine::Log::Error("Sandbox: a login failed: {}", error.what());
            // The client gets no reason; the log or the store-trouble message has it.
            return Result("!!!");
        }
        const std::string subId = std::to_string(server->nextSubId++);
        // The ticket keeps the handshake's secret, with which `GameConnection::Authenticate`
        // checks the client's next connection.
        server->tickets[subId] = {account, secret};
        Info("Sandbox: {} logged in", account);
        // For account u12 with sub id 3 the result is "u12#3@", then the address, a colon and the
        // game port.
        Result(account + "#" + subId + "@" + server->options.address + ":" + std::to_string(server->gamePort));
    }

    void Result(const std::string& result) {
        Write("200 " + SkynetCrypt::Base64Encode(result) + "\n");
        CloseAfterWrites();
    }

    std::shared_ptr<Server::State> server;
    // No line of the handshake comes near this; a peer that sends more without a newline is cut off.
    asio::streambuf input{4096};
    Step step = Step::ClientKey;
    Key8 challenge{}, serverKey{}, secret{};
};

}  // namespace

/// One player's connection to the game server: the ticket first, then framed calls.
class GameConnection final : public Connection {
public:
    GameConnection(tcp::socket socket, std::shared_ptr<Server::State> server)
        : Connection(std::move(socket)), server(std::move(server)) {}

    void Start() override {
        // Every answer and push is a frame of its own: gathering small writes would hold the second of two back until
        // the client had acknowledged the first, a delay the client would see as a slow server.
        asio::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        ReadFrame();
    }

    void Push(std::int32_t tag, const Wire::Record& message) { SendFrame(tag, std::nullopt, &message); }

private:
    void ReadFrame() {
        asio::async_read(socket, asio::buffer(length), [self = Self()](const asio::error_code& error, std::size_t) {
            if (error) return self->Forget();
            // The length comes with its high byte first: the bytes 1 and 44 mean 1 * 256 + 44 =
            // 300 bytes of body.
            self->body.resize(std::size_t{self->length[0]} << 8 | self->length[1]);
            asio::async_read(socket_of(self), asio::buffer(self->body),
                             [self](const asio::error_code& error, std::size_t) {
                                 if (error) return self->Forget();
                                 self->OnFrame();
                                 // The next frame is read only after this one is done, so calls
                                 // are taken in order and `body` can be reused.
                                 self->ReadFrame();
                             });
        });
    }

    static tcp::socket& socket_of(const std::shared_ptr<GameConnection>& connection) { return connection->socket; }
    std::shared_ptr<GameConnection> Self() { return std::static_pointer_cast<GameConnection>(shared_from_this()); }

    void Forget() {
        if (userId.empty()) return;
        const auto found = server->players.find(userId);
        // A newer login may have taken this account's entry already; then it belongs to the other
        // connection and must stay.
        if (found != server->players.end() && found->second.lock().get() == this) server->players.erase(found);
    }

    void OnFrame() {
        // The frame is dropped for good and gets no answer later, even when the stall ends.
        if (server->stalled) return;
        // An empty `userId` marks a connection without an accepted ticket, so its frame is taken
        // as the ticket and never as a call.
        if (userId.empty()) return Authenticate(Text(body));
        if (body.empty()) return;
        try {
            unpacked.clear();
            Wire::Unpack(body, unpacked);
            package header;
            // The header ends where the request begins; `Call` decodes the rest from this
            // position.
            const std::size_t bodyAt = header.DecodeAt(unpacked);
            if (!header.HasType()) return;  // The client answers no pushes that ask for a reply.
            // A call without a session is run like any other, but no answer is sent.
            Call(static_cast<std::int32_t>(header.type()),
                 header.HasSession() ? std::optional(header.session()) : std::nullopt, bodyAt);
        } catch (const std::exception& error) {
            // Only this frame is lost: the connection stays open and reads the next one.
            Warning("Sandbox: a frame from {} could not be read: {}", userId, error.what());
        }
    }

    /// The ticket: "uid#subid:index:hmac", ids in Base64, keyed with the login's secret.
    void Authenticate(const std::string& text) {
        // The colons are sought from the end. In "dTEy#Mw==:1:SIG" the last is at 11, the one
        // before at 9 and the # at 4, so the user id is "dTEy" (u12), the sub id "Mw==" (3), and
        // the hash covers "dTEy#Mw==:1".
        const auto hashAt = text.rfind(':');
        const auto subAt = text.find('#');
        const auto indexAt = text.rfind(':', hashAt == std::string::npos ? 0 : hashAt - 1);
        std::string accepted;
        if (hashAt != std::string::npos && subAt != std::string::npos && indexAt != std::string::npos &&
            subAt < indexAt) {
            try {
                const std::string ticketText = text.substr(0, hashAt);
                const std::string uid = Text(SkynetCrypt::Base64Decode(text.substr(0, subAt)));
                const std::string subId = Text(SkynetCrypt::Base64Decode(text.substr(subAt + 1, indexAt - subAt - 1)));
                const auto found = server->tickets.find(subId);
                // The sub id finds the ticket, and the user id must be the one that logged in with
                // it.
                if (found != server->tickets.end() && found->second.userId == uid) {
                    const auto expected = SkynetCrypt::hmac64(SkynetCrypt::hashkey(ticketText), found->second.secret);
                    if (SkynetCrypt::Base64Decode(text.substr(hashAt + 1)) ==
                        std::vector<std::uint8_t>(expected.begin(), expected.end())) {
                        accepted = uid;
                        // A ticket admits one connection; coming back takes a new login.
                        server->tickets.erase(found);
                    }
                }
            } catch (const std::invalid_argument&) {
            }
        }
        // Every failed check, a bad Base64 text included, arrives here with `accepted` still empty
        // and gets the same answer.
        if (accepted.empty()) {
            Info("Sandbox: a game-server ticket was refused");
            WritePacked("401 Unauthorized");
            return CloseAfterWrites();
        }
        // Must come before this connection is entered in `players`, or it would find and kick
        // itself.
        KickOlderLogin(accepted);
        userId = accepted;
        sessionStart = server->Now();
        server->players[userId] = Self();
        WritePacked("200 OK");
    }

    void KickOlderLogin(const std::string& uid) {
        const auto found = server->players.find(uid);
        if (found == server->players.end()) return;
        if (auto older = found->second.lock()) {
            kick::request push;
            push.set_code(KickLoginOther);
            older->Push(kick::Tag, push);
            // Closing waits for the queue, so the kick still reaches the older client.
            older->CloseAfterWrites();
        }
        // Also clears an entry whose connection is already gone.
        server->players.erase(found);
    }

    void WritePacked(const std::string& text) {
        // The same two length bytes as other frames, then plain text: the handshake's answers are
        // not packed. "200 OK" goes out as 0, 6 and its six characters.
        Write(std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xff)} + text);
    }

    void Call(std::int32_t tag, std::optional<std::int64_t> session, std::size_t bodyAt) {
        const auto* entry = Protocol::Instance().Find(tag);
        const auto* handler = server->handlers.Find(tag);
        const std::string name = entry ? std::string(entry->name) : std::to_string(tag);
        // `entry` may be null in here; `Refuse` allows for that and still answers the session.
        if (!entry || !handler || server->refused.count(tag) > 0) {
            Warning("Sandbox: refused the call {} from {}", name, userId);
            return Refuse(entry, tag, session);
        }
        std::shared_ptr<Wire::Record> request;
        try {
            request = entry->decodeRequest(unpacked, bodyAt);
        } catch (const std::exception& error) {
            Engine::Log::Error("Sandbox: the call {} from {} could not be read: {}", name, userId, error.what());
            return Refuse(entry, tag, session);
        }
        HeldCall call{entry, handler, session, std::move(request)};
        if (server->deferred.count(tag) > 0) {
            // The captured pointer keeps the connection alive until the call is run, even if its
            // socket closes meanwhile. It goes to `Handle` and not to `Call`, so it is not
            // deferred a second time.
            server->deferredCalls.push_back([self = Self(), call = std::move(call)] { self->Handle(call); });
            return;
        }
        Handle(std::move(call));
    }

    /// A call that its handler answers later, when what it asks about is due.
    struct HeldCall {
        const Protocol::Entry* entry;
        // Points into the handlers of `Server::State`, which the connection keeps alive.
        const Handler* handler;
        std::optional<std::int64_t> session;
        std::shared_ptr<Wire::Record> request;
    };

    void Handle(HeldCall call) {
        if (!Run(call)) {
            held.push_back(std::move(call));
            WaitForHeld();
        }
        // Asked after every call, because this one may have brought about what a held call waits
        // for.
        RunHeld();
    }

    /// Runs the call in a transaction of its own and sends its answer and pushes; false when the handler holds it.
    bool Run(const HeldCall& call) {
        const std::string name(call.entry->name);
        try {
            // A step that throws before `Commit` keeps this run's changes from being stored, those
            // of the steps before the call included.
            Store::Transaction transaction(*server->store);
            CallContext context{*server->store, server->content, userId, server->Now(), server->updateRequired};
            context.latestVersion = server->latestVersion;
            context.sessionStart = sessionStart;
            context.connected = server->ConnectedPlayers();
            context.load = load;
            server->handlers.RunBeforeEachCall(context);
            // What the steps before the call found (production, bubbles) tells of the castle as it was before it:
            // it reaches the client ahead of the answer, which a client waits for before it trusts such news again.
            // After the answer, a holding from before a collection would offer the client what it already took.
            const auto found = std::exchange(context.pushes, {});
            const auto response = (*call.handler)(context, *call.request);
            if (const auto change = server->reshaped.find(call.entry->tag);
                response && change != server->reshaped.end()) {
                // The change works on the finished response, so it alters what the client sees and
                // not what the handler stored.
                change->second(*response);
            }
            // Saved with the call's own changes; `Start` reads it back, so time does not fall
            // behind stored moments after a restart.
            server->store->SetValue("last_time", context.now);
            transaction.Commit();
            server->OnStoreKept();
            // Taken over only after the commit, so a failed call leaves the connection on the load
            // it had.
            load = context.load;
            // Stored now, so told now, held or not: a held call runs its steps again, and they would not find it
            // new a second time.
            server->Deliver(found);
            // What this run changed is stored all the same; only the answer and the handler's own
            // pushes wait for a later run.
            if (context.held) return false;
            // An answer too large for a frame is not sent, and a refusal takes its place so that
            // the client does not wait for ever.
            if (call.session && !SendFrame(std::nullopt, call.session, response.get())) {
                Refuse(call.entry, 0, call.session);
            }
            // News that the call itself caused follows its answer.
            server->Deliver(context.pushes);
        } catch (const StoreError& error) {
            if (!server->OnStoreFailure(error)) {
                Engine::Log::Error("Sandbox: the call {} from {} failed: {}", name, userId, error.what());
            }
            // Nothing is tried again: the client is refused, and the true below takes the call out
            // of `held` if it was there.
            Refuse(call.entry, 0, call.session);
        } catch (const std::exception& error) {
            Engine::Log::Error("Sandbox: the call {} from {} failed: {}", name, userId, error.what());
            Refuse(call.entry, 0, call.session);
        }
        return true;
    }

    void RunHeld() {
        // `Run` must not add to or remove from `held`, which is being walked here; `Handle` does
        // the adding.
        std::erase_if(held, [this](const HeldCall& call) { return Run(call); });
    }

    // A waiting timer holds the connection, which holds the timer: cancelling it breaks the ring.
    void OnClose() override {
        if (heldTimer) heldTimer->cancel();
    }

    /// Held calls are asked again every second and after every call of the player.
    void WaitForHeld() {
        // One timer serves all held calls of the connection.
        if (heldTimer) return;
        heldTimer.emplace(socket.get_executor());
        heldTimer->expires_after(std::chrono::seconds(1));
        heldTimer->async_wait([self = Self()](const asio::error_code& error) {
            // Cleared first, which lets go of the timer and allows `WaitForHeld` below to set a
            // new one.
            self->heldTimer.reset();
            // After a stall the timer is not set again here; the held calls are next asked after
            // another call of the player.
            if (error || !self->socket.is_open() || self->server->stalled) return;
            self->RunHeld();
            if (!self->held.empty()) self->WaitForHeld();
        });
    }

    /// An answer whose result says no; a response without a result field goes back empty.
    void Refuse(const Protocol::Entry* entry, std::int32_t, std::optional<std::int64_t> session) {
        // Without a session the client waits for no answer.
        if (!session) return;
        std::shared_ptr<Wire::Record> response;
        if (entry && entry->hasResponse) {
            response = entry->makeResponse();
            try {
                Wire::ReadJson(*response, R"({"result": 1})");
            } catch (const std::exception&) {
            }
        }
        // The body is null for an unknown tag or a message that has no response; the session alone
        // still ends the client's wait.
        SendFrame(std::nullopt, session, response.get());
    }

    bool SendFrame(std::optional<std::int32_t> tag, std::optional<std::int64_t> session, const Wire::Record* body) {
        const auto packed = PackMessage(tag, session, body);
        // The length has only two bytes. Nothing of an oversized message is written, so the stream
        // stays in step, and the false tells `Run` to refuse instead; an oversized push is only
        // logged.
        if (packed.size() > MaxFrame) {
            Engine::Log::Error("Sandbox: a message of {} bytes does not fit in a frame", packed.size());
            return false;
        }
        std::string frame{static_cast<char>(packed.size() >> 8), static_cast<char>(packed.size() & 0xff)};
        frame.append(packed.begin(), packed.end());
        Write(std::move(frame));
        return true;
    }

    std::shared_ptr<Server::State> server;
    std::array<std::uint8_t, 2> length{};
    std::vector<std::uint8_t> body;
    Wire::Bytes unpacked;
    // Empty until a ticket is accepted, and set once.
    std::string userId;
    std::int64_t sessionStart = 0;
    /// The account's load that this connection's game stands on.
    std::int64_t load = 0;
    // Calls whose handler is not ready to answer; each run either answers one and drops it or
    // leaves it here.
    std::vector<HeldCall> held;
    std::optional<asio::steady_timer> heldTimer;
};

void Server::State::Deliver(const std::vector<CallContext::Push>& pushes) {
    for (const auto& push : pushes) {
        const auto found = players.find(push.toUser);
        if (found == players.end()) continue;
        if (auto player = found->second.lock()) player->Push(push.tag, *push.message);
    }
}

void Server::State::Accept(tcp::acceptor& acceptor, bool login) {
    // The acceptor is captured by reference: it lives in `State`, which `self` holds.
    acceptor.async_accept(
        [self = shared_from_this(), &acceptor, login](const asio::error_code& error, tcp::socket socket) {
            // Closing the acceptor, as `Stop` does, ends the chain here, because no new accept is
            // asked for.
            if (error) return;
            std::shared_ptr<Connection> connection;
            if (login) {
                connection = std::make_shared<LoginConnection>(std::move(socket), self);
            } else {
                connection = std::make_shared<GameConnection>(std::move(socket), self);
            }
            // Listed before it starts, so that `CloseAll` can reach it from its first read on.
            self->Track(connection);
            connection->Start();
            self->Accept(acceptor, login);
        });
}

Server::Server(ServerOptions options) : state(std::make_shared<State>(std::move(options))) {}

Server::~Server() { Stop(); }

void Server::Start() {
    auto& s = *state;
    s.content = Content::Load(s.options.contentDir);
    s.content.storeReceiptKey = s.options.storeReceiptKey;
    s.content.animationTable = s.options.animationTable;
    // A password in the options wins over the one in the content.
    if (s.options.tokenPassword.empty()) s.options.tokenPassword = s.content.tokenPassword;
    if (s.options.dataDir.empty()) {
        // Without a data folder the accounts last only as long as the server runs.
        s.store = std::make_unique<Store>(":memory:");
    } else {
        s.OpenStore();
    }
    // Has to come before the first `Now()`, which the seeding below calls, so that time goes on
    // from the last saved call.
    s.lastTime = s.store->Value("last_time", 0);
    try {
        // All seeds are planted in one transaction, either together or not at all.
        Store::Transaction transaction(*s.store);
        for (const auto& seed : s.handlers.Seeders()) seed(*s.store, s.options.contentDir, s.Now());
        transaction.Commit();
    } catch (const StoreError& error) {
        // The seeds are planted again at the next start.
        if (!s.OnStoreFailure(error)) throw;
    }

    const auto address = asio::ip::make_address(s.options.address);
    s.loginAcceptor.emplace(s.io, tcp::endpoint(address, s.options.loginPort));
    s.gameAcceptor.emplace(s.io, tcp::endpoint(address, s.options.gamePort));
    // Asked of the bound socket, since the options may hold 0. The login result sends `gamePort`
    // to clients, so it must be known before the first login.
    s.loginPort = s.loginAcceptor->local_endpoint().port();
    s.gamePort = s.gameAcceptor->local_endpoint().port();
    s.Accept(*s.loginAcceptor, true);
    s.Accept(*s.gameAcceptor, false);
    // The guard and the first accepts are in place before the thread runs, so `io.run()` has work
    // from the start.
    s.work.emplace(asio::make_work_guard(s.io));
    // The thread borrows parts of the state by reference; `Stop` joins it while the state still
    // exists.
    s.thread = std::thread([&io = s.io, &content = s.content] {
        content.ServeOnThisThread();
        io.run();
    });
    Info("Sandbox: login server on {}:{}, game server on port {}", s.options.address, s.loginPort, s.gamePort);
}

void Server::Stop() {
    auto& s = *state;
    // Not started, or stopped already; this lets the destructor call `Stop` again without harm.
    if (!s.thread.joinable()) return;
    // The sockets and lists belong to the server's thread, so they are closed there. The plain
    // reference is enough because the join below waits for it.
    asio::post(s.io, [&s] {
        asio::error_code ignored;
        s.loginAcceptor->close(ignored);
        s.gameAcceptor->close(ignored);
        s.CloseAll();
        s.players.clear();
        s.work.reset();
        s.io.stop();
    });
    s.thread.join();
    // The cancelled accepts, reads and writes still hold their connections and the state; running them lets go.
    s.io.restart();
    // Runs what is ready without waiting for more, now on the caller's thread, since the server's
    // own has ended.
    s.io.poll();
    s.loginAcceptor.reset();
    s.gameAcceptor.reset();
    s.connections.clear();
    // Let go after the handlers above have run, as they may still refer to it.
    s.store.reset();
}

// Set in `Start` before the thread runs and not changed afterwards; 0 until then.
std::uint16_t Server::LoginPort() const { return state->loginPort; }
std::uint16_t Server::GamePort() const { return state->gamePort; }
std::int64_t Server::Now() { return state->Now(); }

// Only tells the connected players; their connections stay open.
void Server::Kick(std::int64_t code) {
    asio::post(state->io, [s = state, code] {
        kick::request push;
        push.set_code(code);
        for (const auto& [uid, weak] : s->players) {
            if (auto player = weak.lock()) player->Push(kick::Tag, push);
        }
    });
}

// These three take effect at once from any thread, while the posted changes below wait for their
// turn on the server's thread.
void Server::SetHalted(bool halted) { state->halted = halted; }
void Server::SetStalled(bool stalled) { state->stalled = stalled; }
void Server::SetUpdateRequired(bool required) { state->updateRequired = required; }

void Server::SetLatestVersion(std::string version) {
    asio::post(state->io, [s = state, version = std::move(version)] { s->latestVersion = version; });
}

// An empty reason lets logins through again.
void Server::RefuseLogins(std::string reason) {
    asio::post(state->io, [s = state, reason = std::move(reason)] { s->loginRefusal = reason; });
}

// The acceptors stay open, so clients can connect again right away.
void Server::DropConnections() {
    asio::post(state->io, [s = state] {
        s->CloseAll();
        s->players.clear();
    });
}

void Server::Defer(std::int32_t tag) {
    asio::post(state->io, [s = state, tag] { s->deferred.insert(tag); });
}

// Blocks until the server's thread has answered, so it needs a started server and must not be
// called on that thread, which would wait for itself.
std::size_t Server::Deferred() {
    auto counted = std::make_shared<std::promise<std::size_t>>();
    auto count = counted->get_future();
    asio::post(state->io, [s = state, counted] { counted->set_value(s->deferredCalls.size()); });
    return count.get();
}

void Server::HandleDeferred(std::int32_t tag) {
    asio::post(state->io, [s = state, tag] {
        s->deferred.erase(tag);
        // The list is emptied before the first call runs, and the calls run in the order they
        // came.
        for (const auto& handle : std::exchange(s->deferredCalls, {})) handle();
    });
}

std::size_t Server::OpenConnections() {
    auto counted = std::make_shared<std::promise<std::size_t>>();
    auto count = counted->get_future();
    asio::post(state->io, [s = state, counted] {
        // Swept first, so the count holds only connections still alive, logins under way included.
        // Like `Deferred`, it blocks the caller until the server's thread answers.
        std::erase_if(s->connections, [](const auto& weak) { return weak.expired(); });
        counted->set_value(s->connections.size());
    });
    return count.get();
}

void Server::Refuse(std::int32_t tag) {
    asio::post(state->io, [s = state, tag] { s->refused.insert(tag); });
}

// Undoes `Refuse`; a tag that was not refused stays as it is.
void Server::Answer(std::int32_t tag) {
    asio::post(state->io, [s = state, tag] { s->refused.erase(tag); });
}

void Server::Reshape(std::int32_t tag, std::function<void(Wire::Record& answer)> change) {
    asio::post(state->io, [s = state, tag, change = std::move(change)] {
        // An empty function takes the change back, and a second one for the same tag replaces the
        // first.
        if (change) {
            s->reshaped[tag] = change;
        } else {
            s->reshaped.erase(tag);
        }
    });
}

}  // namespace Vorn::Sandbox
