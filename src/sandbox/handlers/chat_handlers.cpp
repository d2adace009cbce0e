// Chat. A line is relayed to the players connected to its channel and kept nowhere: there is no history, and the
// sender is not told its own line, which its client shows already. The other players of the content (social/players)
// speak now and then, lines from chat/chatter.json, so that a lone player finds the channels alive: in the world's
// channel, and in the channel of each clan that has one of them and a connected member.

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "protocol/messages/on_player_chat.h"
#include "protocol/messages/player_chat.h"
#include "records/clan_data.h"
#include "records/clan_member.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/player.h"
#include "sandbox/handlers.h"
#include "sandbox/store.h"
#include "social/rules/chat_manager.h"

namespace Vorn::Sandbox {

namespace {

namespace fs = std::filesystem;

constexpr const char* ClanKind = "clan";

std::string Text(const Wire::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

/// What the other players of the content say, and how often one of them speaks.
struct Chatter {
    std::int64_t secondsBetween = 0;
    std::vector<std::string> global, clan;
    /// The content's players, who are never connected.
    std::vector<std::string> speakers;

    /// The next moment one of them speaks, and how many have spoken; the run's own, as chat is kept nowhere.
    std::int64_t nextAt = 0;
    std::size_t spoken = 0;

    void Read(const fs::path& folder) {
        *this = {};
        const auto file = folder / "chat" / "chatter.json";
        if (fs::exists(file)) {
            const auto json = nlohmann::json::parse(ReadContentFile(file.string()));
            secondsBetween = json.value("secondsBetween", std::int64_t{0});
            global = json.value("global", std::vector<std::string>{});
            clan = json.value("clan", std::vector<std::string>{});
        }
        const auto players = folder / "social" / "players";
        if (fs::is_directory(players)) {
            for (const auto& entry : fs::directory_iterator(players)) {
                if (entry.path().extension() != ".json") continue;
                const auto account = ReadContentRecord<GameData>(entry.path().string());
                if (account->player()) speakers.push_back(account->player()->id());
            }
        }
        std::sort(speakers.begin(), speakers.end());
    }
};

std::shared_ptr<OnPlayerChat::request> Line(std::string content, const Player& sender, bool inClan) {
    auto line = std::make_shared<OnPlayerChat::request>();
    line->set_content(std::move(content));
    line->set_userid(sender.id());
    line->set_name(sender.name());
    line->set_inClan(inClan);
    return line;
}

void Tell(CallContext& context, const std::vector<std::string>& to,
          const std::shared_ptr<OnPlayerChat::request>& line) {
    for (const auto& user : to) {
        if (user != line->userid()) context.PushTo(user, OnPlayerChat::Tag, line);
    }
}

std::shared_ptr<ClanData> ClanOf(const CallContext& context, const GameData& account) {
    if (account.clanId().empty()) return nullptr;
    const auto bytes = context.store.LoadRecord(ClanKind, Text(account.clanId()));
    if (!bytes) return nullptr;
    auto clan = std::make_shared<ClanData>();
    clan->DecodeAt(*bytes);
    return clan;
}

bool IsMember(const ClanData& clan, const std::string& userId) {
    return std::any_of(clan.members().begin(), clan.members().end(),
                       [&](const auto& member) { return member && member->id() == userId; });
}

/// The connected players among the clan's members.
std::vector<std::string> ConnectedMembers(const CallContext& context, const ClanData& clan) {
    std::vector<std::string> members;
    for (const auto& user : context.connected) {
        if (IsMember(clan, user)) members.push_back(user);
    }
    return members;
}

std::shared_ptr<PlayerChat::response> OnPlayerChatLine(CallContext& context, const PlayerChat::request& request) {
    auto response = std::make_shared<PlayerChat::response>();
    const auto refuse = [&] {
        response->set_result(static_cast<std::int64_t>(RpcResponse::Error));
        return response;
    };
    const std::size_t length = Engine::Utf8Length(request.content());
    if (length == 0 || length > static_cast<std::size_t>(MaxChatLength)) return refuse();
    const auto account = context.LoadGameData(context.userId);
    if (!account || !account->player()) return refuse();
    if (!request.inClan()) {
        Tell(context, context.connected, Line(request.content(), *account->player(), false));
        return response;
    }
    // A clan line goes only to the sender's own clan, and only from one of its members.
    const auto clan = ClanOf(context, *account);
    if (!clan || !IsMember(*clan, context.userId)) {
        response->set_result(static_cast<std::int64_t>(RpcResponse::NotInClan));
        return response;
    }
    Tell(context, ConnectedMembers(context, *clan), Line(request.content(), *account->player(), true));
    return response;
}

/// The clans of the connected players, each once.
std::vector<std::shared_ptr<ClanData>> ConnectedClans(const CallContext& context) {
    std::vector<std::shared_ptr<ClanData>> clans;
    std::set<std::string> seen;
    for (const auto& user : context.connected) {
        const auto account = context.LoadGameData(user);
        const auto clan = account ? ClanOf(context, *account) : nullptr;
        if (clan && seen.insert(Text(clan->_id())).second) clans.push_back(clan);
    }
    return clans;
}

/// One of the content's players speaks when the time has come: in turn the world's channel and each connected
/// clan's. Lines and speakers go round in order, so the same calls hear the same chat.
void Chat(Chatter& chatter, CallContext& context) {
    if (chatter.secondsBetween <= 0 || chatter.speakers.empty() || context.connected.empty()) return;
    if (chatter.nextAt == 0) chatter.nextAt = context.now + chatter.secondsBetween;
    if (context.now < chatter.nextAt) return;
    chatter.nextAt = context.now + chatter.secondsBetween;
    const std::size_t turn = chatter.spoken++;
    if (turn % 2 == 0 && !chatter.global.empty()) {
        const auto speaker = context.LoadGameData(chatter.speakers[turn / 2 % chatter.speakers.size()]);
        if (!speaker || !speaker->player()) return;
        Tell(context, context.connected,
             Line(chatter.global[turn / 2 % chatter.global.size()], *speaker->player(), false));
        return;
    }
    if (chatter.clan.empty()) return;
    for (const auto& clan : ConnectedClans(context)) {
        std::vector<std::string> voices;
        for (const auto& member : clan->members()) {
            if (member && std::binary_search(chatter.speakers.begin(), chatter.speakers.end(), member->id())) {
                voices.push_back(member->id());
            }
        }
        if (voices.empty()) continue;
        const auto speaker = context.LoadGameData(voices[turn / 2 % voices.size()]);
        if (!speaker || !speaker->player()) continue;
        Tell(context, ConnectedMembers(context, *clan),
             Line(chatter.clan[turn / 2 % chatter.clan.size()], *speaker->player(), true));
    }
}

}  // namespace

void AddChatHandlers(Handlers& handlers) {
    auto chatter = std::make_shared<Chatter>();
    handlers.AddSeeder([chatter](Store&, const std::string& contentDir, std::int64_t) { chatter->Read(contentDir); });
    handlers.Add<PlayerChat>(OnPlayerChatLine);
    handlers.BeforeEachCall([chatter](CallContext& context) { Chat(*chatter, context); });
}

}  // namespace Vorn::Sandbox
