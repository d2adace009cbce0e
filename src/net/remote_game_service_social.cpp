/*
 * Builds the clan, clan loot and player-against-player requests. Each method here goes through Ask
 * and returns an Answer typed by its message's response; calls without arguments pass no lambda at
 * all. Strings, ids in byte form, unit lists and the clan record are taken by value and moved into
 * the message, so a caller who still needs one passes a copy. Values are forwarded without range
 * checks, except in the two loot list calls, where a negative number means that the field is not
 * set. No method depends on an earlier one through state kept here.
 */
#include "net/remote_game_service.h"
#include "net/remote_game_service_calls.h"

namespace Vorn {

using namespace RemoteCalls;

// Clans
auto RemoteGameService::CreateClan(std::string name, std::string desc, std::int64_t type, std::int64_t requiredTrophies)
    -> Answer<Vorn::CreateClan::response> {
    // The two strings are moved and so are spent once the lambda has run; the two numbers are
    // already int64 and need no Wide.
    return Ask<Vorn::CreateClan>([&](auto& r) {
        r.set_name(std::move(name));
        r.set_desc(std::move(desc));
        r.set_type(type);
        r.set_requiredTrophies(requiredTrophies);
    });
}
auto RemoteGameService::JoinClan(Wire::Bytes clanId) -> Answer<Vorn::JoinClan::response> {
    return Ask<Vorn::JoinClan>([&](auto& r) { r.set_clanId(std::move(clanId)); });
}
auto RemoteGameService::LeaveClan() -> Answer<Vorn::LeaveClan::response> { return Ask<Vorn::LeaveClan>(); }
auto RemoteGameService::GetClan(Wire::Bytes clanId) -> Answer<Vorn::GetClan::response> {
    return Ask<Vorn::GetClan>([&](auto& r) { r.set_clanId(std::move(clanId)); });
}
auto RemoteGameService::FindClan(std::string clanName) -> Answer<Vorn::FindClan::response> {
    return Ask<Vorn::FindClan>([&](auto& r) { r.set_clanName(std::move(clanName)); });
}
auto RemoteGameService::ClanPromoteRank(std::string userId) -> Answer<Vorn::ClanPromoteRank::response> {
    // Promote, demote and kick send the same single field, so the message type is the only thing
    // that separates them. Take care when copying one to make another.
    return Ask<Vorn::ClanPromoteRank>([&](auto& r) { r.set_userId(std::move(userId)); });
}
auto RemoteGameService::ClanDemoteRank(std::string userId) -> Answer<Vorn::ClanDemoteRank::response> {
    return Ask<Vorn::ClanDemoteRank>([&](auto& r) { r.set_userId(std::move(userId)); });
}
auto RemoteGameService::ClanKick(std::string userId) -> Answer<Vorn::ClanKick::response> {
    return Ask<Vorn::ClanKick>([&](auto& r) { r.set_userId(std::move(userId)); });
}
auto RemoteGameService::UpdateClan(std::shared_ptr<ClanData> clanData) -> Answer<Vorn::UpdateClan::response> {
    // Hands over the shared pointer, not a clone of the ClanData, so other holders may still refer
    // to the same object.
    return Ask<Vorn::UpdateClan>([&](auto& r) { r.set_clanData(std::move(clanData)); });
}
auto RemoteGameService::ClanRequestResource(std::int64_t resourceType, std::int64_t requestAmount,
                                            std::int64_t donatedAmountEachTime)
    -> Answer<Vorn::ClanRequestResource::response> {
    return Ask<Vorn::ClanRequestResource>([&](auto& r) {
        // The request is stamped with serverTime() as it is filled; the donation below carries no
        // such stamp.
        r.set_gameTime(serverTime());
        r.set_resourceType(resourceType);
        r.set_requestAmount(requestAmount);
        r.set_donatedAmountEachTime(donatedAmountEachTime);
    });
}
auto RemoteGameService::ClanDonateResource(std::string userId, std::int64_t resourceType, std::int64_t donateAmount)
    -> Answer<Vorn::ClanDonateResource::response> {
    return Ask<Vorn::ClanDonateResource>([&](auto& r) {
        // The user id is the only argument that is moved; the type and the amount go in unchanged,
        // including a zero or negative amount.
        r.set_userId(std::move(userId));
        r.set_resourceType(resourceType);
        r.set_donateAmount(donateAmount);
    });
}
auto RemoteGameService::GetClanLootStat() -> Answer<Vorn::GetClanLootStat::response> {
    return Ask<Vorn::GetClanLootStat>();
}
// The session number of a loot call is the caller's own; it never travels.
auto RemoteGameService::GetClanLootData(std::int32_t index, std::int32_t) -> Answer<Vorn::GetClanLootData::response> {
    // Only the index is sent. The second parameter has no name because nothing in the body reads
    // it.
    return Ask<Vorn::GetClanLootData>([&](auto& r) { r.set_index(Wide(index)); });
}
auto RemoteGameService::ClanLootAssemble(std::int32_t index, std::vector<std::int64_t> unitIds, std::int32_t seconds,
                                         std::int32_t) -> Answer<Vorn::ClanLootAssemble::response> {
    // Three of the four arguments travel. The index and the seconds are int32 and go through Wide,
    // while the unit ids are int64 already and the whole vector is moved.
    return Ask<Vorn::ClanLootAssemble>([&](auto& r) {
        r.set_index(Wide(index));
        r.set_unitIds(std::move(unitIds));
        r.set_seconds(Wide(seconds));
    });
}
auto RemoteGameService::ClanLootJoin(std::int64_t index, std::int64_t assembleId, std::vector<std::int64_t> unitIds)
    -> Answer<Vorn::ClanLootJoin::response> {
    return Ask<Vorn::ClanLootJoin>([&](auto& r) {
        // The index is an int64 here, unlike in the two calls above, so it goes to the setter
        // directly.
        r.set_index(index);
        r.set_assembleId(assembleId);
        r.set_unitIds(std::move(unitIds));
    });
}
auto RemoteGameService::GetClanLootReadyList(std::int32_t offset, std::int32_t limit)
    -> Answer<Vorn::GetClanLootReadyList::response> {
    return Ask<Vorn::GetClanLootReadyList>([&](auto& r) {
        // A negative value leaves the field unset, while 0 is a real value and is set. With offset
        // -1 and limit 20 only the limit is filled in; with offset 0 and limit 20 both are.
        if (offset >= 0) r.set_offset(Wide(offset));
        if (limit >= 0) r.set_limit(Wide(limit));
    });
}
auto RemoteGameService::GetClanLootMyFinishedList(std::int32_t offset, std::int32_t limit)
    -> Answer<Vorn::GetClanLootMyFinishedList::response> {
    return Ask<Vorn::GetClanLootMyFinishedList>([&](auto& r) {
        // Follows the same rule as the ready list: each bound is tested alone, so either can be
        // left out without the other.
        if (offset >= 0) r.set_offset(Wide(offset));
        if (limit >= 0) r.set_limit(Wide(limit));
    });
}
auto RemoteGameService::GetClanLootBattleData(std::int64_t index, std::int64_t assembleId)
    -> Answer<Vorn::GetClanLootBattleData::response> {
    // The index and the assemble id go together, the same pair that ClanLootJoin sends.
    return Ask<Vorn::GetClanLootBattleData>([&](auto& r) {
        r.set_index(index);
        r.set_assembleId(assembleId);
    });
}

// Player against player
auto RemoteGameService::SearchPVP() -> Answer<Vorn::SearchPVP::response> { return Ask<Vorn::SearchPVP>(); }
auto RemoteGameService::BattlePVP(std::string opponentId) -> Answer<Vorn::BattlePVP::response> {
    // The parameter is called opponentId but the message's field is opponent; the value is the
    // same.
    return Ask<Vorn::BattlePVP>([&](auto& r) { r.set_opponent(std::move(opponentId)); });
}
auto RemoteGameService::BattlePVPComplete(std::int32_t win) -> Answer<Vorn::BattlePVPComplete::response> {
    // The result is a number, not a bool, and is forwarded as given without being reduced to 0 or
    // 1.
    return Ask<Vorn::BattlePVPComplete>([&](auto& r) { r.set_win(Wide(win)); });
}
auto RemoteGameService::GetPVPRankList(std::int32_t offset, std::int32_t count)
    -> Answer<Vorn::GetPVPRankList::response> {
    return Ask<Vorn::GetPVPRankList>([&](auto& r) {
        // Both fields are set in every case; unlike in the loot lists, a negative number is not
        // treated as absent here.
        r.set_offset(Wide(offset));
        r.set_count(Wide(count));
    });
}
auto RemoteGameService::GetPVPAttackHistory() -> Answer<Vorn::GetPVPAttackHistory::response> {
    return Ask<Vorn::GetPVPAttackHistory>();
}
auto RemoteGameService::GetPVPDefendHistory() -> Answer<Vorn::GetPVPDefendHistory::response> {
    return Ask<Vorn::GetPVPDefendHistory>();
}
auto RemoteGameService::GetPVPRecord(Wire::Bytes id) -> Answer<Vorn::GetPVPRecord::response> {
    // The record, revenge info and revenge calls each take an id in byte form and move it, so
    // using one id for several of them needs a copy for each call.
    return Ask<Vorn::GetPVPRecord>([&](auto& r) { r.set_id(std::move(id)); });
}
auto RemoteGameService::GetPVPRevengeInfo(Wire::Bytes id) -> Answer<Vorn::GetPVPRevengeInfo::response> {
    return Ask<Vorn::GetPVPRevengeInfo>([&](auto& r) { r.set_id(std::move(id)); });
}
auto RemoteGameService::RevengePVP(Wire::Bytes id) -> Answer<Vorn::RevengePVP::response> {
    return Ask<Vorn::RevengePVP>([&](auto& r) { r.set_id(std::move(id)); });
}

}  // namespace Vorn
// 1
// 2
// 3
