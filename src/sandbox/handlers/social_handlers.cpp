// Clans, clan loot and mail, with the other players who fill the clans. The content lies under social/: one
// account per file in players/, one clan per file in clans/, the mails of a new mailbox in mails/, and in loot/ the
// raid's stat (its end time read as the length of each raid period), one boss with its soldiers per stage, and the
// mail that brings a won raid's loot.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_stock.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "protocol/messages/claim_mail_reward.h"
#include "protocol/messages/clan_demote_rank.h"
#include "protocol/messages/clan_donate_resource.h"
#include "protocol/messages/clan_kick.h"
#include "protocol/messages/clan_loot_assemble.h"
#include "protocol/messages/clan_loot_join.h"
#include "protocol/messages/clan_promote_rank.h"
#include "protocol/messages/clan_request_resource.h"
#include "protocol/messages/clan_send_message.h"
#include "protocol/messages/create_clan.h"
#include "protocol/messages/find_clan.h"
#include "protocol/messages/get_clan.h"
#include "protocol/messages/get_clan_loot_battle_data.h"
#include "protocol/messages/get_clan_loot_data.h"
#include "protocol/messages/get_clan_loot_my_finished_list.h"
#include "protocol/messages/get_clan_loot_ready_list.h"
#include "protocol/messages/get_clan_loot_stat.h"
#include "protocol/messages/get_mails.h"
#include "protocol/messages/join_clan.h"
#include "protocol/messages/leave_clan.h"
#include "protocol/messages/new_mail_notification.h"
#include "protocol/messages/update_clan.h"
#include "protocol/messages/update_mail_read_state.h"
#include "records/battle_result.h"
#include "records/clan_data.h"
#include "records/clan_loot_assemble_data.h"
#include "records/clan_loot_data.h"
#include "records/clan_member.h"
#include "records/clan_message.h"
#include "records/clan_request_donated_info.h"
#include "records/clan_resource_request.h"
#include "records/common_config.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/mail_data.h"
#include "records/player.h"
#include "records/reward_data.h"
#include "records/room_data.h"
#include "records/server_config.h"
#include "records/server_room_config.h"
#include "records/unit_data.h"
#include "sandbox/handlers.h"
#include "sandbox/handlers/raid_battle.h"
#include "sandbox/store.h"
#include "wire/json.h"

namespace Vorn::Sandbox {

namespace {

namespace fs = std::filesystem;

constexpr const char* ClanKind = "clan";
constexpr const char* MailboxKind = "mailbox";
constexpr const char* LootTeamsKind = "clan_loot_teams";
constexpr const char* LootFinishedKind = "clan_loot_finished";
constexpr const char* LootBattleKind = "clan_loot_battle";
constexpr const char* LootBossKind = "clan_loot_boss";
// The moment at which the next raid team is due to fight; 0 or missing asks for a look at every team.
constexpr const char* NextRaidValue = "clan_loot_next_raid";
constexpr std::int64_t MailPage = 20;
constexpr std::int64_t LootTeamPage = 10;
constexpr std::int64_t MailLifetime = 30 * 24 * 3600;
constexpr std::size_t FoundClans = 20;
constexpr std::size_t ClanNameLength = 20;
// How long a resource request stays open when the rules name no interval.
constexpr std::int64_t RequestLifetime = 8 * 3600;

std::int64_t Result(RpcResponse response) { return static_cast<std::int64_t>(response); }

std::string Text(const Wire::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
Wire::Bytes Bytes(const std::string& text) { return {text.begin(), text.end()}; }

template <typename T>
std::shared_ptr<T> ReadRecord(const fs::path& path) {
    return ReadContentRecord<T>(path.string());
}

/// Every record of a folder, in the order of the file names; none when the folder is missing.
template <typename T>
std::vector<std::shared_ptr<T>> ReadFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<T>> records;
    for (const auto& file : files) records.push_back(ReadRecord<T>(file));
    return records;
}

template <typename T>
std::shared_ptr<T> Decode(const std::vector<std::uint8_t>& bytes) {
    auto record = std::make_shared<T>();
    record->DecodeAt(bytes);
    return record;
}

/// What the content brings, read once at the start.
struct SocialContent {
    std::vector<std::shared_ptr<MailData>> welcomeMails;
    std::shared_ptr<GetClanLootStat::response> loot;
    std::vector<std::shared_ptr<ClanLootData>> stages;
    /// The texts of the mail that brings a won raid's loot to each member.
    std::shared_ptr<MailData> raidMail;

    void Read(const fs::path& folder) {
        welcomeMails = ReadFolder<MailData>(folder / "mails");
        const auto lootFile = folder / "loot" / "stat.json";
        loot = fs::exists(lootFile) ? ReadRecord<GetClanLootStat::response>(lootFile) : nullptr;
        stages = ReadFolder<ClanLootData>(folder / "loot" / "stages");
        const auto mailFile = folder / "loot" / "raid_won_mail.json";
        raidMail = fs::exists(mailFile) ? ReadRecord<MailData>(mailFile) : std::make_shared<MailData>();
    }

    std::shared_ptr<ClanLootData> Stage(std::int64_t index) const {
        const auto found =
            std::find_if(stages.begin(), stages.end(), [&](const auto& each) { return each->index() == index; });
        return found == stages.end() ? nullptr : *found;
    }
};

/// Other players' castles and their clans become part of the store once; what play changed in them stays.
void Seed(Store& store, const fs::path& folder) {
    for (const auto& player : ReadFolder<GameData>(folder / "players")) {
        if (!player->player() || player->player()->id().empty()) {
            throw std::runtime_error(folder.string() + "/players: an account without a player id");
        }
        if (!store.LoadGameData(player->player()->id())) {
            store.SaveGameData(player->player()->id(), player->EncodeToBytes());
        }
    }
    for (const auto& clan : ReadFolder<ClanData>(folder / "clans")) {
        if (!store.LoadRecord(ClanKind, Text(clan->_id()))) {
            store.SaveRecord(ClanKind, Text(clan->_id()), clan->EncodeToBytes());
        }
    }
}

// The player's stock, as the client keeps it: additions stop at the capacity that the rules give the rooms.

ResourceStock StockOf(const CallContext& context, const GameData& gameData) {
    const auto& config = *context.content.serverConfig;
    const RecordCastleRules rules(config.roomConfig() ? config.roomConfig() : std::make_shared<ServerRoomConfig>(),
                                  config.commonConfig() ? config.commonConfig() : std::make_shared<CommonConfig>());
    ResourceStock stock;
    stock.RefreshAllResourceCapacity(rules, gameData.roomData());
    stock.InitByGameData(gameData.resource());
    return stock;
}

void WriteStock(const ResourceStock& stock, GameData& gameData) {
    std::vector<std::shared_ptr<GameResource>> resources;
    for (const auto type : {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber,
                            ResourceType::Iron, ResourceType::Diamond}) {
        resources.push_back(MakeResource(type, stock.ResourceAmount(type)));
    }
    gameData.set_resource(std::move(resources));
}

// Clans.

/// The clan as it stands now: requests whose time has run out are gone.
std::shared_ptr<ClanData> LoadClan(const CallContext& context, const Wire::Bytes& id) {
    const auto bytes = context.store.LoadRecord(ClanKind, Text(id));
    if (!bytes) return nullptr;
    auto clan = Decode<ClanData>(*bytes);
    if (clan->HasRequests()) {
        std::erase_if(clan->mutable_requests(),
                      [&](const auto& request) { return !request || request->requestEndTime() <= context.now; });
    }
    return clan;
}

/// Each member's place in the clan by trophies, the first 1; equals keep the order in which they joined. The list
/// itself keeps that order, which the leader's hand-over reads.
void RankMembers(ClanData& clan) {
    std::vector<std::shared_ptr<ClanMember>> ranked = clan.members();
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a->trophies() > b->trophies(); });
    for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i]->set_rank(static_cast<std::int64_t>(i + 1));
}

