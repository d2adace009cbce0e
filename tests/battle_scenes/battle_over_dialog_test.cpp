// The end of a battle as the player sees it: the dialog that the battle scene opens once a side has won, with the
// rewards that the battle's reporter hands back, and the ways out.

#include "battle_scenes/view/battle_over_dialog.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "../battle_scenes/battle_end.h"
#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/game_info.h"
#include "app/scene_loader.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"

namespace Vorn {
namespace {

// Prefix of the paths that Shown and Tiles complete; taps and label lookups add to it directly.
const std::string Frame = "BattleOverDialog/Frame/";

// Brings the game to the home scene before each test and makes sure that there is a battle scene
// to load. A test then sets the count of won battles, calls StartBattle with a reporter and an
// option, and calls End to open the dialog. After that it lets time run and looks at which parts
// are shown.
class BattleOver : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        // A failed assertion here ends SetUp, and the test body is then skipped.
        ASSERT_TRUE(ReachHomeScene());
        Testing::StandInForTheBattleScene(Scenes());
    }
    void TearDown() override { HomeSceneGame::TearDown(); }

    // The name hides nothing from Scenes::HOME_SCENE and its like: a lookup before :: skips
    // functions.
    SceneLoader& Scenes() { return Service<SceneLoader>(); }
    DialogManager& Dialogs() { return *game->Dialogs(); }

    /// Hands over a battle with this reporter and loads the battle scene with this option.
    void StartBattle(std::shared_ptr<BattleOverHandler> reporter, std::shared_ptr<BattleViewOption> option) {
        // A failed assertion leaves only this helper: the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(
            Testing::StartBattle(app, Scenes(), Service<BattleDataProvider>(), std::move(reporter), std::move(option)));
    }
    // Runs a single frame, so checks right after this call see the dialog as it first opens,
    // before any timed step.
    void End(bool win) {
        Testing::EndBattle(Dialogs(), win);
        app.RunFrames(1);
    }
    bool Shown(std::string_view part) { return app.IsShown(Frame + std::string(part)); }
    std::size_t Tiles(std::string_view list) { return app.Find(Frame + std::string(list)).ChildCount(); }
    // This count decides whether the player is treated as new: below 3 the dialog leads home, from
    // 3 on it offers every button.
    void SetWonBattles(std::int32_t count) { Service<GameInfo>().ShowPvePremiumReward.SetValue(count); }
    std::int32_t WonBattles() { return Service<GameInfo>().ShowPvePremiumReward.Value(); }

    // Shared with the scene and the dialog, which may change it. A test that starts several
    // battles has to replace it if it needs the defaults again.
    std::shared_ptr<BattleViewOption> option = std::make_shared<BattleViewOption>();
};

TEST_F(BattleOver, AWinListsTheRewardsTurnsTheCardsAndOffersTheWaysOutOnlyAtTheEnd) {
    SetWonBattles(3);
    StartBattle(std::make_shared<Testing::AnsweringOverHandler>(Testing::RichRewards()), option);
    End(true);
    EXPECT_TRUE(Shown("Victory"));
    EXPECT_FALSE(Shown("Defeat"));
    EXPECT_FALSE(Shown("Buttons/Home"));
    EXPECT_EQ(Tiles("Panel/Rewards/Items"), 2u);
    EXPECT_TRUE(Shown("Panel/Rewards/Items/Card/Back")) << "a card comes face down";

    // By 300 ms the card has turned and the resources and trophies are out, but the buttons are
    // still held back.
    app.RunFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(Shown("Panel/Rewards/Items/Card/Back"));
    EXPECT_TRUE(Shown("Panel/Rewards/Resources"));
    EXPECT_EQ(Tiles("Panel/Rewards/Resources"), 3u);
    EXPECT_TRUE(Shown("Panel/Rewards/Heading"));
    EXPECT_TRUE(Shown("Panel/Trophies"));
    EXPECT_EQ(app.LabelText(Frame + "Panel/Trophies/Number"), "+25");
    EXPECT_FALSE(Shown("Buttons/Home"));

    // This makes 900 ms in all, by which time the premium list and the ways out have followed.
    app.RunFor(std::chrono::milliseconds(600));
    for (const char* button : {"Buttons/Home", "Buttons/Map", "Buttons/Replay"}) EXPECT_TRUE(Shown(button)) << button;
    EXPECT_FALSE(Shown("Buttons/Hand"));
    EXPECT_TRUE(Shown("Panel/Rewards/Premium/List"));
    EXPECT_TRUE(Shown("Panel/Rewards/Premium/Note")) << "the player has no premium";
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(app.LabelText(Frame + "Panel/Rewards/Resources/Resource/Amount/Number"), "1200");
    EXPECT_EQ(WonBattles(), 3) << "only a new player's wins are counted";
}

