// Fights between players: the search for an opponent, the fight, its settlement, the revenge, the fight history and
// the trophy ranking. Every account with a squad in its barracks can be found, the seeded rivals of pvp/pvp.json as
// well as real players. A search is charged and remembered; only the opponent it found can be attacked. The sandbox
// fights the battle itself, with the simulation that the client plays, so the loot and the trophies follow the real
// result and not what a client reports. A fight that was never reported is settled when the next one is searched
// for or begins.

#include <algorithm>
#include <filesystem>
#include <limits>
#include <random>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "protocol/game_version.h"
#include "protocol/messages/battle_pvp.h"
#include "protocol/messages/battle_pvp_complete.h"
#include "protocol/messages/get_pvp_attack_history.h"
#include "protocol/messages/get_pvp_defend_history.h"
#include "protocol/messages/get_pvp_rank_list.h"
#include "protocol/messages/get_pvp_record.h"
#include "protocol/messages/get_pvp_revenge_info.h"
#include "protocol/messages/revenge_pvp.h"
#include "protocol/messages/search_pvp.h"
#include "records/battle_result.h"
#include "records/battle_setup_record.h"
#include "records/common_config.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/player.h"
#include "records/premium_config.h"
#include "records/pvp_battle_info.h"
#include "records/pvp_opponent.h"
#include "records/pvp_record.h"
#include "records/rank_info.h"
#include "records/reward_data.h"
#include "records/room_data.h"
#include "records/server_config.h"
#include "records/unit_data.h"
#include "records/unit_stat_value.h"
#include "sandbox/handlers.h"
#include "sandbox/handlers/raid_battle.h"
#include "sandbox/reward_grant.h"
#include "sandbox/store.h"
#include "shop/rules/premium_rules.h"
#include "wire/json.h"