void SaveClan(const CallContext& context, ClanData& clan) {
    std::int64_t trophies = 0;
    for (const auto& member : clan.members()) trophies += member->trophies();
    RankMembers(clan);
    clan.set_membersCount(static_cast<std::int64_t>(clan.members().size()));
    clan.set_trophies(trophies);
    context.store.SaveRecord(ClanKind, Text(clan._id()), clan.EncodeToBytes());
}

std::shared_ptr<ClanMember> MemberOf(const GameData& gameData, ClanRole role) {
    auto member = std::make_shared<ClanMember>();
    member->set_id(gameData.player()->id());
    member->set_name(gameData.player()->name());
    member->set_trophies(gameData.trophies());
    member->set_role(static_cast<std::int64_t>(role));
    return member;
}

/// Tells every member but the one who acted.
void PushToClan(CallContext& context, const ClanData& clan, const std::shared_ptr<ClanMessage>& message) {
    auto push = std::make_shared<ClanSendMessage::request>();
    push->set_message(message);
    for (const auto& member : clan.members()) {
        if (member->id() != context.userId) context.PushTo(member->id(), ClanSendMessage::Tag, push);
    }
}

std::shared_ptr<ClanMessage> Message(ClanMessageType type, const ClanMember& who) {
    auto message = std::make_shared<ClanMessage>();
    message->set_msgType(static_cast<std::int64_t>(type));
    message->set_fromUserId(who.id());
    message->set_fromUserName(who.name());
    message->set_toUserId(who.id());
    message->set_toUserName(who.name());
    message->set_clanRole(who.role());
    return message;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::vector<std::shared_ptr<ClanData>> AllClans(const CallContext& context) {
    std::vector<std::shared_ptr<ClanData>> clans;
    for (const auto& key : context.store.RecordKeys(ClanKind)) {
        if (const auto bytes = context.store.LoadRecord(ClanKind, key)) clans.push_back(Decode<ClanData>(*bytes));
    }
    return clans;
}

std::shared_ptr<GameResource> FoundingCost(const CallContext& context) {
    const auto& common = context.content.serverConfig->commonConfig();
    return common ? common->createClanConsumeResource() : nullptr;
}

/// Why a player may not found this clan, or OK.
/// Whether a clan may carry these settings: a name of up to the limit that no other clan has in any case, one of the
/// three admissions, and no negative trophies. `own` is the clan being edited, whose own name is no obstacle.
bool ValidSettings(const CallContext& context, const std::string& name, std::int64_t type, std::int64_t trophies,
                   const Wire::Bytes* own) {
    const std::size_t length = Engine::Utf8Length(name);
    if (length == 0 || length > ClanNameLength) return false;
    if (type < static_cast<std::int64_t>(ClanType::Open) || type > static_cast<std::int64_t>(ClanType::Closed) ||
        trophies < 0) {
        return false;
    }
    const auto clans = AllClans(context);
    return std::none_of(clans.begin(), clans.end(), [&](const auto& clan) {
        return (!own || clan->_id() != *own) && Lower(clan->name()) == Lower(name);
    });
}

RpcResponse CheckNewClan(const CallContext& context, const GameData& gameData, const CreateClan::request& request) {
    if (gameData.IsInClan()) return RpcResponse::Error;
    if (!ValidSettings(context, request.name(), request.type(), request.requiredTrophies(), nullptr)) {
        return RpcResponse::Error;
    }
    const auto cost = FoundingCost(context);
    if (cost && !StockOf(context, gameData).HasEnoughResource(cost->ResourceType(), cost->amount())) {
        return RpcResponse::Error;
    }
    return RpcResponse::OK;
}

std::shared_ptr<CreateClan::response> OnCreateClan(CallContext& context, const CreateClan::request& request) {
    auto response = std::make_shared<CreateClan::response>();
    auto gameData = context.LoadGameData(context.userId);
    response->set_result(Result(CheckNewClan(context, *gameData, request)));
    if (response->result() != Result(RpcResponse::OK)) return response;

    // The client pays once it hears of the new clan; the server takes the same.
    if (const auto cost = FoundingCost(context)) {
        auto stock = StockOf(context, *gameData);
        stock.ConsumeResource(cost->ResourceType(), cost->amount());
        WriteStock(stock, *gameData);
    }
    const std::int64_t number = context.store.Value("next_clan", 1);
    context.store.SetValue("next_clan", number + 1);
    auto clan = std::make_shared<ClanData>();
    clan->set__id(Bytes("clan-" + std::to_string(number)));
    clan->set_name(request.name());
    clan->set_description(request.desc());
    clan->set_type(request.type());
    clan->set_requiredTrophies(request.requiredTrophies());
    clan->set_members({MemberOf(*gameData, ClanRole::Leader)});
    clan->set_requests({});
    SaveClan(context, *clan);
    gameData->set_clanId(clan->_id());
    context.SaveGameData(*gameData);
    response->set_clanData(clan);
    return response;
}

std::int64_t MaxMembers(const CallContext& context) {
    const auto& common = context.content.serverConfig->commonConfig();
    return common ? common->clanMaxMemberNumber() : 0;
}

std::shared_ptr<JoinClan::response> OnJoinClan(CallContext& context, const JoinClan::request& request) {
    auto response = std::make_shared<JoinClan::response>();
    auto gameData = context.LoadGameData(context.userId);
    const auto clan = LoadClan(context, request.clanId());
    RpcResponse refusal = RpcResponse::OK;
    if (!clan) {
        refusal = RpcResponse::NotFound;
    } else if (gameData->IsInClan() || clan->type() != static_cast<std::int64_t>(ClanType::Open) ||
               static_cast<std::int64_t>(clan->members().size()) >= MaxMembers(context) ||
               gameData->trophies() < clan->requiredTrophies()) {
        refusal = RpcResponse::Error;
    }
    response->set_result(Result(refusal));
    if (refusal != RpcResponse::OK) return response;

    const auto member = MemberOf(*gameData, ClanRole::Soldier);
    clan->mutable_members().push_back(member);
    SaveClan(context, *clan);
    gameData->set_clanId(clan->_id());
    context.SaveGameData(*gameData);
    PushToClan(context, *clan, Message(ClanMessageType::Join, *member));
    response->set_clanData(clan);
    return response;
}

/// A leader who leaves hands the clan to the highest rank left, the longest member among equals.
void HandOver(ClanData& clan) {
    auto& members = clan.mutable_members();
    const bool led = std::any_of(members.begin(), members.end(), [](const auto& member) {
        return member->role() == static_cast<std::int64_t>(ClanRole::Leader);
    });
    if (led || members.empty()) return;
    const auto heir = std::min_element(members.begin(), members.end(),
                                       [](const auto& a, const auto& b) { return a->role() < b->role(); });
    (*heir)->set_role(static_cast<std::int64_t>(ClanRole::Leader));
}

std::shared_ptr<LeaveClan::response> OnLeaveClan(CallContext& context, const LeaveClan::request&) {
    auto response = std::make_shared<LeaveClan::response>();
    auto gameData = context.LoadGameData(context.userId);
    const auto clan = gameData->IsInClan() ? LoadClan(context, gameData->clanId()) : nullptr;
    if (!clan) {
        response->set_result(Result(RpcResponse::NotInClan));
        return response;
    }
    auto& members = clan->mutable_members();
    const auto leaving = std::find_if(members.begin(), members.end(),
                                      [&](const auto& member) { return member->id() == context.userId; });
    std::shared_ptr<ClanMember> leaver = leaving != members.end() ? *leaving : MemberOf(*gameData, ClanRole::Soldier);
    if (leaving != members.end()) members.erase(leaving);
    auto& requests = clan->mutable_requests();
    std::erase_if(requests, [&](const auto& request) { return request->userId() == context.userId; });
    if (members.empty()) {
        context.store.DeleteRecord(ClanKind, Text(clan->_id()));
    } else {
        HandOver(*clan);
        SaveClan(context, *clan);
        PushToClan(context, *clan, Message(ClanMessageType::LeaveClan, *leaver));
    }
    gameData->clear_clanId();
    context.SaveGameData(*gameData);
    response->set_result(Result(RpcResponse::OK));
    return response;
}

std::shared_ptr<GetClan::response> OnGetClan(CallContext& context, const GetClan::request& request) {
    auto response = std::make_shared<GetClan::response>();
    const auto clan = LoadClan(context, request.clanId());
    response->set_result(Result(clan ? RpcResponse::OK : RpcResponse::NotFound));
    response->set_clanData(clan);
    return response;
}

std::shared_ptr<FindClan::response> OnFindClan(CallContext& context, const FindClan::request& request) {
    auto response = std::make_shared<FindClan::response>();
    const std::string wanted = Lower(request.clanName());
    std::vector<std::shared_ptr<ClanData>> found;
    for (const auto& clan : AllClans(context)) {
        if (found.size() < FoundClans && Lower(clan->name()).find(wanted) != std::string::npos) found.push_back(clan);
    }
    response->set_result(Result(RpcResponse::OK));
    response->set_clanDataList(std::move(found));
    return response;
}

// Ranks and the clan's settings. A member acts only on members of a lower rank: the leader promotes, demotes,
// kicks and edits the clan, a deputy promotes and demotes, and nobody is raised to the own rank or above.

std::shared_ptr<ClanMember> MemberById(const ClanData& clan, const std::string& id) {
    const auto& members = clan.members();
    const auto found =
        std::find_if(members.begin(), members.end(), [&](const auto& member) { return member->id() == id; });
    return found == members.end() ? nullptr : *found;
}

/// The player's clan with the player and the other member, and why the player may not act on that member.
struct Standing {
    RpcResponse refusal = RpcResponse::OK;
    std::shared_ptr<ClanData> clan;
    std::shared_ptr<ClanMember> actor;
    std::shared_ptr<ClanMember> target;
};

Standing StandingOver(const CallContext& context, const std::string& targetId, std::initializer_list<ClanRole> mayAct) {
    Standing standing;
    const auto gameData = context.LoadGameData(context.userId);
    standing.clan = gameData->IsInClan() ? LoadClan(context, gameData->clanId()) : nullptr;
    standing.actor = standing.clan ? MemberById(*standing.clan, context.userId) : nullptr;
    standing.target = standing.clan ? MemberById(*standing.clan, targetId) : nullptr;
    if (!standing.actor) {
        standing.refusal = RpcResponse::NotInClan;
    } else if (!standing.target) {
        standing.refusal = RpcResponse::NotFound;
    } else if (standing.target->role() <= standing.actor->role() ||
               std::find(mayAct.begin(), mayAct.end(), static_cast<ClanRole>(standing.actor->role())) == mayAct.end()) {
        standing.refusal = RpcResponse::Error;
    }
    return standing;
}

/// Tells the clan, but the one who acted, what happened to a member.
void TellOfMember(CallContext& context, const Standing& standing, ClanMessageType type) {
    auto message = Message(type, *standing.actor);
    message->set_toUserId(standing.target->id());
    message->set_toUserName(standing.target->name());
    message->set_clanRole(standing.target->role());
    PushToClan(context, *standing.clan, message);
}

/// Moves a member one rank by `step` (-1 up, +1 down), within the ranks below the actor's and above none.
template <typename Response>
std::shared_ptr<Response> ChangeRank(CallContext& context, const std::string& userId, std::int64_t step,
                                     ClanMessageType type) {
    auto response = std::make_shared<Response>();
    const auto standing = StandingOver(context, userId, {ClanRole::Leader, ClanRole::DeputyLeader});
    RpcResponse refusal = standing.refusal;
    const std::int64_t role = standing.target ? standing.target->role() + step : 0;
    if (refusal == RpcResponse::OK &&
        (role <= standing.actor->role() || role > static_cast<std::int64_t>(ClanRole::Soldier))) {
        refusal = RpcResponse::Error;
    }
    response->set_result(Result(refusal));
    if (refusal != RpcResponse::OK) return response;
    standing.target->set_role(role);
    SaveClan(context, *standing.clan);
    TellOfMember(context, standing, type);
    response->set_role(role);
    return response;
}

std::shared_ptr<ClanKick::response> OnClanKick(CallContext& context, const ClanKick::request& request) {
    auto response = std::make_shared<ClanKick::response>();
    const auto standing = StandingOver(context, request.userId(), {ClanRole::Leader});
    response->set_result(Result(standing.refusal));
    if (standing.refusal != RpcResponse::OK) return response;

    // Told while still a member, the kicked player hears of it too, and the client lets the clan go.
    TellOfMember(context, standing, ClanMessageType::Kick);
    std::erase_if(standing.clan->mutable_members(), [&](const auto& member) { return member == standing.target; });
    std::erase_if(standing.clan->mutable_requests(),
                  [&](const auto& open) { return open->userId() == standing.target->id(); });
    SaveClan(context, *standing.clan);
    if (auto kicked = context.LoadGameData(standing.target->id())) {
        kicked->clear_clanId();
        context.SaveGameData(standing.target->id(), *kicked);
    }
    response->set_members(standing.clan->members());
    return response;
}

std::shared_ptr<UpdateClan::response> OnUpdateClan(CallContext& context, const UpdateClan::request& request) {
    auto response = std::make_shared<UpdateClan::response>();
    const auto gameData = context.LoadGameData(context.userId);
    const auto clan = gameData->IsInClan() ? LoadClan(context, gameData->clanId()) : nullptr;
    const auto actor = clan ? MemberById(*clan, context.userId) : nullptr;
    const auto& edited = request.clanData();
    RpcResponse refusal = RpcResponse::OK;
    if (!actor) {
        refusal = RpcResponse::NotInClan;
    } else if (actor->role() != static_cast<std::int64_t>(ClanRole::Leader) || !edited ||
               edited->_id() != clan->_id() ||
               !ValidSettings(context, edited->name(), edited->type(), edited->requiredTrophies(), &clan->_id())) {
        refusal = RpcResponse::Error;
    }
    response->set_result(Result(refusal));
    if (refusal != RpcResponse::OK) return response;
    // Only the four settings are the leader's to change; members, counts and requests stay the server's.
    clan->set_name(edited->name());
    clan->set_description(edited->description());
    clan->set_type(edited->type());
    clan->set_requiredTrophies(edited->requiredTrophies());
    SaveClan(context, *clan);
    return response;
}

// Resource requests and donations.

std::shared_ptr<ClanResourceRequest> RequestOf(const ClanData& clan, const std::string& userId) {
    const auto& requests = clan.requests();
    const auto found = std::find_if(requests.begin(), requests.end(),
                                    [&](const auto& request) { return request->userId() == userId; });
    return found == requests.end() ? nullptr : *found;
}

/// Whether the player's clan hall, at its level, offers exactly this request.
bool Offered(const CallContext& context, const GameData& gameData, const ClanRequestResource::request& request) {
    const RecordCastleRules rules(context.content.serverConfig->roomConfig(),
                                  context.content.serverConfig->commonConfig());
    const auto hall = rules.Tables().GetClanHallConfig(RoomType::ClanHall);
    const auto& rooms = gameData.roomData();
    const auto room = std::find_if(rooms.begin(), rooms.end(),
                                   [](const auto& each) { return each && each->RoomType() == RoomType::ClanHall; });
    const auto* options = hall && room != rooms.end() ? hall->GetRequestResourceInfo(**room) : nullptr;
    if (!options) return false;
    return std::any_of(options->begin(), options->end(), [&](const auto& option) {
        return option && option->resourceType() == request.resourceType() &&
               option->requestAmount() == request.requestAmount() &&
               option->donatedAmountEachTime() == request.donatedAmountEachTime();
    });
}

std::int64_t RequestInterval(const CallContext& context) {
    const auto& common = context.content.serverConfig->commonConfig();
    return common && common->resourceRequestInterval() > 0 ? common->resourceRequestInterval() : RequestLifetime;
}

std::shared_ptr<ClanRequestResource::response> OnRequestResource(CallContext& context,
                                                                 const ClanRequestResource::request& request) {
    auto response = std::make_shared<ClanRequestResource::response>();
    const auto gameData = context.LoadGameData(context.userId);
    const auto clan = gameData->IsInClan() ? LoadClan(context, gameData->clanId()) : nullptr;
    if (!clan) {
        response->set_result(Result(RpcResponse::NotInClan));
        return response;
    }
    // One open request a member, and only one that the member's hall offers: the client's numbers are checked,
    // never taken on trust.
    if (RequestOf(*clan, context.userId) || !Offered(context, *gameData, request)) {
        response->set_result(Result(RpcResponse::Error));
        return response;
    }
    auto opened = std::make_shared<ClanResourceRequest>();
    opened->set_userId(context.userId);
    opened->set_userName(gameData->player()->name());
    opened->set_resourceType(request.resourceType());
    opened->set_requestAmount(request.requestAmount());
    opened->set_donatedAmountEachTime(request.donatedAmountEachTime());
    opened->set_donatedAmount(0);
    opened->set_requestStartTime(context.now);
    opened->set_requestEndTime(context.now + RequestInterval(context));
    opened->set_donateList({});
    clan->mutable_requests().push_back(opened);
    SaveClan(context, *clan);
    PushToClan(context, *clan, Message(ClanMessageType::Request, *MemberOf(*gameData, ClanRole::Soldier)));
    response->set_result(Result(RpcResponse::OK));
    response->set_requests(clan->requests());
    return response;
}

/// Why the donor may not give to this request, or OK.
RpcResponse CheckDonation(const ClanResourceRequest* open, const std::string& donor,
                          const ClanDonateResource::request& request) {
    if (!open) return RpcResponse::NotFound;
    const auto& donations = open->donateList();
    const bool gaveBefore = std::any_of(donations.begin(), donations.end(),
                                        [&](const auto& donation) { return donation->donateUserId() == donor; });
    if (open->userId() == donor || gaveBefore || open->resourceType() != request.resourceType() ||
        open->donatedAmountEachTime() != request.donateAmount() || open->donatedAmountEachTime() <= 0 ||
        open->donatedAmount() >= open->requestAmount()) {
        return RpcResponse::Error;
    }
    return RpcResponse::OK;
}

std::shared_ptr<ClanDonateResource::response> OnDonateResource(CallContext& context,
                                                               const ClanDonateResource::request& request) {
    auto response = std::make_shared<ClanDonateResource::response>();
    auto donor = context.LoadGameData(context.userId);
    const auto clan = donor->IsInClan() ? LoadClan(context, donor->clanId()) : nullptr;
    if (!clan) {
        response->set_result(Result(RpcResponse::NotInClan));
        return response;
    }
    const auto open = RequestOf(*clan, request.userId());
    RpcResponse refusal = CheckDonation(open.get(), context.userId, request);
    const auto type = static_cast<ResourceType>(request.resourceType());
    auto donorStock = StockOf(context, *donor);
    if (refusal == RpcResponse::OK && !donorStock.HasEnoughResource(type, open->donatedAmountEachTime())) {
        refusal = RpcResponse::NotEnoughResources;
    }
    const auto requester = refusal == RpcResponse::OK ? context.LoadGameData(request.userId()) : nullptr;
    if (refusal == RpcResponse::OK && !requester) refusal = RpcResponse::NotFound;
    response->set_result(Result(refusal));
    if (refusal != RpcResponse::OK) return response;

    // Both stocks change as both clients change them: the donor pays the portion, the requester gains it up to the
    // capacity when the donation's message arrives.
    const std::int64_t portion = open->donatedAmountEachTime();
    donorStock.ConsumeResource(type, portion);
    WriteStock(donorStock, *donor);
    context.SaveGameData(*donor);
    auto requesterStock = StockOf(context, *requester);
    requesterStock.AddResource(type, portion);
    WriteStock(requesterStock, *requester);
    context.SaveGameData(request.userId(), *requester);

    open->set_donatedAmount(open->donatedAmount() + portion);
    auto donation = std::make_shared<ClanRequestDonatedInfo>();
    donation->set_donateUserId(context.userId);
    donation->set_acceptStatus(1);
    open->mutable_donateList().push_back(donation);
    SaveClan(context, *clan);

    // The message goes to the requester alone, whose client credits it.
    const auto giver = MemberOf(*donor, ClanRole::Soldier);
    auto message = Message(ClanMessageType::Donate, *giver);
    message->set_toUserId(open->userId());
    message->set_toUserName(open->userName());
    message->set_resourceType(request.resourceType());
    message->set_donateAmount(portion);
    auto push = std::make_shared<ClanSendMessage::request>();
    push->set_message(message);
    context.PushTo(open->userId(), ClanSendMessage::Tag, push);

    response->set_requests(clan->requests());
    return response;
}

// Clan loot.

/// The end of the raid period that holds `now`; periods follow each other from the epoch.
std::int64_t PeriodEnd(std::int64_t now, std::int64_t period) { return (now / period + 1) * period; }

std::shared_ptr<GetClanLootStat::response> OnGetClanLootStat(const SocialContent& social, CallContext& context) {
    auto response = std::make_shared<GetClanLootStat::response>();
    response->set_enabled(false);
    if (!social.loot || social.loot->endtime() <= 0) return response;
    response->set_enabled(social.loot->enabled());
    response->set_endtime(PeriodEnd(context.now, social.loot->endtime()));
    response->set_index(social.loot->index());
    return response;
}

/// A clan's raid teams of the current raid period, the latest last: those that assemble, and those that have
/// fought, which the clan keeps so that a late join hears that the fight has begun.
using LootTeams = GetClanLootReadyList::response;

std::shared_ptr<LootTeams> LoadTeams(const CallContext& context, const Wire::Bytes& clanId) {
    const auto bytes = context.store.LoadRecord(LootTeamsKind, Text(clanId));
    return bytes ? Decode<LootTeams>(*bytes) : std::make_shared<LootTeams>();
}

void SaveTeams(const CallContext& context, const std::string& clanId, const LootTeams& teams) {
    context.store.SaveRecord(LootTeamsKind, clanId, teams.EncodeToBytes());
}

/// Whether the team still takes members: it is assembling and its time has not run out.
bool Assembling(const ClanLootAssembleData& team, std::int64_t now) {
    return team.status() == static_cast<std::int64_t>(ClanLootAssembleStatus::Ready) && team.endtime() > now;
}

/// Whether the player leads a team on the stage that is still assembling.
bool HasAssembled(const LootTeams& teams, const CallContext& context, std::int64_t stage) {
    return std::any_of(teams.data().begin(), teams.data().end(), [&](const auto& team) {
        return team && team->index() == stage && Assembling(*team, context.now) && !team->teammate().empty() &&
               team->teammate().front() == context.userId;
    });
}

// A stage's boss is the clan's own: what one team leaves of it, the next team fights, until the raid period ends
// and it stands again at full health.

std::string BossKey(const Wire::Bytes& clanId, std::int64_t periodEnd, std::int64_t stage) {
    return Text(clanId) + "/" + std::to_string(periodEnd) + "/" + std::to_string(stage);
}

/// The stage's boss as the clan finds it at `at`.
std::shared_ptr<UnitData> BossOf(const SocialContent& social, const CallContext& context, const Wire::Bytes& clanId,
                                 const ClanLootData& stage, std::int64_t at) {
    const auto key = BossKey(clanId, PeriodEnd(at, social.loot->endtime()), stage.index());
    if (const auto bytes = context.store.LoadRecord(LootBossKind, key)) return Decode<UnitData>(*bytes);
    return stage.boss() ? Decode<UnitData>(stage.boss()->EncodeToBytes()) : nullptr;
}

void SaveBoss(const SocialContent& social, const CallContext& context, const Wire::Bytes& clanId, std::int64_t stage,
              std::int64_t at, const UnitData& boss) {
    context.store.SaveRecord(LootBossKind, BossKey(clanId, PeriodEnd(at, social.loot->endtime()), stage),
                             boss.EncodeToBytes());
}

bool Dead(const UnitData* boss) { return !boss || (boss->HasCurrentHp() && boss->currentHp() <= 0); }

/// A stage as the player may see it now: open to clan members only while the raid period lists it, with the boss as
/// the clan has left it; closed to the player's own second team while the first still assembles.
std::shared_ptr<GetClanLootData::response> LootStage(const SocialContent& social, CallContext& context,
                                                     std::int64_t index) {
    auto response = std::make_shared<GetClanLootData::response>();
    response->set_index(index);
    const auto gameData = context.LoadGameData(context.userId);
    const auto open = OnGetClanLootStat(social, context);
    const auto stage = social.Stage(index);
    const auto& listed = open->index();
    if (!gameData->IsInClan()) {
        response->set_status(Result(RpcResponse::NotInClan));
        return response;
    }
    if (!open->enabled() || !stage || std::find(listed.begin(), listed.end(), index) == listed.end()) {
        response->set_status(Result(RpcResponse::ClanLootEnded));
        return response;
    }
    auto shown = Decode<ClanLootData>(stage->EncodeToBytes());
    shown->set_boss(BossOf(social, context, gameData->clanId(), *stage, context.now));
    response->set_data(shown);
    if (Dead(shown->boss().get())) {
        response->set_status(Result(RpcResponse::ClanLootBossDead));
    } else if (HasAssembled(*LoadTeams(context, gameData->clanId()), context, index)) {
        response->set_status(Result(RpcResponse::ClanLootHasAssembled));
    } else {
        response->set_status(Result(RpcResponse::OK));
    }
    return response;
}

/// The player's own dwellers, in the order picked; none when an id is not the player's, is picked twice, or the
/// pick is empty or larger than the rules allow.
std::vector<std::shared_ptr<UnitData>> PickedUnits(const CallContext& context, const GameData& gameData,
                                                   const std::vector<std::int64_t>& ids) {
    const auto& common = context.content.serverConfig->commonConfig();
    const std::int64_t limit = common ? common->clanLootPlayerUnitCount() : 0;
    if (ids.empty() || static_cast<std::int64_t>(ids.size()) > limit) return {};
    std::vector<std::shared_ptr<UnitData>> picked;
    for (const std::int64_t id : ids) {
        const auto& units = gameData.unitData();
        const auto unit =
            std::find_if(units.begin(), units.end(), [id](const auto& each) { return each && each->id() == id; });
        const bool twice =
            std::any_of(picked.begin(), picked.end(), [id](const auto& each) { return each->id() == id; });
        if (unit == units.end() || twice) return {};
        picked.push_back(*unit);
    }
    return picked;
}

/// Takes the price of the dwellers sent from the player's stock, as the raid screen charges when it hears the
/// answer; false, with nothing taken, when the stock falls short.
bool PayForUnits(const CallContext& context, GameData& gameData, std::size_t units) {
    const auto& common = context.content.serverConfig->commonConfig();
    const auto& cost = common ? common->clanLootCostPerUnit() : nullptr;
    if (!cost) return true;
    auto stock = StockOf(context, gameData);
    const std::int64_t total = cost->amount() * static_cast<std::int64_t>(units);
    if (!stock.HasEnoughResource(cost->ResourceType(), total)) return false;
    stock.ConsumeResource(cost->ResourceType(), total);
    WriteStock(stock, gameData);
    context.SaveGameData(gameData);
    return true;
}

/// Brings the next raid forward to `at` when it is due earlier than the one noted.
void NoteRaidDue(const CallContext& context, std::int64_t at) {
    const std::int64_t noted = context.store.Value(NextRaidValue, 0);
    if (noted <= 0 || at < noted) context.store.SetValue(NextRaidValue, at);
}

void FightTeam(const SocialContent& social, CallContext& context, const Wire::Bytes& clanId,
               ClanLootAssembleData& team);

std::shared_ptr<ClanLootAssemble::response> OnClanLootAssemble(const SocialContent& social, CallContext& context,
                                                               const ClanLootAssemble::request& request) {
    auto response = std::make_shared<ClanLootAssemble::response>();
    const auto answer = [&](RpcResponse result) {
        response->set_result(Result(result));
        return response;
    };
    auto gameData = context.LoadGameData(context.userId);
    if (!gameData->IsInClan()) return answer(RpcResponse::NotInClan);
    const auto stage = LootStage(social, context, request.index());
    if (stage->status() != Result(RpcResponse::OK)) return answer(static_cast<RpcResponse>(stage->status()));
    const auto units = PickedUnits(context, *gameData, request.unitIds());
    if (units.empty() || request.seconds() <= 0) return answer(RpcResponse::Error);
    if (!PayForUnits(context, *gameData, units.size())) return answer(RpcResponse::NotEnoughResources);

    const std::int64_t number = context.store.Value("next_loot_team", 1);
    context.store.SetValue("next_loot_team", number + 1);
    auto team = std::make_shared<ClanLootAssembleData>();
    team->set_id(number);
    team->set_index(request.index());
    team->set_teammate({context.userId});
    team->set_teammateNames({gameData->player()->name()});
    team->set_units(units);
    team->set_status(static_cast<std::int64_t>(ClanLootAssembleStatus::Ready));
    team->set_endtime(context.now + request.seconds());
    team->set_boss(stage->data()->boss());
    auto teams = LoadTeams(context, gameData->clanId());
    teams->mutable_data().push_back(team);
    SaveTeams(context, Text(gameData->clanId()), *teams);
    NoteRaidDue(context, team->endtime());
    return answer(RpcResponse::OK);
}

/// A team that has as many dwellers as the rules let a raid take goes to fight at once.
std::shared_ptr<ClanLootJoin::response> OnClanLootJoin(const SocialContent& social, CallContext& context,
                                                       const ClanLootJoin::request& request) {
    auto response = std::make_shared<ClanLootJoin::response>();
    const auto answer = [&](RpcResponse result) {
        response->set_result(Result(result));
        return response;
    };
    auto gameData = context.LoadGameData(context.userId);
    if (!gameData->IsInClan()) return answer(RpcResponse::NotInClan);
    auto teams = LoadTeams(context, gameData->clanId());
    auto& all = teams->mutable_data();
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& team) {
        return team && team->id() == request.assembleId() && team->index() == request.index();
    });
    if (found == all.end()) return answer(RpcResponse::ClanLootTeamNotFound);
    auto& team = **found;
    if (!Assembling(team, context.now)) return answer(RpcResponse::ClanLootAssembleStarted);
    if (std::find(team.teammate().begin(), team.teammate().end(), context.userId) != team.teammate().end()) {
        return answer(RpcResponse::ClanLootHasJoined);
    }
    const auto units = PickedUnits(context, *gameData, request.unitIds());
    if (units.empty()) return answer(RpcResponse::Error);
    const auto& common = context.content.serverConfig->commonConfig();
    const std::int64_t room = common ? common->clanLootMaxUnit() : 0;
    if (static_cast<std::int64_t>(team.units().size() + units.size()) > room) {
        return answer(RpcResponse::ClanLootAssembleNoRoom);
    }
    if (!PayForUnits(context, *gameData, units.size())) return answer(RpcResponse::NotEnoughResources);
    team.mutable_teammate().push_back(context.userId);
    team.mutable_teammateNames().push_back(gameData->player()->name());
    for (const auto& unit : units) team.mutable_units().push_back(unit);
    if (static_cast<std::int64_t>(team.units().size()) >= room) FightTeam(social, context, gameData->clanId(), team);
    SaveTeams(context, Text(gameData->clanId()), *teams);
    return answer(RpcResponse::OK);
}