// The count of won battles whose rewards were shown decides, before and after the battle, what the player sees.
TEST_F(BattleOver, ANewPlayerIsLedHomeUntilThreeWinsHaveBeenShown) {
    struct Case {
        std::int32_t before;
        bool ledHome;
        std::int32_t after;
    };
    // The count before the battle decides the view and the win is added after: from 2 the player
    // is still led home although the count becomes 3. From 3 on it no longer rises.
    for (const Case& c : {Case{0, true, 1}, Case{2, true, 3}, Case{3, false, 3}}) {
        SCOPED_TRACE(c.before);
        SetWonBattles(c.before);
        // A fresh option for each case: leading home switches the map button off in the option
        // itself, and with a reused one the last case would lack its map button.
        option = std::make_shared<BattleViewOption>();
        StartBattle(std::make_shared<Testing::AnsweringOverHandler>(Testing::RichRewards()), option);
        End(true);
        app.RunFor(std::chrono::seconds(2));
        EXPECT_TRUE(Shown("Buttons/Home"));
        EXPECT_EQ(Shown("Buttons/Map"), !c.ledHome);
        EXPECT_EQ(Shown("Buttons/Replay"), !c.ledHome);
        EXPECT_EQ(Shown("Buttons/Hand"), c.ledHome);
        if (c.before == 0) app.SaveShot("battle_over_new_player");
        EXPECT_EQ(Shown("Panel/Rewards/Premium/List"), !c.ledHome);
        EXPECT_EQ(option->showMapButton(), !c.ledHome) << "the option keeps the buttons off, also into a replay";
        EXPECT_EQ(WonBattles(), c.after);
    }
}

// A lost mission answers with no list at all: it has no trophies, so the trophy panel stays away.
TEST_F(BattleOver, ADefeatOffersTheWaysOutAtOnceAndShowsTheTrophiesLost) {
    SetWonBattles(5);
    struct Case {
        std::optional<std::int64_t> trophies;
        const char* shown;
    };
    // A number that is not negative gets a plus sign, so 0 reads "+0". No value stands for an
    // answer without a list.
    for (const Case& c : {Case{-10, "-10"}, Case{0, "+0"}, Case{std::nullopt, nullptr}}) {
        SCOPED_TRACE(c.shown ? c.shown : "no trophy entry");
        auto reporter = std::make_shared<Testing::AnsweringOverHandler>(
            c.trophies ? std::optional(RewardList{Testing::TrophyReward(*c.trophies)}) : std::nullopt);
        StartBattle(reporter, option);
        End(false);
        // A defeat is reported too, and only once.
        EXPECT_EQ(reporter->reports, 1);
        EXPECT_TRUE(Shown("Defeat"));
        EXPECT_FALSE(Shown("Victory"));
        // Only one frame has run, so the buttons of a defeat do not wait as those of a win do.
        EXPECT_TRUE(Shown("Buttons/Home"));
        EXPECT_TRUE(Shown("Buttons/Map"));
        EXPECT_EQ(Shown("Panel/Trophies"), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(app.LabelText(Frame + "Panel/Trophies/Number"), c.shown);
        }
        // Waits for longer than the rewards of a win take, so a late change of the count or a late
        // resource panel would be noticed.
        app.RunFor(std::chrono::seconds(2));
        EXPECT_EQ(WonBattles(), 5);
        EXPECT_FALSE(Shown("Panel/Rewards/Resources"));
    }
}

// The buttons of a win come at the end of the rewards' display; a win with nothing to display still needs a way out.
TEST_F(BattleOver, AWinWithoutARewardListStillOffersTheWayOut) {
    SetWonBattles(5);
    // The second reporter is null, a battle handed over with nobody to report to. Both cases must
    // offer the buttons within one frame.
    for (const auto& reporter :
         {std::shared_ptr<BattleOverHandler>(std::make_shared<Testing::AnsweringOverHandler>(std::nullopt)),
          std::shared_ptr<BattleOverHandler>()}) {
        StartBattle(reporter, option);
        End(true);
        EXPECT_TRUE(Shown("Buttons/Home"));
        EXPECT_TRUE(Shown("Buttons/Replay"));
        EXPECT_FALSE(Shown("Panel/Rewards"));
    }
}

