/*
 * Checks the home screen's rules as plain function calls, with no game, scene or server started.
 * Most tests feed a table of inputs and expected results through one function, and the failure
 * message names the input that broke. The values sit on both sides of each limit, so moving a
 * limit by one shows up here. The tests share no state and can run in any order; the profile test
 * alone builds records, and changes one of them halfway through.
 */
#include "home_ui/rules/home_screen_rules.h"

#include <gtest/gtest.h>

#include "records/game_data.h"
#include "records/unit_data.h"
#include "records/unit_stat_value.h"

namespace Vorn {
namespace {

using namespace HomeScreenRules;

// Trimming comes before counting: two spaces, ten letters and a tab are accepted as ten units. A
// name that is too long is refused outright, not cut to fit, and its returned name is empty.
// Markup such as a bold tag is kept as typed.
TEST(HomeScreenRules, ANameIsTrimmedThenHeldToTenUnits) {
    struct Case {
        std::string_view typed;
        std::string name;
        std::string refusal;
    };
    // Length is counted in UTF-16 units, not bytes or visible characters: nine letters and one
    // character beyond the basic plane make 9 + 2 = 11, one too many.
    const Case cases[] = {
        {"Aldermoor", "Aldermoor", ""},
        {"  Aldermoor  ", "Aldermoor", ""},
        {"abcdefghij", "abcdefghij", ""},
        {"  abcdefghij\t", "abcdefghij", ""},
        {"abcdefghijk", "", "name_maxlength"},
        {"", "", "name_is_empty"},
        {"   \t ", "", "name_is_empty"},
        // Ten Chinese characters are ten units; a character beyond the basic plane takes two.
        {"\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f",
         "\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f\u5c0f", ""},
        {"abcdefghi\U0001F451", "", "name_maxlength"},
        {"<b>Zed</b>", "<b>Zed</b>", ""},
    };
    for (const auto& c : cases) {
        const auto check = CheckPlayerName(c.typed);
        EXPECT_EQ(check.name, c.name) << c.typed;
        EXPECT_EQ(check.refusal, c.refusal) << c.typed;
        // Accepted must agree with the refusal key: it holds exactly when the key is empty.
        EXPECT_EQ(check.Accepted(), c.refusal.empty()) << c.typed;
    }
}

// One icon stands for 50 units, rounded down and then held between 3 and 15: 149 / 50 gives 2 and
// is raised to 3, 749 / 50 gives 14, and 10000 / 50 gives 200 and is held at 15. Zero and losses
// still give 3.
TEST(HomeScreenRules, GainsFlyAsThreeToFifteenIcons) {
    const std::pair<std::int32_t, int> cases[] = {{0, 3},   {1, 3},    {-5, 3},   {149, 3},
                                                  {200, 4}, {749, 14}, {750, 15}, {10000, 15}};
    for (const auto& [amount, icons] : cases) EXPECT_EQ(FlyingIconCount(amount), icons) << amount;
}

TEST(HomeScreenRules, CountersShowWhatAPlayerExpects) {
    EXPECT_EQ(StockFill(1500, 1000), 1.0f);
    EXPECT_EQ(StockFill(250, 1000), 0.25f);
    // A capacity of zero counts as full, which also avoids a division by zero.
    EXPECT_EQ(StockFill(5, 0), 1.0f);
    EXPECT_EQ(StockFill(-3, 10), 0.0f);
    EXPECT_EQ(BuilderText(2, 0), "2/2");
    // The second argument is subtracted from the total: 2 - 1 leaves "1/2". With no builders, or a
    // negative second value, there is no text at all instead of a misleading one.
    EXPECT_EQ(BuilderText(2, 1), "1/2");
    EXPECT_EQ(BuilderText(0, 0), std::nullopt);
    EXPECT_EQ(BuilderText(2, -1), std::nullopt);
    EXPECT_EQ(TrophyText(-40), "0");
    EXPECT_EQ(TrophyText(240), "240");
    // Only the leading "guest_" is dropped; the later underscore stays.
    EXPECT_EQ(ShownUserId("guest_12_7"), "12_7");
    EXPECT_EQ(ShownUserId("100234"), "100234");
}

// On a 1000 by 1000 screen the accepted band runs from 170 to 840 across and up to 820 in height,
// with these edges included. The limits are fractions of the screen, and height grows upwards.
TEST(HomeScreenRules, OnlyAPressInTheMiddleBandLeadsIntoTheEditor) {
    const glm::vec2 screen{1000, 1000};
    const std::pair<glm::vec2, bool> cases[] = {
        {{500, 500}, true},  {{500, 820}, true}, {{500, 821}, false}, {{170, 400}, true},
        {{169, 400}, false}, {{840, 400}, true}, {{841, 400}, false},
    };
    for (const auto& [press, accepted] : cases) EXPECT_EQ(AcceptsEditPress(press, screen), accepted) << press.x;
    // The marker stands above the finger unless that takes it too high.
    EXPECT_EQ(EditMarkerPosition({300, 100}, {100, 60}), glm::vec2(250, 160));
    // The marker is centred on the finger, 300 - 100 / 2 = 250. Above, it stands one marker height
    // up, 100 + 60 = 160; when that is too high it drops two heights below the finger, 200 - 2 *
    // 60 = 80.
    EXPECT_EQ(EditMarkerPosition({300, 200}, {100, 60}), glm::vec2(250, 80));
}

// The scale is room / width, held between 0.5 and 1: 800 / 1000 gives 0.8, while 300 / 1000 is
// raised to 0.5. Negative room also gives 0.5, and an empty row keeps its full size.
TEST(HomeScreenRules, ARowTooWideForItsRoomIsDrawnSmallerButNotBelowHalf) {
    struct Case {
        float width, room, scale;
    };
    for (const Case& c : {Case{800, 900, 1.0f}, Case{800, 800, 1.0f}, Case{1000, 800, 0.8f}, Case{1000, 300, 0.5f},
                          Case{1000, -20, 0.5f}, Case{0, 100, 1.0f}}) {
        EXPECT_FLOAT_EQ(FitScale(c.width, c.room), c.scale) << c.width << " in " << c.room;
    }
}

// The shift is a step, not a slope: nothing below an aspect of 2, and the same 90 units from
// exactly 2 upwards.
TEST(HomeScreenRules, PanelsShiftFromAnAspectOfTwo) {
    EXPECT_EQ(WideScreenShift(2.0f), 90.0f);
    EXPECT_EQ(WideScreenShift(2.4f), 90.0f);
    EXPECT_EQ(WideScreenShift(1.99f), 0.0f);
    // The resource tip stands a little left of its counter, and as far in again as the panels on a wide screen.
    EXPECT_EQ(ResourceBriefPosition(-300.0f, -140.0f, 1.78f), glm::vec2(-325.0f, -140.0f));
    // -300 - 25 - 90 = -415; the height is passed through unchanged.
    EXPECT_EQ(ResourceBriefPosition(-300.0f, -140.0f, 2.0f), glm::vec2(-415.0f, -140.0f));
}

TEST(HomeScreenRules, TheProfileSurvivesEmptyAndMissingData) {
    // Ranks count from 1. A user missing from a filled list reads "> 100", but an empty list gives
    // no text, since it says nothing about the user.
    EXPECT_EQ(RankText({"a", "me", "b"}, "me"), "2");
    EXPECT_EQ(RankText({"a", "b"}, "me"), "> 100");
    EXPECT_EQ(RankText({}, "me"), std::nullopt);

    EXPECT_EQ(BaseStatMeans({}), (std::array<std::int32_t, 5>{}));
    std::vector<std::shared_ptr<UnitData>> roster;
    // The strengths add up to 52, and 52 / 5 = 10.4 is shown as 10.
    for (const int strength : {10, 10, 10, 10, 12}) {
        auto unit = std::make_shared<UnitData>();
        auto stat = std::make_shared<UnitStatValue>();
        stat->set_type(static_cast<std::int64_t>(UnitStat::Strength));
        stat->set_value(strength);
        auto other = std::make_shared<UnitStatValue>();
        // Physical damage is not one of the five averaged stats, so its 1000 must not turn up in
        // any slot.
        other->set_type(static_cast<std::int64_t>(UnitStat::PhysicalDamage));
        other->set_value(1000);
        unit->set_baseStat({stat, other});
        roster.push_back(unit);
    }
    EXPECT_EQ(BaseStatMeans(roster), (std::array<std::int32_t, 5>{10, 0, 0, 0, 0}));
    // A dweller at the door is neither ranked nor averaged.
    roster[4]->set_outside(true);
    EXPECT_EQ(InCastle(roster).size(), 4u);
    // The mean is now 40 / 4 = 10, taken from the four dwellers inside.
    EXPECT_EQ(BaseStatMeans(InCastle(roster)), (std::array<std::int32_t, 5>{10, 0, 0, 0, 0}));
    // Null entries are dropped before the outside flag is read.
    EXPECT_EQ(InCastle({nullptr, roster[0]}), (std::vector<std::shared_ptr<UnitData>>{roster[0]}));

    GameData fresh;
    EXPECT_EQ(HighestMissionCompleted(fresh), 0);
    fresh.set_completedMission(7);
    EXPECT_EQ(HighestMissionCompleted(fresh), 7);
}

// An offer's title ends where its bracket opens, and is trimmed on both sides; a title without a
// bracket is kept whole.
TEST(HomeScreenRules, PremiumOffersAndBonusesReadAsThePlayerExpects) {
    EXPECT_EQ(PremiumOfferTitle("30 days of premium (Vorn)"), "30 days of premium");
    EXPECT_EQ(PremiumOfferTitle("  7 days ( week )"), "7 days");
    EXPECT_EQ(PremiumOfferTitle("Premium month"), "Premium month");
    // The second and third values are multipliers and read as savings: 0.8 becomes 20 and 0.75
    // becomes 25. The first and fourth are read directly as percentages, and the last as a plain
    // number. Since 1 - 0.8f falls just short of 0.2, cutting off decimals there would show 19.
    const auto bonuses = PremiumBonuses(0.3f, 0.8f, 0.75f, 0.25f, 12);
    const std::pair<std::string_view, std::string> expected[] = {{"PremiumInfoDialog_Content_5", "30"},
                                                                 {"PremiumInfoDialog_Content_3", "20"},
                                                                 {"PremiumInfoDialog_Content_4", "25"},
                                                                 {"PremiumInfoDialog_Content_1", "25"},
                                                                 {"PremiumInfoDialog_Content_6", "12"}};
    // Bonuses are matched by position, so their order is part of the rule, and a new bonus needs
    // its own row in the expected table.
    for (std::size_t i = 0; i < bonuses.size(); ++i) {
        EXPECT_EQ(bonuses[i].key, expected[i].first);
        EXPECT_EQ(bonuses[i].argument, expected[i].second) << expected[i].first;
    }
}

TEST(HomeScreenRules, ATipIsRetiredUnderTheUserAndTheKindsName) {
    EXPECT_EQ(TipPreferenceKey("100234", SystemTipsType::havebady), "100234havebady");
    EXPECT_EQ(TipPreferenceKey("", SystemTipsType::hasNewPVPDefendHistory), "hasNewPVPDefendHistory");
    // Elixir shares the gold sound, and a type without a sound gives an empty name.
    EXPECT_EQ(CollectSound(ResourceType::Elixir), "homescene_getresources_gold");
    EXPECT_EQ(CollectSound(ResourceType::Lumber), "homescene_getresources_wood");
    EXPECT_EQ(CollectSound(ResourceType::None), "");
}

}  // namespace
}  // namespace Vorn