/// One page of a list, as both lists of raid teams serve it: at most ten teams, from the offset asked for.
template <typename Response>
std::shared_ptr<Response> TeamPage(const std::vector<std::shared_ptr<ClanLootAssembleData>>& teams, std::int64_t offset,
                                   std::int64_t limit) {
    auto response = std::make_shared<Response>();
    const std::int64_t total = static_cast<std::int64_t>(teams.size());
    const std::int64_t size = limit > 0 ? std::min(limit, LootTeamPage) : LootTeamPage;
    const std::int64_t from = std::clamp<std::int64_t>(offset, 0, total);
    const std::int64_t to = std::min(total, from + size);
    response->set_status(Result(RpcResponse::OK));
    response->set_offset(from);
    response->set_limit(size);
    response->set_count(total);
    response->set_data({teams.begin() + from, teams.begin() + to});
    return response;
}

/// One page of the clan's teams that still take members, in the order they were assembled.
std::shared_ptr<GetClanLootReadyList::response> OnClanLootReadyList(CallContext& context,
                                                                    const GetClanLootReadyList::request& request) {
    const auto gameData = context.LoadGameData(context.userId);
    if (!gameData->IsInClan()) {
        auto response = std::make_shared<GetClanLootReadyList::response>();
        response->set_status(Result(RpcResponse::NotInClan));
        return response;
    }
    std::vector<std::shared_ptr<ClanLootAssembleData>> open;
    const auto teams = LoadTeams(context, gameData->clanId());
    for (const auto& team : teams->data()) {
        if (team && Assembling(*team, context.now)) open.push_back(team);
    }
    return TeamPage<GetClanLootReadyList::response>(open, request.offset(), request.limit());
}