TEST_F(BattleOver, AWonReplayShowsNoRewardsAndItsButtonsAfterHalfASecond) {
    SetWonBattles(5);
    StartBattle(std::make_shared<ReplayOverHandler>(), option);
    End(true);
    // A replay answers with an empty list and not with nullopt, so the rewards panel opens and the
    // buttons wait for its display to end.
    EXPECT_TRUE(Shown("Panel/Rewards"));
    EXPECT_FALSE(Shown("Buttons/Home"));
    // Half a second plus 50 ms of margin.
    app.RunFor(std::chrono::milliseconds(550));
    EXPECT_TRUE(Shown("Buttons/Home"));
    EXPECT_FALSE(Shown("Panel/Rewards/Heading"));
    EXPECT_FALSE(Shown("Panel/Trophies"));
}

TEST_F(BattleOver, ReplayPlaysTheSameRecordAgainWithTheSameOptionAndReportsNothing) {
    SetWonBattles(5);
    // A setting that differs from the default, so the missing map button shows that the dialog
    // follows this option.
    option->SetShowMapButton(false);
    auto reporter = std::make_shared<Testing::AnsweringOverHandler>(Testing::RichRewards());
    StartBattle(reporter, option);
    // Taken before the tap, to compare with the record in use afterwards.
    const std::shared_ptr<BattleData> record = Service<BattleDataProvider>().Data;
    End(true);
    app.RunFor(std::chrono::seconds(2));
    EXPECT_FALSE(Shown("Buttons/Map"));

    ASSERT_TRUE(app.Tap(Frame + "Buttons/Replay"));
    EXPECT_EQ(Service<BattleDataProvider>().Data, record);
    // The record stays the same object while its reporter is exchanged, which is why the first
    // reporter is not asked again.
    EXPECT_NE(std::dynamic_pointer_cast<ReplayOverHandler>(record->overHandler), nullptr);
    ASSERT_TRUE(Scenes().CurrentScene());
    EXPECT_EQ(Scenes().CurrentScene()->sceneName, Scenes::BATTLE_SCENE);
    const auto* helper = dynamic_cast<const BattleSceneLoaderHelper*>(Scenes().CurrentScene()->dataLoader.get());
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->Option(), option);
    // Loading has to finish before the last check, so that a second report sent on the way would
    // be counted.
    ASSERT_TRUE(app.RunUntil([this] { return !Service<SceneLoader>().IsLoading(); }, std::chrono::seconds(10)));
    EXPECT_EQ(reporter->reports, 1);
}

TEST_F(BattleOver, HomeAndMapLoadTheScenesThatTheOptionNames) {
    SetWonBattles(5);
    for (const auto& [button, scene] :
         {std::pair{"Buttons/Home", Scenes::HOME_SCENE}, {"Buttons/Map", Scenes::MAP_SCENE}}) {
        // Each tap leaves the battle scene, so the second button needs a battle of its own.
        StartBattle(std::make_shared<Testing::AnsweringOverHandler>(std::nullopt), option);
        // A defeat shows its buttons at once, so the tap needs no wait.
        End(false);
        ASSERT_TRUE(app.Tap(Frame + button));
        ASSERT_TRUE(app.RunUntil([this] { return !Service<SceneLoader>().IsLoading(); }, std::chrono::seconds(10)));
        EXPECT_EQ(Scenes().ActiveSceneName(), scene);
    }
}

// Each character in its own size, a wave between 100 and 120 running along the title; one character only swells.
TEST(BattleOverTitle, TheWaveSizesEveryCharacterBetweenOneHundredAndOneHundredTwenty) {
    const std::regex part("<size=(\\d+)>([^<]+)</size>");
    for (const std::string title : {"Victory", "胜利", "V"}) {
        std::set<int> sizes;
        // Goes through TitleWaveFrames frames from 0 and collects the sizes of all of them.
        for (int frame = 0; frame < BattleOverDialog::TitleWaveFrames; ++frame) {
            const std::string wave = BattleOverDialog::WaveTitle(title, frame);
            std::string letters;
            for (auto it = std::sregex_iterator(wave.begin(), wave.end(), part); it != std::sregex_iterator(); ++it) {
                const int size = std::stoi((*it)[1]);
                EXPECT_GE(size, 100) << title;
                EXPECT_LE(size, 120) << title;
                sizes.insert(size);
                letters += (*it)[2];
            }
            // The captured characters joined together must give the title again, so none is lost,
            // repeated or moved.
            EXPECT_EQ(letters, title);
        }
        // Whole sizes from 100 to 120 allow 21 values. If each character kept one size, "Victory"
        // would give at most 7 and "V" just 1, so more than 10 proves that the sizes change over
        // time.
        EXPECT_GT(sizes.size(), 10u) << title << " does not wave";
    }
}

}  // namespace
}  // namespace Vorn
