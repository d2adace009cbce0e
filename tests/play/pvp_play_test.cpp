// The search for another player to fight, played by taps on the real sandbox from the world map's arena: a paid
// search shows one of the sandbox's rivals with the loot and trophies at stake, and the battle button hands the
// fight that the server set up to the battle scene. Pictures of the dialog in every language.

#include <filesystem>

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "app/events.h"
#include "app/game_info.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "app/scene_loader.h"
#include "arena_content.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/rules/pvp_over_handler.h"
#include "battle_scenes/view/pvp_dialog.h"
#include "castle/rules/resource_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "records/enums.h"
#include "records/reward_data.h"
#include "sandbox/handlers/raid_battle.h"
#include "screen_audit.h"
#include "support/base/test_data.h"
#include "support/game/fight_replay.h"

namespace Vorn {
namespace {

constexpr const char* Frame = "MapScene/PVPDialog/Frame";

std::string At(std::string_view path) { return std::string(Frame) + "/" + std::string(path); }

/// Dwellers 1 and 2 in a barracks beside the gold mine, and the arena unlocked.
class Arena : public Testing::HomeSceneGame {
protected:
    Arena() : HomeSceneGame({1280, 720}) {}

    // The sandbox fights the battles itself, with the game's animation table beside its content.
    void SetUp() override {
        folder = Testing::FreshTestFolder("arena");
        sandboxContent = Testing::SandboxWithArena(folder);
        HomeSceneGame::SetUp();
    }
    void TearDown() override {
        HomeSceneGame::TearDown();
        std::filesystem::remove_all(folder);
    }

    /// At the castle, then on the world map with the arena's dialog open.
    bool OpenArena() {
        if (!game && !ReachHomeScene()) return false;
        Service<GameInfo>().PvpLock.SetValue(1);
        if (!Service<SceneLoader>().LoadScene(Scenes::MAP_SCENE)) return false;
        if (!PlayUntil([this] {
                return !Service<SceneLoader>().IsLoading() &&
                       Service<SceneLoader>().ActiveSceneName() == Scenes::MAP_SCENE;
            })) {
            return false;
        }
        app.RunFrames(3);
        if (!app.Tap("MapScene/Map/Arena")) return false;
        app.RunFor(std::chrono::milliseconds(400));
        return Dialog().IsShown();
    }

    PVPDialog& Dialog() { return *app.Find("MapScene/PVPDialog").GetComponent<PVPDialog>(); }
    std::int64_t Gold() { return Service<ResourceManager>().Stock().ResourceAmount(ResourceType::Gold); }
    bool Found() { return app.IsShown(At("Team1/Opponent")); }
    bool CloseEnabled() { return app.Find(At("CloseButton")).GetComponent<Engine::Button>()->Interactable(); }
    std::string Text(std::string_view key) {
        return game->Project().Resolve<ILocalization>().Get(std::string(key)).value_or("");
    }

    void LookAt(const std::string& name, const Engine::GameObject& root) {
        const auto& texts = game->Project().Resolve<ILocalization>();
        Testing::LookAtScreen(app, texts, "pvp/" + texts.Lang() + "_1280x720_" + name, root, {{0, 0}, {1280, 720}});
    }

