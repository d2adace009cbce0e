// What the mission map decides without a screen: a button's look, where the map ends and opens, the battle's
// background, and the pre-battle dialog's card fan and team power.

#include <gtest/gtest.h>

#include "battle_scenes/rules/mission_launcher.h"
#include "battle_scenes/view/vs_dialog.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// Below the enabled level the button depends on whether the level can still be played today. At
// the enabled level it is Next, and above it the level is out of reach. Enabled level 0 means
// nothing is open yet, so even level 1 is out of reach.
TEST(MissionMapRules, AButtonShowsWhetherItsLevelIsWonNextOrOutOfReach) {
    const struct {
        std::int32_t level, enabled;
        bool today;
        MissionButtonState state;
    } cases[] = {
        {2, 5, true, MissionButtonState::PlayableAgain}, {2, 5, false, MissionButtonState::DoneToday},
        {5, 5, true, MissionButtonState::Next},          {6, 5, true, MissionButtonState::OutOfReach},
        {1, 0, true, MissionButtonState::OutOfReach},
    };
    for (const auto& c : cases) EXPECT_EQ(MissionStateOf(c.level, c.enabled, c.today), c.state) << c.level;
}

// Buttons count from 0 and levels from 1, so 30 missions under a limit of 40 end at button 29, and
// 50 missions are cut to button 39.
TEST(MissionMapRules, TheMapEndsAtTheLastMissionShownAndOpensAfterTheLatestLaunch) {
    EXPECT_EQ(LastMapButton(30, 40), 29);
    EXPECT_EQ(LastMapButton(50, 40), 39);
    // Without a mission there is no button to size the map by, rather than button -1.
    EXPECT_EQ(LastMapButton(0, 40), std::nullopt);
    EXPECT_EQ(LastMapButton(30, 0), std::nullopt);

    // Button 7 stands for level 8, the one after present level 7. From level 40 on there is no
    // next button, so the result stays at 39.
    const struct { std::int32_t presentLevel, button; } opens[] = {{0, 0}, {7, 7}, {39, 39}, {40, 39}, {41, 39}};
    for (const auto& open : opens) EXPECT_EQ(MapScrollButton(open.presentLevel, 40), open.button) << open.presentLevel;
    EXPECT_EQ(MapScrollButton(3, 0), std::nullopt);
}

// A level belongs to the first boss at or above it, so level 5 still shows "A" and level 6 moves
// on to "B".
TEST(MissionMapRules, EachBossClosesAChapterOfItsOwnBackground) {
    const std::vector<std::int64_t> bosses{5, 10, 15};
    const std::vector<std::string> two{"A", "B"};
    const struct {
        std::int32_t level;
        const char* background;
    } cases[] = {{1, "A"}, {5, "A"}, {6, "B"}, {10, "B"}, {11, "B"}, {15, "B"}, {40, "B"}};
    // Levels 11 and 15 belong to the third boss but only two backgrounds exist, so the last one
    // repeats. Level 40 lies past every boss and takes the last as well.
    for (const auto& c : cases) EXPECT_EQ(MissionBackground(bosses, two, c.level), c.background) << c.level;
    EXPECT_EQ(MissionBackground(bosses, {"A", "", "C"}, 7), "C") << "an empty entry takes the last";
    EXPECT_EQ(MissionBackground(bosses, {}, 3), "");
    EXPECT_EQ(MissionBackground({}, two, 3), "B");
}

TEST(PreBattleDialog, TheCardFanLeansOneCardAndSpreadsMore) {
    EXPECT_FLOAT_EQ(VSDialog::CardFanAngle(0, 1), -10.0f);
    EXPECT_FLOAT_EQ(VSDialog::CardFanAngle(0, 2), -30.0f);
    EXPECT_FLOAT_EQ(VSDialog::CardFanAngle(1, 2), 0.0f);
    // Four cards span 40 degrees from -30 to 10 in three steps of 13.33. Thirds are not exact in
    // floats, hence the tolerance.
    const float four[] = {-30.0f, -16.666666f, -3.333333f, 10.0f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(VSDialog::CardFanAngle(i, 4), four[i], 1e-4f) << i;
}

// A null list means the team is unknown and reads "?", while an empty list is a known team whose
// power sums to 0.
TEST(PreBattleDialog, ATeamWithoutAListHasNoPowerAndAnEmptyOneNone) {
    EXPECT_EQ(VSDialog::GetTeamPower(nullptr), "?");
    const VSDialog::Units none;
    EXPECT_EQ(VSDialog::GetTeamPower(&none), "0");
}

}  // namespace
}  // namespace Vorn
