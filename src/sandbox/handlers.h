#pragma once
/// What the sandbox answers to each call of the client, by protocol tag. Each feature adds its handlers in a file of
/// its own under handlers/; a handler runs inside the transaction of its message and returns the response, or null
/// for a one-way message.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "wire/record.h"

namespace Vorn {
class GameData;
class PVPRecord;
class ServerConfig;
}  // namespace Vorn

namespace Vorn::Sandbox {

class Store;
struct AccountNames;
struct EquipmentContent;

/// The rules and the starting castle that the sandbox serves.
struct Content {
    std::shared_ptr<ServerConfig> serverConfig;
    /// Encoded, so that each new account starts from a fresh copy.
    std::vector<std::uint8_t> newAccount;
    /// What new accounts are called, from account_names.json.
    std::shared_ptr<const AccountNames> accountNames;
    /// The folder it was read from, where each feature finds its own files.
    std::string folder;
    /// The battle's animation table; empty when none was given. Not read by Load.
    std::string animationTable;
    /// The key that the desktop store signs its receipts with, when the server's options name one.
    std::string storeReceiptKey;
    /// The equipment's card levels and the rules the sandbox prices them with, from equipment/.
    std::shared_ptr<const EquipmentContent> equipment;

    /// The password that every client's token must carry, from login.json.
    std::string tokenPassword;

    /// Reads server_config.json with the rules of rooms/ and dwellers/, new_account.json, account_names.json,
    /// login.json and each feature's part from the folder. Throws
    /// std::runtime_error naming the file.
    static Content Load(const std::string& folder);

    /// Puts these rules where the rules' lookups on the calling thread find them, and the battle's animation table,
    /// when one was given, where the battles fought there find it. The server calls it on its own thread, which then
    /// computes as a client that was sent these rules.
    void ServeOnThisThread() const;
};

/// The most bytes that one frame carries: its length goes in two bytes.
inline constexpr std::size_t MaxFrame = 0xffff;

/// A message as its frame carries it: the header with the push's tag or the answer's session, then the body, if
/// any, zero-packed. A message longer than MaxFrame cannot be sent.
std::vector<std::uint8_t> PackMessage(std::optional<std::int32_t> tag, std::optional<std::int64_t> session,
                                      const Wire::Record* body);

/// How far a client's clock may stand from the server's and its moments still be taken as they stand: the game counts
/// whole seconds from its own load, so it may run a few seconds ahead of the server's clock or behind it.
inline constexpr std::int64_t ClientClockLag = 5;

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
    /// The version that the version check names as the latest.
    std::string latestVersion;
    /// The server's time when the player's connection was let in: the client's clock has run since, so a moment it
    /// names may lie anywhere after it, though no moment before it.
    std::int64_t sessionStart = 0;
    /// The players connected when the message came, the caller among them.
    std::vector<std::string> connected;
    /// The load of the game state that the caller's game stands on: the number of the connection's latest full load,
    /// 0 before its first. The account's loads are numbered in order, across connections and restarts.
    std::int64_t load = 0;

    /// Gives the caller's game the account's next load: its game state is read anew from the store.
    void CountLoad();
    /// The number of the account's latest load, whichever connection made it.
    std::int64_t LatestLoad() const;

    std::shared_ptr<GameData> LoadGameData(const std::string& ofUser) const;
    void SaveGameData(const GameData& gameData) const;
    /// Saves another account's game state, such as a clan mate's.
    void SaveGameData(const std::string& ofUser, const GameData& gameData) const;

    /// A push for a player, sent once the message's transaction has been committed, and only while that player is
    /// connected.
    struct Push {
        std::string toUser;
        std::int32_t tag;
        std::shared_ptr<Wire::Record> message;
    };
    void PushTo(std::string toUser, std::int32_t tag, std::shared_ptr<Wire::Record> message) {
        pushes.push_back({std::move(toUser), tag, std::move(message)});
    }
    std::vector<Push> pushes;
};

/// The text of a content file; throws naming the file when it cannot be read.
std::string ReadContentFile(const std::string& path);
/// Fills a record from a JSON content file; throws naming the file and what in it could not be read.
void ReadContentRecord(Wire::Record& record, const std::string& path);
template <typename T>
std::shared_ptr<T> ReadContentRecord(const std::string& path) {
    auto record = std::make_shared<T>();
    ReadContentRecord(*record, path);
    return record;
}

using Handler = std::function<std::shared_ptr<Wire::Record>(CallContext&, const Wire::Record& request)>;
/// Fills the store with what a feature's content brings before the first login, such as other players' accounts.
/// Runs at every start, in one transaction; it must leave what is already stored alone.
using Seeder = std::function<void(Store&, const std::string& contentDir, std::int64_t now)>;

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
    void AddSeeder(Seeder seeder) { seeders.push_back(std::move(seeder)); }
    const std::vector<Seeder>& Seeders() const { return seeders; }

    /// Every handler of the features that the sandbox serves so far.
    static Handlers All();

private:
    std::unordered_map<std::int32_t, Handler> handlers;
    std::vector<std::function<void(CallContext&)>> beforeEachCall;
    std::vector<Seeder> seeders;
};

/// The session: rules, game state, other players' state, the version check and the heartbeat.
void AddSessionHandlers(Handlers& handlers);
/// Rooms: building, upgrades and their ends, charged with the client's own rules.
void AddCastleHandlers(Handlers& handlers);
/// Dwellers: moves with the training they imply, love, pregnancy, birth and growing up.
void AddDwellerHandlers(Handlers& handlers);
/// The shop: store products and purchases, the daily login series and the daily chests.
void AddShopHandlers(Handlers& handlers);
/// Diamonds spent on builders and on the missing part of a cost.
void AddDiamondHandlers(Handlers& handlers);
/// Clans, clan loot, mail and the other players whose castles can be visited.
void AddSocialHandlers(Handlers& handlers);
/// The seeded players of the seeded clans answering the players who are there: gifts, raid fighters, a raid team to
/// join. Added after the clans' own handlers, whose calls they make.
void AddClanLifeHandlers(Handlers& handlers);
/// Chat: each line goes to the players connected to its channel, never back to its sender, and is kept nowhere. The
/// other players of the content chat now and then, in the world's channel and in their clans'.
void AddChatHandlers(Handlers& handlers);
/// The player's name, the link to a social network account and the feedback reward.
void AddProfileHandlers(Handlers& handlers);
/// Chapter and daily quests and achievements.
void AddGoalsHandlers(Handlers& handlers);
/// The mission ladder and the missions won today.
void AddMissionsHandlers(Handlers& handlers);
/// Notes a mission level as won on the server's current day, for the handler that settles a mission battle.
void RecordMissionWonToday(CallContext& context, std::int64_t level);
/// Fights between players: the search, the fight and its settlement, the revenge, the history and the ranking.
void AddPvpHandlers(Handlers& handlers);
/// Keeps a fought battle whole for its replay, and in the attacker's attacks and the defender's defences without its
/// random list, the latest first.
void RecordFight(CallContext& context, std::shared_ptr<PVPRecord> fight);
/// Crafting, cards, the inventory and what dwellers wear.
void AddEquipmentHandlers(Handlers& handlers);
/// Reads equipment/ and adds its definitions and shares to the served rules.
void LoadEquipmentContent(Content& content, const std::string& folder);

}  // namespace Vorn::Sandbox
