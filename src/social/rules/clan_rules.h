#pragma once
/// The decisions of the clan screens, apart from any screen: what a clan's name must be, how the required trophies
/// step, which rank changes a member may offer another, how the raid lists page, what a raid costs, how far a
/// request has come and how a countdown reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/enums.h"
#include "wire/stream.h"

namespace Vorn {

class ClanResourceRequest;
class GameResource;

namespace ClanRules {

/// A clan's name needs at least this many characters; any upper bound is the server's.
constexpr std::size_t MinNameLength = 3;
constexpr std::int64_t TrophyStep = 100;

/// The text key of the toast that refuses the name, or none for a name that may be sent.
std::optional<std::string_view> NameRefusal(std::string_view name);

/// The required-trophies field after a tap on its increase or decrease button. An empty field rises to one step
/// and does not fall; nothing falls below 0.
std::string RaiseTrophies(std::string_view text);
std::string LowerTrophies(std::string_view text);
/// The field's number; 0 for an empty or unreadable one.
std::int64_t TrophiesOf(std::string_view text);

/// The rank changes that a member of `viewer`'s rank is offered on another member's row.
struct MemberActions {
    bool promote = false;
    bool demote = false;
    bool kick = false;
};
MemberActions ActionsFor(ClanRole viewer);

/// Clan ids are bytes: two ids are the same clan when their bytes are, whatever they would read as text.
bool SameClan(const Wire::Bytes* a, const Wire::Bytes* b);

/// The text key of the clan type's name; empty for a value outside the three types.
std::string_view TypeKey(std::int64_t type);
/// Whether a player outside the clan is offered to join it: open and private clans take requests, closed ones none.
bool Joinable(std::int64_t type);

/// One page of a raid list, as it is answered.
struct Page {
    std::int64_t status = 0;
    std::int64_t offset = 0;
    std::int64_t count = 0;
    std::size_t records = 0;
};
/// Where to ask for the next page once `page` has been taken in with `held` records now held, or none when the
/// list is complete. A refused page, an offset that is not where the list stands, and a page that brought nothing
/// all end it: the server has nothing more to give, and asking again would ask for ever.
std::optional<std::int64_t> NextPageOffset(const Page& page, std::size_t heldBefore);

/// What `units` dwellers cost at `perUnit` each, as the stock holds amounts.
std::int32_t RaidCost(std::int64_t perUnit, std::size_t units);
/// The price of sending `units` dwellers on a raid at the rules' price per dweller; nothing without one.
struct RaidPrice {
    ResourceType type = ResourceType::Gold;
    std::int32_t amount = 0;
};
RaidPrice PriceOf(const GameResource* perUnit, std::size_t units);

/// How full a request's bar is: donated of requested, from 0 to 1; full when nothing was requested.
float RequestProgress(std::int64_t donated, std::int64_t requested);
/// Whether the player may give to the request: not to the own one, and once only.
bool MayDonate(const ClanResourceRequest& request, std::string_view me);

/// Whole minutes and seconds of what is left of a countdown, never below zero; minutes are not folded into hours.
struct MinutesSeconds {
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
};
MinutesSeconds CountdownOf(std::int64_t left);

}  // namespace ClanRules

}  // namespace Vorn
