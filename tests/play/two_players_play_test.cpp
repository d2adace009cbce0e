// Two players on one server, each tapping on a device of their own: a rename on one reaches the other's arena, and
// a fight of the other against it comes back to the first player's castle after a reload.

#include <chrono>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_info.h"
#include "app/scene_loader.h"
#include "arena_content.h"
#include "battle/battle_state.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/pvp_history_manager.h"
#include "battle_scenes/view/battle_controller.h"
#include "records/game_data.h"
#include "records/pvp_record.h"
#include "support/game/two_players.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t StartingTrophies = 100;

std::string Arena(std::string_view path) { return "MapScene/PVPDialog/Frame/" + std::string(path); }

class TwoArenas : public Testing::TwoPlayers {
protected:
    // Without the seeded rivals, the only one that a search can find is the other player.
    TwoArenas() {
        sandboxContent =
            Testing::SandboxWithArena(folder / "content", [](nlohmann::json& account, nlohmann::json& arena) {
                account["trophies"] = StartingTrophies;
                arena["rivals"] = nlohmann::json::array();
            });
    }

    void Rename(Testing::Player& player, std::string_view name) {
        ASSERT_TRUE(player.app.Tap("HomeScreen/Right/Settings"));
        player.app.RunFor(500ms);
        ASSERT_TRUE(player.app.Tap("SettingsDialog/Frame/Panel/Choices/Name"));
        player.app.RunFor(500ms);
        ASSERT_TRUE(player.app.Tap("ChangePlayerNameDialog/Frame/Panel/NameInput"));
        for (int i = 0; i < 20; ++i) player.app.Type("\b");
        player.app.Type(name);
        ASSERT_TRUE(player.app.Tap("ChangePlayerNameDialog/Frame/Buttons/Done"));
        player.app.RunFor(500ms);
        ASSERT_TRUE(player.ServerCaughtUp());
        // The settings close with the rename; back at the castle.
        ASSERT_FALSE(player.app.IsShown("SettingsDialog/Frame"));
    }

    bool OnScene(Testing::Player& player, std::string_view scene) {
        auto& scenes = player.Service<SceneLoader>();
        return !scenes.IsLoading() && scenes.ActiveSceneName() == scene;
    }

    /// From the castle to the world map's arena, as a player who has seen the arena's unlocking before.
    void OpenArena(Testing::Player& player) {
        player.Service<GameInfo>().PvpLock.SetValue(1);
        ASSERT_TRUE(player.app.Tap("HomeScreen/Left/Map"));
        ASSERT_TRUE(FramesUntil([&] { return OnScene(player, Scenes::MAP_SCENE); }));
        player.app.RunFrames(3);
        ASSERT_TRUE(player.app.Tap("MapScene/Map/Arena"));
        player.app.RunFor(400ms);
        ASSERT_TRUE(player.app.IsShown("MapScene/PVPDialog"));
    }

    BattleController& Battle(Testing::Player& player) {
        return *player.app.Find("BattleScene/Battle").GetComponent<BattleController>();
    }
};

TEST_F(TwoArenas, ARenamedPlayerIsFoundAndFoughtByAnotherAndFindsTheFightAfterAReload) {
    ASSERT_NE(a.UserId(), b.UserId()) << "each device has an account of its own";
    Rename(a, "Aldermoor");
    if (HasFatalFailure()) return;
    EXPECT_EQ(a.app.LabelText("HomeScreen/Left/MyInfo/Name"), "Aldermoor");
    EXPECT_NE(b.app.LabelText("HomeScreen/Left/MyInfo/Name"), "Aldermoor") << "the other player keeps its own name";
    Rename(b, "Brightvale");
    if (HasFatalFailure()) return;

    OpenArena(b);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(b.app.Tap(Arena("SearchButton")));
    ASSERT_TRUE(FramesUntil([&] { return b.app.IsShown(Arena("Team1/Opponent")); }));
    // The opponent on screen is A's barracks squad: dwellers 1 and 2.
    EXPECT_TRUE(b.app.IsShown(Arena("Team1/Opponent/Tiles/Tile1")));
    EXPECT_FALSE(b.app.IsShown(Arena("Team1/Opponent/Tiles/Tile2")));
    b.app.SaveShot("two_players_arena_search");

    ASSERT_TRUE(b.app.Tap(Arena("BattleButton")));
    ASSERT_TRUE(FramesUntil([&] { return OnScene(b, Scenes::BATTLE_SCENE) && Battle(b).State(); }));
    const auto& fight = b.Service<BattleDataProvider>().Data;
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->team1Data.size(), 2u);
    EXPECT_EQ(a.Service<BattleDataProvider>().Data, nullptr) << "A's game hands over no battle of B's";

    // B plays the fight to its end in its own time; A's game waits meanwhile, as a phone in a pocket does.
    ASSERT_TRUE(b.app.RunUntil([&] { return Battle(b).State()->Winner().has_value(); }, 300s));
    const bool attackerWon = Battle(b).State()->Winner() == BattleConstants::Team::_0;
    ASSERT_TRUE(FramesUntil([&] { return b.app.IsShown("BattleOverDialog/Frame/Buttons/Home"); }));
    b.app.RunFor(2s);
    b.app.SaveShot("two_players_battle_over");
    ASSERT_TRUE(b.ServerCaughtUp());

    // A's next start finds the fight: in its defences, in its trophies and on its screen.
    ASSERT_TRUE(a.Restart());
    const auto& defences = a.Service<PVPHistoryManager>().pvpDefendHistory;
    ASSERT_TRUE(defences && defences->size() == 1u);
    const PVPRecord& defence = *defences->front();
    EXPECT_EQ(defence.attackerId(), b.UserId());
    EXPECT_EQ(defence.attackerName(), "Brightvale");
    EXPECT_EQ(defence.defenderName(), "Aldermoor");
    EXPECT_EQ(defence.win(), attackerWon ? 1 : 0);
    EXPECT_NE(defence.defenderTrophies(), 0);
    EXPECT_EQ(a.Data().trophies(), StartingTrophies + defence.defenderTrophies());
    EXPECT_EQ(a.Data().pvpDefenseWinTimes(), attackerWon ? 0 : 1);
    EXPECT_EQ(a.app.LabelText("HomeScreen/Left/MyInfo/Trophies"), std::to_string(a.Data().trophies()) + " trophies");
    a.app.SaveShot("two_players_defender_home");

    // And B's own start finds it among its attacks, against A under A's new name.
    ASSERT_TRUE(b.Restart());
    const auto& attacks = b.Service<PVPHistoryManager>().pvpAttackHistory;
    ASSERT_TRUE(attacks && attacks->size() == 1u);
    EXPECT_EQ(attacks->front()->defenderId(), a.UserId());
    EXPECT_EQ(attacks->front()->defenderName(), "Aldermoor");
    EXPECT_EQ(b.Data().trophies() - StartingTrophies, -defence.defenderTrophies());
}

}  // namespace
}  // namespace Vorn