// Mail.

using Mailbox = GetMails::response;

/// A player's mailbox, newest first; a player's first look finds the welcome mails.
std::shared_ptr<Mailbox> LoadMailbox(const SocialContent& social, const CallContext& context,
                                     const std::string& userId) {
    if (const auto bytes = context.store.LoadRecord(MailboxKind, userId)) return Decode<Mailbox>(*bytes);
    auto mailbox = std::make_shared<Mailbox>();
    std::vector<std::shared_ptr<MailData>> mails;
    std::int64_t number = 0;
    for (const auto& welcome : social.welcomeMails) {
        auto mail = Decode<MailData>(welcome->EncodeToBytes());
        mail->set_id(Bytes("mail-" + std::to_string(++number)));
        mail->set_sendTime(context.now);
        mail->set_expiredTime(context.now + MailLifetime);
        mail->set_read(false);
        mail->set_claimed(false);
        mails.push_back(mail);
    }
    mailbox->set_mails(std::move(mails));
    return mailbox;
}

void SaveMailbox(const CallContext& context, const std::string& userId, const Mailbox& mailbox) {
    context.store.SaveRecord(MailboxKind, userId, mailbox.EncodeToBytes());
}

std::shared_ptr<MailData> FindMail(const Mailbox& mailbox, const Wire::Bytes& id) {
    const auto& mails = mailbox.mails();
    const auto found = std::find_if(mails.begin(), mails.end(), [&](const auto& mail) { return mail->id() == id; });
    return found == mails.end() ? nullptr : *found;
}