namespace Vorn::Sandbox {

namespace {

namespace fs = std::filesystem;
using Team = BattleConstants::Team;

constexpr const char* AttacksKind = "pvp_attacks";
constexpr const char* DefencesKind = "pvp_defences";
/// Each fight whole, with its random list, by its id: the histories keep it without.
constexpr const char* FightKind = "pvp_fight";
/// The opponent that the player's last search found, with the stakes.
constexpr const char* SearchKind = "pvp_search";
/// The fight that the player has started and not yet reported, already fought.
constexpr const char* UnderWayKind = "pvp_under_way";
constexpr const char* FightCounter = "pvp_fights";

/// How many fights of each side a player's history keeps.
constexpr std::size_t HistoryLength = 30;
/// The most rows of the ranking that one answer carries.
constexpr std::int64_t RankRows = 100;
/// A search picks among this many of the players nearest to the player's trophies.
constexpr std::size_t SearchCircle = 6;

std::int64_t Result(RpcResponse response) { return static_cast<std::int64_t>(response); }
std::string Text(const Wire::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

template <typename T>
std::shared_ptr<T> Copy(const T& record) {
    auto copy = std::make_shared<T>();
    copy->DecodeAt(record.EncodeToBytes());
    return copy;
}

/// The rules of the fights between players, from pvp/pvp.json.
struct PvpRules {
    /// The share of each lootable resource of the defender's stock that a win takes.
    double lootShare = 0.2;
    std::vector<ResourceType> lootTypes;
    /// Trophies at stake between equals; each `trophyStep` by which the defender leads adds one to a win and takes
    /// one from a defeat, and the other way round.
    std::int64_t trophyWin = 30;
    std::int64_t trophyLose = 20;
    std::int64_t trophyStep = 25;

    struct Rival {
        std::string id, name, castle;
        std::int64_t trophies = 0, squad = 0, level = 0;
    };
    std::vector<Rival> rivals;

    void Read(const fs::path& file) {
        if (!fs::exists(file)) return;
        try {
            const auto json = nlohmann::json::parse(ReadContentFile(file.string()));
            lootShare = json.at("lootShare").get<double>();
            for (const auto& type : json.at("lootTypes"))
                lootTypes.push_back(static_cast<ResourceType>(type.get<int>()));
            trophyWin = json.at("trophyWin").get<std::int64_t>();
            trophyLose = json.at("trophyLose").get<std::int64_t>();
            trophyStep = std::max<std::int64_t>(json.at("trophyStep").get<std::int64_t>(), 1);
            for (const auto& entry : json.at("rivals")) {
                rivals.push_back({entry.at("id").get<std::string>(), entry.at("name").get<std::string>(),
                                  entry.at("castle").get<std::string>(), entry.at("trophies").get<std::int64_t>(),
                                  entry.at("squad").get<std::int64_t>(), entry.at("level").get<std::int64_t>()});
            }
        } catch (const nlohmann::json::exception& error) {
            throw std::runtime_error(file.string() + ": " + error.what());
        }
    }

    /// What the attacker wins and loses against this defender.
    std::pair<std::int64_t, std::int64_t> Stakes(std::int64_t attacker, std::int64_t defender) const {
        const auto lead = (defender - attacker) / trophyStep;
        return {std::clamp(trophyWin + lead, std::int64_t{1}, 2 * trophyWin),
                std::clamp(trophyLose - lead, std::int64_t{1}, 2 * trophyLose)};
    }
};

// Rivals: each is one of the social castles under its own name and trophies, with a squad in its barracks whose
// dwellers all stand at the rival's level, named from the dwellers' name lists. The lowest are a match for a new
// castle's first dwellers.

struct DwellerNames {
    std::vector<std::string> male, female;
};

DwellerNames ReadDwellerNames(const fs::path& contentDir) {
    const auto json = nlohmann::json::parse(ReadContentFile((contentDir / "dwellers" / "names.json").string()));
    return {json.at("male").get<std::vector<std::string>>(), json.at("female").get<std::vector<std::string>>()};
}

std::shared_ptr<GameData> RivalCastle(const PvpRules::Rival& rival, const GameData& base, const DwellerNames& names) {
    auto castle = Copy(base);
    auto player = std::make_shared<Player>();
    player->set_id(rival.id);
    player->set_name(rival.name);
    castle->set_player(player);
    castle->set_trophies(rival.trophies);
    castle->set_clanId({});
    // A richer rival for more trophies: the castle's stock grows by half for each thousand.
    for (const auto& held : castle->mutable_resource()) {
        if (held && held->ResourceType() != ResourceType::Diamond) {
            held->set_amount(held->amount() * (1000 + rival.trophies / 2) / 1000);
        }
    }
    const auto& rooms = castle->roomData();
    const auto barracks = std::find_if(rooms.begin(), rooms.end(), [](const auto& r) { return r && r->IsBarracks(); });
    if (barracks == rooms.end() || base.unitData().empty()) {
        throw std::runtime_error("pvp/pvp.json: the castle " + rival.castle + " has no barracks or no dwellers");
    }
    std::int64_t nextId = 0;
    for (const auto& unit : base.unitData()) nextId = std::max(nextId, unit->id());
    const auto seed = std::hash<std::string>{}(rival.id);
    for (std::int64_t i = 0; i < rival.squad; ++i) {
        const auto& model = *base.unitData()[static_cast<std::size_t>(i) % base.unitData().size()];
        auto guard = Copy(model);
        guard->set_id(++nextId);
        const auto& list = model.type() == 1 ? names.male : names.female;
        if (!list.empty()) guard->set_name(list[(seed + static_cast<std::size_t>(i) * 7) % list.size()]);
        guard->set_workRoomId((*barracks)->id());
        // A rival's strength is its level: a star for every six, and nothing worn.
        guard->set_stars(std::min<std::int64_t>(rival.level / 6, 5));
        guard->set_slots({});
        for (auto* stats : {&guard->mutable_baseStat(), &guard->mutable_currentStat()}) {
            for (const auto& stat : *stats) {
                if (stat) stat->set_value(rival.level + static_cast<std::int64_t>((seed + i + stat->type()) % 3));
            }
        }
        castle->mutable_unitData().push_back(guard);
    }
    return castle;
}

void SeedRivals(Store& store, const PvpRules& rules, const fs::path& contentDir) {
    if (rules.rivals.empty()) return;
    const auto names = ReadDwellerNames(contentDir);
    for (const auto& rival : rules.rivals) {
        if (store.LoadGameData(rival.id)) continue;
        const auto base =
            ReadContentRecord<GameData>((contentDir / "social" / "players" / (rival.castle + ".json")).string());
        store.SaveGameData(rival.id, RivalCastle(rival, *base, names)->EncodeToBytes());
    }
}

// Squads and stakes.

/// The dwellers in the barracks, in the castle's order: the squad that attacks and defends.
std::vector<std::shared_ptr<UnitData>> Squad(const GameData& gameData) {
    std::vector<std::shared_ptr<UnitData>> squad;
    const auto& rooms = gameData.roomData();
    const auto barracks = std::find_if(rooms.begin(), rooms.end(), [](const auto& r) { return r && r->IsBarracks(); });
    if (barracks == rooms.end()) return squad;
    for (const auto& unit : gameData.unitData()) {
        if (unit && !unit->outside() && unit->workRoomId() == (*barracks)->id()) squad.push_back(Copy(*unit));
    }
    return squad;
}

std::int64_t Held(const GameData& gameData, ResourceType type) {
    for (const auto& held : gameData.resource()) {
        if (held && held->ResourceType() == type) return held->amount();
    }
    return 0;
}

/// What a win would take from the defender: a share of each lootable resource, less what premium protects.
std::vector<std::shared_ptr<GameResource>> LootOf(const CallContext& context, const PvpRules& rules,
                                                  const GameData& defender) {
    auto share = rules.lootShare;
    const auto& common = context.content.serverConfig->commonConfig();
    const auto& premium = common ? common->premium() : nullptr;
    if (premium && PremiumRules::IsPremium(&defender, context.now)) share *= 1.0 - premium->pvpProtectResources();
    std::vector<std::shared_ptr<GameResource>> loot;
    for (const auto type : rules.lootTypes) {
        const auto amount = static_cast<std::int64_t>(static_cast<double>(Held(defender, type)) * share);
        if (amount > 0) loot.push_back(MakeResource(type, amount));
    }
    return loot;
}

std::shared_ptr<PVPBattleInfo> InfoAbout(const CallContext& context, const PvpRules& rules, const GameData& attacker,
                                         const GameData& defender) {
    auto opponent = std::make_shared<PVPOpponent>();
    opponent->set_id(defender.player()->id());
    opponent->set_name(defender.player()->name());
    opponent->set_fighters(Squad(defender));
    auto info = std::make_shared<PVPBattleInfo>();
    info->set_opponent(opponent);
    info->set_loot(LootOf(context, rules, defender));
    const auto [win, lose] = rules.Stakes(attacker.trophies(), defender.trophies());
    info->set_trophies_win(win);
    info->set_trophies_lose(lose);
    info->set_online(false);
    return info;
}

std::string PlayerName(const GameData& gameData) { return gameData.player() ? gameData.player()->name() : ""; }

// The histories.

std::vector<std::shared_ptr<PVPRecord>> History(Store& store, const char* side, const std::string& userId) {
    GetPVPAttackHistory::response list;
    if (const auto bytes = store.LoadRecord(side, userId)) list.DecodeAt(*bytes);
    return list.data();
}

void SaveHistory(Store& store, const char* side, const std::string& userId,
                 std::vector<std::shared_ptr<PVPRecord>> fights) {
    if (fights.size() > HistoryLength) fights.resize(HistoryLength);
    GetPVPAttackHistory::response list;
    list.set_data(std::move(fights));
    // The history is answered whole, so it keeps no more of the oldest fights than one frame carries.
    while (list.data().size() > 1 &&
           PackMessage(std::nullopt, std::numeric_limits<std::int64_t>::max(), &list).size() > MaxFrame) {
        list.mutable_data().pop_back();
    }
    store.SaveRecord(side, userId, list.EncodeToBytes());
}

/// The fight as the histories keep it: the squads without the random list, which only a replay needs.
std::shared_ptr<PVPRecord> Summary(const PVPRecord& fight) {
    auto summary = Copy(fight);
    if (const auto& setup = summary->battleData()) setup->set_randomNumbers({});
    return summary;
}

void Prepend(Store& store, const char* side, const std::string& userId, const std::shared_ptr<PVPRecord>& fight) {
    auto fights = History(store, side, userId);
    fights.insert(fights.begin(), fight);
    SaveHistory(store, side, userId, std::move(fights));
}

/// The fight among the player's own, or null: no one else's fight is ever handed out.
std::shared_ptr<PVPRecord> OwnFight(Store& store, const std::string& userId, const Wire::Bytes& id,
                                    std::string_view onlySide = {}) {
    for (const char* side : {AttacksKind, DefencesKind}) {
        if (!onlySide.empty() && onlySide != side) continue;
        for (const auto& fight : History(store, side, userId)) {
            if (fight && fight->id() == id) return fight;
        }
    }
    return nullptr;
}

/// The revenge of this defence is spent, in both histories that hold it and in the whole record.
void MarkRevenged(Store& store, const PVPRecord& fight) {
    const auto mark = [&](const char* side, const std::string& userId) {
        auto fights = History(store, side, userId);
        for (const auto& each : fights) {
            if (each && each->id() == fight.id()) each->set_revengable(false);
        }
        SaveHistory(store, side, userId, std::move(fights));
    };
    mark(DefencesKind, fight.defenderId());
    mark(AttacksKind, fight.attackerId());
    if (const auto bytes = store.LoadRecord(FightKind, Text(fight.id()))) {
        PVPRecord whole;
        whole.DecodeAt(*bytes);
        whole.set_revengable(false);
        store.SaveRecord(FightKind, Text(fight.id()), whole.EncodeToBytes());
    }
}

// The fight.

template <typename Response>
std::shared_ptr<Response> Refused(RpcResponse result) {
    auto response = std::make_shared<Response>();
    response->set_result(Result(result));
    return response;
}

std::int64_t WinOf(std::optional<Team> winner) {
    if (!winner) return -1;
    return *winner == Team::_0 ? 1 : 0;
}

/// Fights the attacker's squad against the defender's as the stakes found them and keeps the fight, already
/// fought, until the attacker reports it. Answers the set-up that the client plays.
std::shared_ptr<BattleSetupRecord> StartFight(CallContext& context, const GameData& attacker,
                                              const std::string& defenderId, const PVPBattleInfo& stakes) {
    thread_local std::mt19937 random{std::random_device()()};
    BattleResult battle;
    battle.set_team0(Squad(attacker));
    battle.set_team1(stakes.opponent()->fighters());
    battle.set_randomNumbers(BattleRandomNumbers(random()));
    battle.set_randomMax(BattleRandomMax);
    const auto win = WinOf(FightOut(battle, PlayerFightFrameLimit));

    auto setup = std::make_shared<BattleSetupRecord>();
    setup->set_team0(battle.team0());
    setup->set_team1(battle.team1());
    setup->set_randomNumbers(battle.randomNumbers());
    setup->set_randomMax(battle.randomMax());

    const auto number = context.store.Value(FightCounter, 0) + 1;
    context.store.SetValue(FightCounter, number);
    const auto id = "fight-" + std::to_string(number);
    auto fight = std::make_shared<PVPRecord>();
    fight->set_id(Wire::Bytes(id.begin(), id.end()));
    fight->set_win(win);
    fight->set_attackerId(context.userId);
    fight->set_defenderId(defenderId);
    fight->set_attackerName(PlayerName(attacker));
    fight->set_defenderName(stakes.opponent()->name());
    // Until the report, the trophies are the stakes of the side that won, and the loot what a win would take.
    fight->set_attackerTrophies(win == 1 ? stakes.trophies_win() : -stakes.trophies_lose());
    fight->set_loot(win == 1 ? stakes.loot() : std::vector<std::shared_ptr<GameResource>>{});
    fight->set_battleData(setup);
    fight->set_version(GameVersion::VersionMain());
    fight->set_revengable(true);
    fight->set_isChecked(false);
    context.store.SaveRecord(UnderWayKind, context.userId, fight->EncodeToBytes());
    return setup;
}

/// What a trophy change leaves of a count, which never goes below 0.
std::int64_t TrophyChange(std::int64_t held, std::int64_t change) {
    return std::max(held + change, std::int64_t{0}) - held;
}

/// Grants the fight under way as it was fought: the loot that the defender still holds moves to the attacker, as far
/// as the attacker's storage takes it, and the trophies move both ways. The fight goes into both histories. Answers
/// the attacker's rewards; none when no fight was under way.
std::optional<std::vector<std::shared_ptr<RewardData>>> SettleFight(CallContext& context) {
    const auto bytes = context.store.LoadRecord(UnderWayKind, context.userId);
    if (!bytes) return std::nullopt;
    context.store.DeleteRecord(UnderWayKind, context.userId);
    auto fight = std::make_shared<PVPRecord>();
    fight->DecodeAt(*bytes);

    Grant attacker(context);
    CallContext defenderContext = context;
    defenderContext.userId = fight->defenderId();
    std::optional<Grant> defender;
    if (context.LoadGameData(fight->defenderId())) defender.emplace(defenderContext);

    std::vector<std::shared_ptr<RewardData>> rewards;
    std::vector<std::shared_ptr<GameResource>> taken;
    for (const auto& stake : fight->loot()) {
        if (!stake || !defender) continue;
        const auto type = stake->ResourceType();
        const auto before = attacker.stock.ResourceAmount(type);
        attacker.Resource(type, std::min<std::int64_t>(stake->amount(), defender->stock.ResourceAmount(type)));
        const auto amount = attacker.stock.ResourceAmount(type) - before;
        if (amount <= 0) continue;
        defender->stock.ConsumeResource(type, amount);
        defender->Resource(type, 0);
        taken.push_back(MakeResource(type, amount));
        auto reward = std::make_shared<RewardData>();
        reward->set_rewardType(static_cast<std::int64_t>(RewardType::Resource));
        reward->set_resourceReward(MakeResource(type, amount));
        rewards.push_back(reward);
    }
    fight->set_loot(taken);

    const auto attackerChange = TrophyChange(attacker.gameData->trophies(), fight->attackerTrophies());
    auto trophies = std::make_shared<RewardData>();
    trophies->set_rewardType(static_cast<std::int64_t>(RewardType::Trophy));
    trophies->set_trophies(attackerChange);
    attacker.Reward(*trophies);
    rewards.push_back(trophies);
    fight->set_attackerTrophies(attackerChange);
    if (fight->win() == 1) attacker.gameData->set_pvpAttackWinTimes(attacker.gameData->pvpAttackWinTimes() + 1);
    attacker.Save();

    if (defender) {
        // The defender loses what the attacker wins, and wins what the attacker loses.
        const auto defenderChange = TrophyChange(defender->gameData->trophies(), -fight->attackerTrophies());
        defender->gameData->set_trophies(defender->gameData->trophies() + defenderChange);
        fight->set_defenderTrophies(defenderChange);
        if (fight->win() == 0) defender->gameData->set_pvpDefenseWinTimes(defender->gameData->pvpDefenseWinTimes() + 1);
        defender->Save();
    }
    fight->set_time(context.now);
    RecordFight(context, fight);
    return rewards;
}

std::shared_ptr<SearchPVP::response> Search(CallContext& context, const PvpRules& rules) {
    if (Squad(*context.LoadGameData(context.userId)).empty())
        return Refused<SearchPVP::response>(RpcResponse::UnitInvalid);
    SettleFight(context);
    Grant account(context);
    auto& me = *account.gameData;
    const auto& cost = me.pvpSearchCost();
    if (cost && !account.stock.HasEnoughResource(cost->ResourceType(), cost->amount())) {
        return Refused<SearchPVP::response>(RpcResponse::NotEnoughResources);
    }
    if (cost) account.Charge({cost});
    account.Save();

    PVPBattleInfo last;
    if (const auto bytes = context.store.LoadRecord(SearchKind, context.userId)) last.DecodeAt(*bytes);
    const auto lastId = last.opponent() ? last.opponent()->id() : std::string();

    // The players nearest in trophies, the last one found only when no one else is there.
    std::vector<std::pair<std::int64_t, std::shared_ptr<GameData>>> near;
    for (const auto& id : context.store.UserIds()) {
        if (id == context.userId) continue;
        auto other = context.LoadGameData(id);
        if (!other || !other->player() || other->player()->id() != id || Squad(*other).empty()) continue;
        near.emplace_back(std::abs(other->trophies() - me.trophies()) + (id == lastId ? (1LL << 40) : 0), other);
    }
    auto response = std::make_shared<SearchPVP::response>();
    if (cost) response->set_nextCost(cost);
    if (near.empty()) {
        response->set_result(Result(RpcResponse::NotFound));
        return response;
    }
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t circle = std::min(near.size(), SearchCircle);
    while (circle > 1 && near[circle - 1].first >= (1LL << 40)) --circle;
    thread_local std::mt19937 random{std::random_device()()};
    const auto& found = *near[std::uniform_int_distribution<std::size_t>(0, circle - 1)(random)].second;

    auto info = InfoAbout(context, rules, me, found);
    context.store.SaveRecord(SearchKind, context.userId, info->EncodeToBytes());
    response->set_result(Result(RpcResponse::OK));
    response->set_info(info);
    return response;
}

/// Only the opponent of the player's last search can be attacked, with the stakes that the search showed.
std::shared_ptr<BattlePVP::response> Attack(CallContext& context, const std::string& opponentId) {
    const auto bytes = context.store.LoadRecord(SearchKind, context.userId);
    PVPBattleInfo stakes;
    if (bytes) stakes.DecodeAt(*bytes);
    if (!stakes.opponent() || stakes.opponent()->id() != opponentId)
        return Refused<BattlePVP::response>(RpcResponse::NotFound);
    if (Squad(*context.LoadGameData(context.userId)).empty())
        return Refused<BattlePVP::response>(RpcResponse::UnitInvalid);
    SettleFight(context);
    const auto me = context.LoadGameData(context.userId);
    context.store.DeleteRecord(SearchKind, context.userId);
    auto response = std::make_shared<BattlePVP::response>();
    response->set_result(Result(RpcResponse::OK));
    response->set_battleData(StartFight(context, *me, opponentId, stakes));
    return response;
}

std::shared_ptr<BattlePVPComplete::response> Complete(CallContext& context, std::int64_t reported) {
    if (const auto bytes = context.store.LoadRecord(UnderWayKind, context.userId)) {
        PVPRecord fight;
        fight.DecodeAt(*bytes);
        if (fight.win() != reported) {
            Engine::Log::Warning("Sandbox: {} reported the fight {} as {}, fought as {}", context.userId,
                                 Text(fight.id()), reported, fight.win());
        }
    }
    auto rewards = SettleFight(context);
    if (!rewards) return Refused<BattlePVPComplete::response>(RpcResponse::Error);
    auto response = std::make_shared<BattlePVPComplete::response>();
    response->set_result(Result(RpcResponse::OK));
    response->set_rewards(std::move(*rewards));
    return response;
}

/// A defence of the player's that may still be revenged, with its attacker's account; the refusal otherwise.
struct Revenge {
    std::shared_ptr<PVPRecord> fight;
    std::shared_ptr<GameData> attacker;
    RpcResponse refusal = RpcResponse::OK;
};

Revenge FindRevenge(CallContext& context, const Wire::Bytes& id) {
    Revenge revenge;
    revenge.fight = OwnFight(context.store, context.userId, id, DefencesKind);
    if (!revenge.fight) {
        revenge.refusal = RpcResponse::NotFound;
    } else if (!revenge.fight->revengable()) {
        revenge.refusal = RpcResponse::PlayerHasRevenged;
    } else {
        revenge.attacker = context.LoadGameData(revenge.fight->attackerId());
        if (!revenge.attacker || !revenge.attacker->player()) revenge.refusal = RpcResponse::NotFound;
    }
    return revenge;
}

std::shared_ptr<GetPVPRevengeInfo::response> RevengeInfo(CallContext& context, const PvpRules& rules,
                                                         const Wire::Bytes& id) {
    const auto revenge = FindRevenge(context, id);
    if (revenge.refusal != RpcResponse::OK) return Refused<GetPVPRevengeInfo::response>(revenge.refusal);
    const auto me = context.LoadGameData(context.userId);
    auto response = std::make_shared<GetPVPRevengeInfo::response>();
    response->set_result(Result(RpcResponse::OK));
    response->set_info(InfoAbout(context, rules, *me, *revenge.attacker));
    return response;
}

/// The revenge is fought against the attacker's squad as it stands now, once.
std::shared_ptr<RevengePVP::response> StrikeBack(CallContext& context, const PvpRules& rules, const Wire::Bytes& id) {
    auto revenge = FindRevenge(context, id);
    if (revenge.refusal != RpcResponse::OK) return Refused<RevengePVP::response>(revenge.refusal);
    if (Squad(*context.LoadGameData(context.userId)).empty())
        return Refused<RevengePVP::response>(RpcResponse::UnitInvalid);
    // The settlement of an earlier fight may change both castles.
    SettleFight(context);
    revenge = FindRevenge(context, id);
    if (revenge.refusal != RpcResponse::OK) return Refused<RevengePVP::response>(revenge.refusal);
    const auto me = context.LoadGameData(context.userId);
    MarkRevenged(context.store, *revenge.fight);
    const auto stakes = InfoAbout(context, rules, *me, *revenge.attacker);
    auto response = std::make_shared<RevengePVP::response>();
    response->set_result(Result(RpcResponse::OK));
    response->set_battleData(StartFight(context, *me, revenge.fight->attackerId(), *stakes));
    return response;
}

/// The players by trophies, most first; equal counts in the order of the ids.
std::shared_ptr<GetPVPRankList::response> Ranking(CallContext& context, std::int64_t offset, std::int64_t count) {
    std::vector<std::shared_ptr<RankInfo>> ranks;
    for (const auto& id : context.store.UserIds()) {
        const auto account = context.LoadGameData(id);
        if (!account || !account->player() || account->player()->id() != id) continue;
        auto rank = std::make_shared<RankInfo>();
        rank->set_id(id);
        rank->set_name(account->player()->name());
        rank->set_trophies(account->trophies());
        ranks.push_back(rank);
    }
    std::sort(ranks.begin(), ranks.end(), [](const auto& a, const auto& b) {
        return a->trophies() != b->trophies() ? a->trophies() > b->trophies() : a->id() < b->id();
    });
    const auto size = static_cast<std::int64_t>(ranks.size());
    const auto first = std::clamp<std::int64_t>(offset, 0, size);
    const auto last = first + std::clamp<std::int64_t>(count, 0, std::min(RankRows, size - first));
    auto response = std::make_shared<GetPVPRankList::response>();
    response->set_result(Result(RpcResponse::OK));
    response->set_ranklist({ranks.begin() + first, ranks.begin() + last});
    return response;
}

}  // namespace

void RecordFight(CallContext& context, std::shared_ptr<PVPRecord> fight) {
    if (!fight) return;
    context.store.SaveRecord(FightKind, Text(fight->id()), fight->EncodeToBytes());
    const auto summary = Summary(*fight);
    Prepend(context.store, AttacksKind, fight->attackerId(), summary);
    if (fight->defenderId() != fight->attackerId()) Prepend(context.store, DefencesKind, fight->defenderId(), summary);
}

void AddPvpHandlers(Handlers& handlers) {
    auto rules = std::make_shared<PvpRules>();
    handlers.AddSeeder([rules](Store& store, const std::string& contentDir, std::int64_t) {
        *rules = PvpRules{};
        rules->Read(fs::path(contentDir) / "pvp" / "pvp.json");
        SeedRivals(store, *rules, contentDir);
    });

    handlers.Add<SearchPVP>(
        [rules](CallContext& context, const SearchPVP::request&) { return Search(context, *rules); });
    handlers.Add<BattlePVP>(
        [](CallContext& context, const BattlePVP::request& request) { return Attack(context, request.opponent()); });
    handlers.Add<BattlePVPComplete>([](CallContext& context, const BattlePVPComplete::request& request) {
        return Complete(context, request.win());
    });
    handlers.Add<GetPVPRevengeInfo>([rules](CallContext& context, const GetPVPRevengeInfo::request& request) {
        return RevengeInfo(context, *rules, request.id());
    });
    handlers.Add<RevengePVP>([rules](CallContext& context, const RevengePVP::request& request) {
        return StrikeBack(context, *rules, request.id());
    });
    handlers.Add<GetPVPRankList>([](CallContext& context, const GetPVPRankList::request& request) {
        return Ranking(context, request.offset(), request.count());
    });

    handlers.Add<GetPVPAttackHistory>([](CallContext& context, const GetPVPAttackHistory::request&) {
        auto response = std::make_shared<GetPVPAttackHistory::response>();
        response->set_data(History(context.store, AttacksKind, context.userId));
        return response;
    });
    // The defences are answered as they stand, and count as seen from then on.
    handlers.Add<GetPVPDefendHistory>([](CallContext& context, const GetPVPDefendHistory::request&) {
        auto response = std::make_shared<GetPVPDefendHistory::response>();
        auto fights = History(context.store, DefencesKind, context.userId);
        response->set_data(fights);
        auto seen = Copy(*response);
        for (const auto& fight : seen->data()) {
            if (fight) fight->set_isChecked(true);
        }
        SaveHistory(context.store, DefencesKind, context.userId, seen->data());
        return response;
    });
    // Only a fight of the player's own history can be replayed; another id answers without a record.
    handlers.Add<GetPVPRecord>([](CallContext& context, const GetPVPRecord::request& request) {
        auto response = std::make_shared<GetPVPRecord::response>();
        const auto own = OwnFight(context.store, context.userId, request.id());
        if (!own) return response;
        if (const auto bytes = context.store.LoadRecord(FightKind, Text(own->id()))) {
            auto whole = std::make_shared<PVPRecord>();
            whole->DecodeAt(*bytes);
            whole->set_revengable(own->revengable());
            whole->set_isChecked(own->isChecked());
            response->set_record(whole);
        } else {
            response->set_record(own);
        }
        return response;
    });
}

}  // namespace Vorn::Sandbox
