// The seeded players of the seeded clans, who keep their clans alive for a player who is alone on the server. A
// while after a member's request opens, they give to it, one portion each; a while after a member's raid team starts
// to assemble, they send dwellers of their own to it, one player at a time; and a member who looks for raid teams to
// join finds one that the clan's leader has opened. They act through the same handlers as any player, so the same
// rules, stocks and messages apply to them.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "protocol/messages/clan_donate_resource.h"
#include "protocol/messages/clan_loot_assemble.h"
#include "protocol/messages/clan_loot_join.h"
#include "protocol/messages/get_clan_loot_ready_list.h"
#include "records/clan_data.h"
#include "records/clan_loot_assemble_data.h"
#include "records/clan_member.h"
#include "records/clan_request_donated_info.h"
#include "records/clan_resource_request.h"
#include "records/common_config.h"
#include "records/game_data.h"
#include "records/server_config.h"
#include "records/unit_data.h"
#include "sandbox/handlers.h"
#include "sandbox/store.h"

namespace Vorn::Sandbox {

namespace {

namespace fs = std::filesystem;

/// How long the seeded players take to answer a member's request or raid team.
constexpr std::int64_t ReplyDelay = 60;
/// How long the leader's own raid team assembles.
constexpr std::int64_t OwnTeamSeconds = 30 * 60;
/// The stage that the leader's own team raids.
constexpr std::int64_t OwnTeamStage = 1;
// When each raid team began to assemble, or was first seen assembling, so that the seeded players answer it a while
// later.
constexpr const char* TeamSeenKind = "clan_life_team_seen_";

struct Life {
    std::set<std::string> seeded;
    const Handlers* handlers = nullptr;
};

template <typename T>
std::shared_ptr<T> Decode(const std::vector<std::uint8_t>& bytes) {
    auto record = std::make_shared<T>();
    record->DecodeAt(bytes);
    return record;
}

/// Runs a call as a seeded player; what it pushes goes out with the call of the player who is there.
template <typename Message>
std::int64_t ActAs(const Life& life, CallContext& context, const std::string& who,
                   const typename Message::request& request) {
    const Handler* handler = life.handlers->Find(Message::Tag);
    if (!handler) return -1;
    CallContext as{context.store, context.content, who, context.now, context.updateRequired};
    const auto answer = std::dynamic_pointer_cast<typename Message::response>((*handler)(as, request));
    for (auto& push : as.pushes) context.pushes.push_back(std::move(push));
    return answer ? answer->result() : -1;
}

/// The dwellers a seeded player sends: the first of the castle's, as many as one player may send and the team has
/// room for.
std::vector<std::int64_t> Fighters(const CallContext& context, const std::string& who, std::size_t room) {
    const auto& common = context.content.serverConfig->commonConfig();
    const std::size_t most =
        common ? static_cast<std::size_t>(std::max<std::int64_t>(0, common->clanLootPlayerUnitCount())) : 0;
    std::vector<std::int64_t> ids;
    const auto castle = context.LoadGameData(who);
    if (!castle) return ids;
    for (const auto& unit : castle->unitData()) {
        if (ids.size() >= std::min(most, room)) break;
        if (unit) ids.push_back(unit->id());
    }
    return ids;
}

bool InClan(const ClanData& clan, const Life& life) {
    return std::any_of(clan.members().begin(), clan.members().end(),
                       [&](const auto& member) { return member && life.seeded.contains(member->id()); });
}

/// One seeded member gives to each request of a player that has waited long enough and is not yet met.
void GiveToRequests(const Life& life, CallContext& context, const ClanData& clan) {
    for (const auto& request : clan.requests()) {
        if (!request || life.seeded.contains(request->userId())) continue;
        if (request->requestEndTime() <= context.now || request->requestStartTime() + ReplyDelay > context.now)
            continue;
        if (request->donatedAmount() >= request->requestAmount()) continue;
        for (const auto& member : clan.members()) {
            if (!member || !life.seeded.contains(member->id())) continue;
            const auto& gifts = request->donateList();
            const bool gave = std::any_of(gifts.begin(), gifts.end(), [&](const auto& gift) {
                return gift && gift->donateUserId() == member->id();
            });
            if (gave) continue;
            ClanDonateResource::request gift;
            gift.set_userId(request->userId());
            gift.set_resourceType(request->resourceType());
            gift.set_donateAmount(request->donatedAmountEachTime());
            if (ActAs<ClanDonateResource>(life, context, member->id(), gift) == 0) break;
        }
    }
}

/// The clan's raid teams, as the raid handlers keep them.
std::shared_ptr<GetClanLootReadyList::response> TeamsOf(const CallContext& context, const std::string& clanKey) {
    const auto bytes = context.store.LoadRecord("clan_loot_teams", clanKey);
    return bytes ? Decode<GetClanLootReadyList::response>(*bytes) : nullptr;
}

std::string TeamSeenKey(const ClanLootAssembleData& team) { return TeamSeenKind + std::to_string(team.id()); }

bool Assembling(const ClanLootAssembleData& team, std::int64_t now) {
    return team.status() == static_cast<std::int64_t>(ClanLootAssembleStatus::Ready) && team.endtime() > now;
}

/// One seeded member joins each player's team that has assembled long enough and still has room.
void JoinTeams(const Life& life, CallContext& context, const std::string& clanKey, const ClanData& clan) {
    const auto teams = TeamsOf(context, clanKey);
    if (!teams) return;
    const auto& common = context.content.serverConfig->commonConfig();
    const std::int64_t room = common ? common->clanLootMaxUnit() : 0;
    for (const auto& team : teams->data()) {
        if (!team || !Assembling(*team, context.now) || team->teammate().empty()) continue;
        if (life.seeded.contains(team->teammate().front())) continue;
        const std::int64_t seen = context.store.Value(TeamSeenKey(*team), 0);
        if (seen == 0) {
            context.store.SetValue(TeamSeenKey(*team), context.now);
            continue;
        }
        const std::int64_t left = room - static_cast<std::int64_t>(team->units().size());
        if (seen + ReplyDelay > context.now || left <= 0) continue;
        for (const auto& member : clan.members()) {
            if (!member || !life.seeded.contains(member->id())) continue;
            const auto& mates = team->teammate();
            if (std::find(mates.begin(), mates.end(), member->id()) != mates.end()) continue;
            const auto fighters = Fighters(context, member->id(), static_cast<std::size_t>(left));
            if (fighters.empty()) continue;
            ClanLootJoin::request join;
            join.set_index(team->index());
            join.set_assembleId(team->id());
            join.set_unitIds(fighters);
            if (ActAs<ClanLootJoin>(life, context, member->id(), join) == 0) break;
        }
    }
}

/// The caller's newest team, just assembled, starts the seeded players' wait.
void NoteAssembled(CallContext& context) {
    const auto player = context.LoadGameData(context.userId);
    if (!player || !player->IsInClan()) return;
    const auto teams = TeamsOf(context, std::string(player->clanId().begin(), player->clanId().end()));
    if (!teams) return;
    for (auto team = teams->data().rbegin(); team != teams->data().rend(); ++team) {
        if (*team && !(*team)->teammate().empty() && (*team)->teammate().front() == context.userId) {
            context.store.SetValue(TeamSeenKey(**team), context.now);
            return;
        }
    }
}

/// The leader of the caller's seeded clan opens a team when the clan has none assembling.
void OpenOwnTeam(const Life& life, CallContext& context) {
    if (life.seeded.contains(context.userId)) return;
    const auto player = context.LoadGameData(context.userId);
    if (!player || !player->IsInClan()) return;
    const std::string clanKey(player->clanId().begin(), player->clanId().end());
    const auto bytes = context.store.LoadRecord("clan", clanKey);
    if (!bytes) return;
    const auto clan = Decode<ClanData>(*bytes);
    const auto teams = TeamsOf(context, clanKey);
    if (teams && std::any_of(teams->data().begin(), teams->data().end(),
                             [&](const auto& team) { return team && Assembling(*team, context.now); })) {
        return;
    }
    for (const auto& member : clan->members()) {
        if (!member || !life.seeded.contains(member->id())) continue;
        const auto fighters = Fighters(context, member->id(), static_cast<std::size_t>(-1));
        if (fighters.empty()) continue;
        ClanLootAssemble::request assemble;
        assemble.set_index(OwnTeamStage);
        assemble.set_unitIds(fighters);
        assemble.set_seconds(OwnTeamSeconds);
        if (ActAs<ClanLootAssemble>(life, context, member->id(), assemble) == 0) return;
    }
}

void LiveInClans(const Life& life, CallContext& context) {
    for (const auto& key : context.store.RecordKeys("clan")) {
        const auto bytes = context.store.LoadRecord("clan", key);
        if (!bytes) continue;
        const auto clan = Decode<ClanData>(*bytes);
        if (!InClan(*clan, life)) continue;
        GiveToRequests(life, context, *clan);
        JoinTeams(life, context, key, *clan);
    }
}

}  // namespace

void AddClanLifeHandlers(Handlers& handlers) {
    auto life = std::make_shared<Life>();
    life->handlers = &handlers;
    handlers.AddSeeder([life](Store&, const std::string& contentDir, std::int64_t) {
        const fs::path folder = fs::path(contentDir) / "social" / "players";
        if (!fs::is_directory(folder)) return;
        for (const auto& file : fs::directory_iterator(folder)) {
            if (file.path().extension() == ".json") life->seeded.insert(file.path().stem().string());
        }
    });
    handlers.BeforeEachCall([life](CallContext& context) { LiveInClans(*life, context); });

    // A member who looks for teams to join finds the leader's, which the raid list's own handler then serves; a
    // member's new team starts the seeded players' wait.
    if (const Handler* list = handlers.Find(GetClanLootReadyList::Tag)) {
        handlers.Add(GetClanLootReadyList::Tag,
                     [life, serve = *list](CallContext& context, const Wire::Record& request) {
                         OpenOwnTeam(*life, context);
                         return serve(context, request);
                     });
    }
    if (const Handler* assemble = handlers.Find(ClanLootAssemble::Tag)) {
        handlers.Add(ClanLootAssemble::Tag, [serve = *assemble](CallContext& context, const Wire::Record& request) {
            auto answer = serve(context, request);
            const auto* result = dynamic_cast<const ClanLootAssemble::response*>(answer.get());
            if (result && result->result() == 0) NoteAssembled(context);
            return answer;
        });
    }
}

}  // namespace Vorn::Sandbox