std::shared_ptr<GetMails::response> OnGetMails(const SocialContent& social, CallContext& context,
                                               const GetMails::request& request) {
    const auto mailbox = LoadMailbox(social, context, context.userId);
    SaveMailbox(context, context.userId, *mailbox);
    const auto& mails = mailbox->mails();
    const std::int64_t total = static_cast<std::int64_t>(mails.size());
    const std::int64_t from = std::clamp<std::int64_t>(request.offset(), 0, total);
    const std::int64_t to = std::min(total, from + MailPage);
    auto response = std::make_shared<GetMails::response>();
    response->set_mails({mails.begin() + from, mails.begin() + to});
    response->set_offset(from);
    response->set_total(total);
    return response;
}

std::shared_ptr<UpdateMailReadState::response> OnReadMail(const SocialContent& social, CallContext& context,
                                                          const UpdateMailReadState::request& request) {
    auto response = std::make_shared<UpdateMailReadState::response>();
    const auto mailbox = LoadMailbox(social, context, context.userId);
    const auto mail = FindMail(*mailbox, request.mailId());
    response->set_result(Result(mail ? RpcResponse::OK : RpcResponse::NotFound));
    if (!mail) return response;
    mail->set_read(true);
    SaveMailbox(context, context.userId, *mailbox);
    return response;
}