    std::filesystem::path folder;
};

TEST_F(Arena, APaidSearchShowsAnOpponentAndTheBattleButtonPlaysTheServersFight) {
    ASSERT_TRUE(OpenArena());
    EXPECT_EQ(app.LabelText(At("Team1/Search/Text")), Text("pvp_tips_1"));
    EXPECT_TRUE(app.IsShown(At("BattleButton/Off")));
    EXPECT_EQ(app.LabelText(At("SearchButton/Cost/Number")), "100");
    // Without an opponent the battle button is grey and takes no tap; were it reached, the dialog stays closable.
    EXPECT_FALSE(app.Find(At("BattleButton")).GetComponent<Engine::Button>()->Enabled());
    Dialog().OnBattleClicked();
    EXPECT_TRUE(CloseEnabled());

    const auto gold = Gold();
    ASSERT_TRUE(app.Tap(At("SearchButton")));
    EXPECT_EQ(Gold(), gold - 100) << "charged before the request";
    ASSERT_TRUE(PlayUntil([this] { return Found(); }));
    EXPECT_FALSE(app.IsShown(At("Team1/Search")));
    EXPECT_TRUE(app.IsShown(At("Team1/Opponent/Tiles/Tile0")));
    EXPECT_EQ(app.LabelText(At("Trophies/Win")).front(), '+');
    const auto stake = std::stoll(app.LabelText(At("Trophies/Win")).substr(1));
    EXPECT_EQ(app.LabelText(At("Trophies/Defeat")).front(), '-');
    ASSERT_TRUE(app.IsShown(At("Loot/Slots/Gold")));
    const auto loot = app.LabelText(At("Loot/Slots/Gold/Number"));
    EXPECT_FALSE(app.IsShown(At("Loot/Slots/Iron"))) << "a new player's rival has no iron";
    EXPECT_TRUE(app.IsShown(At("BattleButton/On")));

    ASSERT_TRUE(app.Tap(At("Loot/Slots/Gold")));
    app.RunFrames(2);
    EXPECT_EQ(app.LabelText(At("RewardMessage/Arrow/Bubble/Resource/Number")), loot);
    ASSERT_TRUE(app.Tap(At("RewardMessage")));
    app.RunFrames(2);

    int fights = 0;
    const auto heard = game->Project().Resolve<Publisher>().Receive<BattlePVPEvent>().Subscribe(
        [&](const BattlePVPEvent&) { ++fights; });
    ASSERT_TRUE(app.Tap(At("BattleButton")));
    EXPECT_FALSE(CloseEnabled()) << "while the server sets the fight up";
    ASSERT_TRUE(PlayUntil([this] { return Service<SceneLoader>().IsLoading(); }));
    EXPECT_EQ(fights, 1);
    heard.Dispose();
    const auto& record = Service<BattleDataProvider>().Data;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->team0Data.size(), 2u);
    EXPECT_FALSE(record->team1Data.empty());
    EXPECT_EQ(record->randomMax, 1 << 24);
    auto* reporter = dynamic_cast<PVPOverHandler*>(record->overHandler.get());
    ASSERT_NE(reporter, nullptr);
    const auto& loading = Service<SceneLoader>().CurrentScene();
    ASSERT_TRUE(loading.has_value());
    EXPECT_EQ(loading->sceneName, Scenes::BATTLE_SCENE);
    auto* preparer = dynamic_cast<BattleSceneLoaderHelper*>(loading->dataLoader.get());
    ASSERT_NE(preparer, nullptr);
    EXPECT_EQ(preparer->Option()->mapButtonSceneName(), Scenes::MAP_SCENE);

    // The battle scene plays it; the client's simulation, as the scene runs it, finds the same winner as the server.
    ASSERT_TRUE(PlayUntil([this] {
        return !Service<SceneLoader>().IsLoading() && Service<SceneLoader>().ActiveSceneName() == Scenes::BATTLE_SCENE;
    }));

    // The report brings what the server grants for the fight it fought, whatever the report says: a win the
    // trophies shown, a loss none, as a new player has none to lose.
    const auto trophies = Service<GameInfo>().Trophies.Value();
    ASSERT_EQ(trophies, 0);
    BattleRewards shown;
    const auto subscription =
        reporter->BattleOver(BattleConstants::Team::_0).Subscribe([&](const BattleRewards& r) { shown = r; });
    ASSERT_TRUE(PlayUntil([&] { return shown.has_value(); }));
    std::int64_t change = 0;
    for (const auto& reward : *shown) {
        if (static_cast<RewardType>(reward->rewardType()) == RewardType::Trophy) change = reward->trophies();
    }
    const auto end = Testing::PlayFight(record->team0Data, record->team1Data, record->randomNumbers, record->randomMax,
                                        Sandbox::PlayerFightFrameLimit);
    EXPECT_EQ(change, end.winner == BattleConstants::Team::_0 ? stake : 0);
    EXPECT_EQ(Service<GameInfo>().Trophies.Value(), trophies + change);
}

// An answer to a search that the closing of the dialog left behind is dropped, its price with it; a new search
// after the reopening is the one shown.
TEST_F(Arena, ClosingTheDialogDropsTheSearchUnderWay) {
    ASSERT_TRUE(OpenArena());
    const auto gold = Gold();
    Dialog().OnSearch();
    Dialog().Hide();
    ASSERT_TRUE(ServerCaughtUp());
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(app.Tap("MapScene/Map/Arena"));
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(Dialog().IsShown());
    EXPECT_FALSE(Found());
    EXPECT_EQ(app.LabelText(At("Team1/Search/Text")), Text("pvp_tips_1"));
    EXPECT_TRUE(app.IsShown(At("SearchButton/On")));
    EXPECT_EQ(Gold(), gold - 100);

    ASSERT_TRUE(app.Tap(At("SearchButton")));
    ASSERT_TRUE(PlayUntil([this] { return Found(); }));
    EXPECT_EQ(Gold(), gold - 200) << "both searches were paid";
}

TEST_F(Arena, TheDialogReadsWellInEveryLanguage) {
    for (const std::string lang : {"en_us", "zh_cn", "vi"}) {
        ASSERT_TRUE(ReachHomeSceneIn(lang));
        ASSERT_TRUE(OpenArena());
        app.RunFor(std::chrono::seconds(1));
        LookAt("pvp_dialog", Dialog().Object());
        ASSERT_TRUE(app.Tap(At("SearchButton")));
        ASSERT_TRUE(PlayUntil([this] { return Found(); }));
        app.RunFor(std::chrono::seconds(1));
        LookAt("pvp_dialog_found", Dialog().Object());
    }
}

}  // namespace
}  // namespace Vorn
