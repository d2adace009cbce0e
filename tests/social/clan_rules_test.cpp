// The clan screens' decisions: names, the trophy steps, who may change whose rank, clan ids, the paging of the raid
// lists, what a raid costs and how a request and a countdown read.

#include "social/rules/clan_rules.h"

#include <gtest/gtest.h>

#include "records/clan_request_donated_info.h"
#include "records/clan_resource_request.h"

namespace Vorn {
namespace {

using namespace ClanRules;

TEST(ClanRulesTest, ANameNeedsThreeCharactersNotThreeBytes) {
    EXPECT_EQ(NameRefusal(""), "required_clanname");
    EXPECT_EQ(NameRefusal("Ox"), "clanname_contains_least_char");
    EXPECT_EQ(NameRefusal("Oxe"), std::nullopt);
    // Two Chinese characters are six bytes and still too short; three are enough.
    EXPECT_EQ(NameRefusal("公会"), "clanname_contains_least_char");
    EXPECT_EQ(NameRefusal("狼公会"), std::nullopt);
}

TEST(ClanRulesTest, RequiredTrophiesStepByAHundredAndNeverBelowNothing) {
    const struct {
        const char* text;
        const char* raised;
        const char* lowered;
    } cases[] = {
        {"", "100", ""}, {"0", "100", "0"}, {"100", "200", "0"}, {"50", "150", "0"}, {"-5", "95", "-5"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(RaiseTrophies(each.text), each.raised);
        EXPECT_EQ(LowerTrophies(each.text), each.lowered);
    }
}

TEST(ClanRulesTest, OnlyTheLeaderKicksAndOnlyTheTwoHighestRanksChangeRanks) {
    const struct {
        ClanRole viewer;
        bool promote, demote, kick;
    } cases[] = {
        {ClanRole::Leader, true, true, true},
        {ClanRole::DeputyLeader, true, true, false},
        {ClanRole::Officer, false, false, false},
        {ClanRole::Soldier, false, false, false},
    };
    for (const auto& each : cases) {
        const auto actions = ActionsFor(each.viewer);
        EXPECT_EQ(actions.promote, each.promote);
        EXPECT_EQ(actions.demote, each.demote);
        EXPECT_EQ(actions.kick, each.kick);
    }
}

TEST(ClanRulesTest, ClanIdsAreTheSameClanByTheirBytes) {
    const Wire::Bytes wolves = {'w', 0x00, 'a'};
    const Wire::Bytes other = {'w', 0x00, 'b'};
    // Read as text both stop at the zero byte and would look alike.
    EXPECT_TRUE(SameClan(&wolves, &wolves));
    EXPECT_FALSE(SameClan(&wolves, &other));
    EXPECT_FALSE(SameClan(nullptr, &wolves));
    const Wire::Bytes none;
    EXPECT_FALSE(SameClan(&none, &none));
}

TEST(ClanRulesTest, ListsPageUntilEveryTeamIsHeldAndStopOnAPageThatBringsNothing) {
    // 25 teams in pages of ten: ask again at 10 and 20, then build.
    EXPECT_EQ(NextPageOffset({0, 0, 25, 10}, 0), 10);
    EXPECT_EQ(NextPageOffset({0, 10, 25, 10}, 10), 20);
    EXPECT_EQ(NextPageOffset({0, 20, 25, 5}, 20), std::nullopt);
    // A count already reached, a refused page, a page for another place of the list, and an empty page end it.
    EXPECT_EQ(NextPageOffset({0, 0, 3, 3}, 0), std::nullopt);
    EXPECT_EQ(NextPageOffset({13, 0, 25, 10}, 0), std::nullopt);
    EXPECT_EQ(NextPageOffset({0, 10, 25, 10}, 0), std::nullopt);
    EXPECT_EQ(NextPageOffset({0, 10, 25, 0}, 10), std::nullopt);
}

TEST(ClanRulesTest, ARaidCostsThePricePerDwellerTimesTheDwellersAsTheStockCounts) {
    EXPECT_EQ(RaidCost(100, 2), 200);
    EXPECT_EQ(RaidCost(100, 0), 0);
    EXPECT_EQ(RaidCost(2'000'000'000, 2), static_cast<std::int32_t>(4'000'000'000LL - 4'294'967'296LL));
}

TEST(ClanRulesTest, ARequestIsFullWhenNothingWasAskedAndTakesOneGiftAMemberButNotFromTheAsker) {
    EXPECT_FLOAT_EQ(RequestProgress(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(RequestProgress(50, 200), 0.25f);
    EXPECT_FLOAT_EQ(RequestProgress(300, 200), 1.0f);

    ClanResourceRequest request;
    request.set_userId("maren");
    EXPECT_FALSE(MayDonate(request, "maren"));
    EXPECT_TRUE(MayDonate(request, "ann"));
    auto gift = std::make_shared<ClanRequestDonatedInfo>();
    gift->set_donateUserId("ann");
    request.mutable_donateList().push_back(gift);
    EXPECT_FALSE(MayDonate(request, "ann"));
}

TEST(ClanRulesTest, ACountdownReadsMinutesAndSecondsAndStopsAtNothing) {
    EXPECT_EQ(CountdownOf(90).minutes, 1);
    EXPECT_EQ(CountdownOf(90).seconds, 30);
    EXPECT_EQ(CountdownOf(7260).minutes, 121);
    EXPECT_EQ(CountdownOf(-4).minutes, 0);
    EXPECT_EQ(CountdownOf(-4).seconds, 0);
}

}  // namespace
}  // namespace Vorn