/// Whether the sandbox can hand out every reward of the mail as the client applies it.
bool Grantable(const MailData& mail) {
    return std::all_of(mail.rewards().begin(), mail.rewards().end(), [](const auto& reward) {
        const auto type = static_cast<RewardType>(reward->rewardType());
        return (type == RewardType::Resource && reward->resourceReward()) || type == RewardType::Trophy;
    });
}

std::shared_ptr<ClaimMailReward::response> OnClaimMail(const SocialContent& social, CallContext& context,
                                                       const ClaimMailReward::request& request) {
    auto response = std::make_shared<ClaimMailReward::response>();
    const auto mailbox = LoadMailbox(social, context, context.userId);
    const auto mail = FindMail(*mailbox, request.mailId());
    if (!mail) {
        response->set_result(Result(RpcResponse::NotFound));
        return response;
    }
    if (mail->claimed() || mail->rewards().empty() || !Grantable(*mail)) {
        if (!Grantable(*mail)) Engine::Log::Warning("Sandbox: a mail carries rewards that the sandbox cannot grant");
        response->set_result(Result(RpcResponse::Error));
        return response;
    }
    auto gameData = context.LoadGameData(context.userId);
    auto stock = StockOf(context, *gameData);
    for (const auto& reward : mail->rewards()) {
        if (static_cast<RewardType>(reward->rewardType()) == RewardType::Trophy) {
            gameData->set_trophies(gameData->trophies() + reward->trophies());
        } else {
            stock.AddResource(reward->resourceReward()->ResourceType(), reward->resourceReward()->amount());
        }
    }
    WriteStock(stock, *gameData);
    context.SaveGameData(*gameData);
    mail->set_claimed(true);
    mail->set_read(true);
    SaveMailbox(context, context.userId, *mailbox);
    response->set_result(Result(RpcResponse::OK));
    return response;
}

// Raids fought. A team fights once its time to assemble has run out, at the first call of any player from then on,
// or at once when it is full. What it fought is kept for replays, and the team goes to each member's own list.

/// A player's finished raids, the latest first.
using FinishedTeams = GetClanLootMyFinishedList::response;

std::shared_ptr<FinishedTeams> LoadFinished(const CallContext& context, const std::string& userId) {
    const auto bytes = context.store.LoadRecord(LootFinishedKind, userId);
    return bytes ? Decode<FinishedTeams>(*bytes) : std::make_shared<FinishedTeams>();
}

/// A won raid's loot comes to each member as a mail to claim: the member's client credits what it claims, so client
/// and server keep the same stock, and a member who is away finds it later.
void MailLoot(const SocialContent& social, CallContext& context, const std::string& userId,
              const ClanLootAssembleData& team, const std::vector<std::shared_ptr<RewardData>>& rewards) {
    auto mail = Decode<MailData>(social.raidMail->EncodeToBytes());
    mail->set_id(Bytes("raid-" + std::to_string(team.id())));
    mail->set_sendTime(context.now);
    mail->set_expiredTime(context.now + MailLifetime);
    mail->set_rewards(rewards);
    mail->set_read(false);
    mail->set_claimed(false);
    auto mailbox = LoadMailbox(social, context, userId);
    auto& mails = mailbox->mutable_mails();
    mails.insert(mails.begin(), mail);
    SaveMailbox(context, userId, *mailbox);
    auto push = std::make_shared<NewMailNotification::request>();
    push->set_mail(mail);
    context.PushTo(userId, NewMailNotification::Tag, push);
}

/// The same team always fights with the same numbers.
std::uint32_t SeedOf(const ClanLootAssembleData& team) {
    return static_cast<std::uint32_t>(team.id()) * 2654435761u ^ static_cast<std::uint32_t>(team.endtime());
}

/// Fights the team against the boss as the clan has left it, and leaves the boss as the fight did. A team whose boss
/// fell before its turn, or whose fight cannot be set up, fights nothing and finishes without a result; a won fight
/// brings its members the stage's loot.
void FightTeam(const SocialContent& social, CallContext& context, const Wire::Bytes& clanId,
               ClanLootAssembleData& team) {
    const std::int64_t at = std::min(team.endtime(), context.now);
    const auto stage = social.loot && social.loot->endtime() > 0 ? social.Stage(team.index()) : nullptr;
    const auto boss = stage ? BossOf(social, context, clanId, *stage, at) : nullptr;
    team.set_status(static_cast<std::int64_t>(ClanLootAssembleStatus::NA));
    if (!Dead(boss.get())) {
        try {
            const auto record = FightRaid(team.units(), *boss, stage->soldiers(), SeedOf(team));
            const bool won = record->winner() == 0;
            if (won) record->set_rewards(stage->rewards());
            // Only a won fight fells the boss for good; from a lost one its soldiers carry it off alive.
            boss->set_currentHp(won ? 0 : std::max<std::int64_t>(1, HealthLeft(*record, boss->id())));
            SaveBoss(social, context, clanId, stage->index(), at, *boss);
            context.store.SaveRecord(LootBattleKind, std::to_string(team.id()), record->EncodeToBytes());
            team.set_boss(boss);
            team.set_status(
                static_cast<std::int64_t>(won ? ClanLootAssembleStatus::Win : ClanLootAssembleStatus::Lose));
        } catch (const std::exception& error) {
            Engine::Log::Error("Sandbox: the raid of team {} could not be fought: {}", team.id(), error.what());
        }
    }
    for (const auto& member : team.teammate()) {
        if (team.status() == static_cast<std::int64_t>(ClanLootAssembleStatus::Win)) {
            MailLoot(social, context, member, team, stage->rewards());
        }
        const auto finished = LoadFinished(context, member);
        auto& teams = finished->mutable_data();
        teams.insert(teams.begin(), Decode<ClanLootAssembleData>(team.EncodeToBytes()));
        context.store.SaveRecord(LootFinishedKind, member, finished->EncodeToBytes());
    }
}

bool Ready(const ClanLootAssembleData& team) {
    return team.status() == static_cast<std::int64_t>(ClanLootAssembleStatus::Ready);
}

/// Fights every team whose time to assemble has run out, clan by clan, in the order they became due, and notes when
/// the next is due, so that calls before then look at no team. Teams that fought before the last raid period are
/// let go: their members keep them in their own lists.
void SettleRaids(const SocialContent& social, CallContext& context) {
    const std::int64_t due = context.store.Value(NextRaidValue, 0);
    if (due > 0 && context.now < due) return;
    const std::int64_t period = social.loot && social.loot->endtime() > 0 ? social.loot->endtime() : 0;
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const auto& clanId : context.store.RecordKeys(LootTeamsKind)) {
        const auto teams = LoadTeams(context, Bytes(clanId));
        auto& all = teams->mutable_data();
        const std::size_t held = all.size();
        std::erase_if(
            all, [&](const auto& team) { return !team || (!Ready(*team) && team->endtime() < context.now - period); });
        std::vector<std::shared_ptr<ClanLootAssembleData>> ended;
        for (const auto& team : all) {
            if (Ready(*team) && team->endtime() <= context.now) ended.push_back(team);
        }
        std::stable_sort(ended.begin(), ended.end(),
                         [](const auto& a, const auto& b) { return a->endtime() < b->endtime(); });
        for (const auto& team : ended) FightTeam(social, context, Bytes(clanId), *team);
        for (const auto& team : all) {
            if (Ready(*team)) next = std::min(next, team->endtime());
        }
        if (!ended.empty() || all.size() != held) SaveTeams(context, clanId, *teams);
    }
    context.store.SetValue(NextRaidValue, next);
}

std::shared_ptr<GetClanLootMyFinishedList::response> OnClanLootFinishedList(
    CallContext& context, const GetClanLootMyFinishedList::request& request) {
    return TeamPage<GetClanLootMyFinishedList::response>(LoadFinished(context, context.userId)->data(),
                                                         request.offset(), request.limit());
}

/// The recorded fight of one of the player's own finished raids. The team is looked for among them only, so the
/// raid of a team the player was not in, of this clan or another, is not found.
std::shared_ptr<GetClanLootBattleData::response> OnClanLootBattleData(CallContext& context,
                                                                      const GetClanLootBattleData::request& request) {
    auto response = std::make_shared<GetClanLootBattleData::response>();
    const auto finished = LoadFinished(context, context.userId);
    const bool own = std::any_of(finished->data().begin(), finished->data().end(), [&](const auto& team) {
        return team && team->id() == request.assembleId() && team->index() == request.index();
    });
    const auto bytes =
        own ? context.store.LoadRecord(LootBattleKind, std::to_string(request.assembleId())) : std::nullopt;
    if (!own) {
        response->set_status(Result(RpcResponse::ClanLootTeamNotFound));
    } else if (!bytes) {
        // Its boss had fallen to another team before its turn: there was nothing to fight.
        response->set_status(Result(RpcResponse::ClanLootBossDead));
    } else {
        response->set_status(Result(RpcResponse::OK));
        response->set_battleData(Decode<BattleResult>(*bytes));
    }
    return response;
}

}  // namespace

void AddSocialHandlers(Handlers& handlers) {
    auto social = std::make_shared<SocialContent>();
    handlers.AddSeeder([social](Store& store, const std::string& contentDir, std::int64_t) {
        const fs::path folder = fs::path(contentDir) / "social";
        social->Read(folder);
        Seed(store, folder);
    });

    handlers.Add<CreateClan>(OnCreateClan);
    handlers.Add<JoinClan>(OnJoinClan);
    handlers.Add<LeaveClan>(OnLeaveClan);
    handlers.Add<GetClan>(OnGetClan);
    handlers.Add<FindClan>(OnFindClan);
    handlers.Add<ClanPromoteRank>([](CallContext& context, const ClanPromoteRank::request& request) {
        return ChangeRank<ClanPromoteRank::response>(context, request.userId(), -1, ClanMessageType::PromoteRank);
    });
    handlers.Add<ClanDemoteRank>([](CallContext& context, const ClanDemoteRank::request& request) {
        return ChangeRank<ClanDemoteRank::response>(context, request.userId(), +1, ClanMessageType::DemoteRank);
    });
    handlers.Add<ClanKick>(OnClanKick);
    handlers.Add<UpdateClan>(OnUpdateClan);
    handlers.Add<ClanRequestResource>(OnRequestResource);
    handlers.Add<ClanDonateResource>(OnDonateResource);

    handlers.Add<GetClanLootStat>([social](CallContext& context, const GetClanLootStat::request&) {
        return OnGetClanLootStat(*social, context);
    });
    handlers.Add<GetClanLootData>([social](CallContext& context, const GetClanLootData::request& request) {
        return LootStage(*social, context, request.index());
    });
    handlers.Add<ClanLootAssemble>([social](CallContext& context, const ClanLootAssemble::request& request) {
        return OnClanLootAssemble(*social, context, request);
    });
    handlers.Add<ClanLootJoin>([social](CallContext& context, const ClanLootJoin::request& request) {
        return OnClanLootJoin(*social, context, request);
    });
    handlers.Add<GetClanLootReadyList>(OnClanLootReadyList);
    handlers.Add<GetClanLootMyFinishedList>(OnClanLootFinishedList);
    handlers.Add<GetClanLootBattleData>(OnClanLootBattleData);
    handlers.BeforeEachCall([social](CallContext& context) { SettleRaids(*social, context); });

    handlers.Add<GetMails>([social](CallContext& context, const GetMails::request& request) {
        return OnGetMails(*social, context, request);
    });
    handlers.Add<UpdateMailReadState>([social](CallContext& context, const UpdateMailReadState::request& request) {
        return OnReadMail(*social, context, request);
    });
    handlers.Add<ClaimMailReward>([social](CallContext& context, const ClaimMailReward::request& request) {
        return OnClaimMail(*social, context, request);
    });
}

}  // namespace Vorn::Sandbox
