// Two players on one sandbox: the first attacks the second from the arena; the second finds the defence on the home
// screen's badge, watches it again in the history, fought frame by frame as the attack was, and strikes back once.
// Both then find their trophies on the leaderboard and visit each other's castle.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/dialog_manager.h"
#include "app/game_info.h"
#include "app/scene_loader.h"
#include "arena_content.h"
#include "battle/battle_state.h"
#include "battle_scenes/view/battle_controller.h"
#include "battle_scenes/view/battle_result_dialog.h"
#include "battle_scenes/view/battle_view_manager.h"
#include "battle_scenes/view/ranking_dialog.h"
#include "castle/rules/game_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "records/player.h"
#include "records/rank_info.h"
#include "support/base/log_capture.h"
#include "support/game/two_players.h"

namespace Vorn {
namespace {

using Testing::Player;

constexpr const char* Arena = "MapScene/PVPDialog/Frame";
constexpr const char* FirstFight = "BattleResultDialog/Frame/Pages/Defences/List/Viewport/Content/Row";
constexpr const char* Revenge = "BattleResultDialog/RevengeDialog/Frame";

std::string At(const char* root, std::string_view path) { return std::string(root) + "/" + std::string(path); }

/// How a battle on a player's screen went: the winner, the frame it was decided in, and the battle's own log lines
/// hashed in order, so that two battles that log alike fought alike, frame by frame.
struct Fought {
    std::optional<BattleConstants::Team> winner;
    std::int32_t frames = 0;
    std::size_t log = 0;
};

class PlayerFight : public Testing::TwoPlayers {
protected:
    // No seeded rivals: each player can only find the other.
    void SetUp() override {
        sandboxContent = Testing::SandboxWithArena(folder / "content", [](nlohmann::json&, nlohmann::json& arena) {
            arena["rivals"] = nlohmann::json::array();
        });
        TwoPlayers::SetUp();
    }

    static bool OnBattleScene(Player& who) {
        return !who.Service<SceneLoader>().IsLoading() &&
               who.Service<SceneLoader>().ActiveSceneName() == Scenes::BATTLE_SCENE;
    }

    /// Plays the battle on the player's screen until it is decided and over, and back home.
    static Fought PlayBattle(Player& who) {
        Fought fought;
        EXPECT_TRUE(who.FramesUntil([&] { return OnBattleScene(who); }));
        auto& battle = *who.app.Find("BattleScene/Battle").GetComponent<BattleController>();
        auto& view = *who.app.Find("BattleScene/Battle").GetComponent<BattleViewManager>();
        {
            // Up to the frame that decides it: the field plays on a little after.
            Testing::LogCapture log;
            EXPECT_TRUE(
                who.app.RunUntil([&] { return battle.State()->Winner().has_value(); }, std::chrono::seconds(180)));
            for (const std::string& line : log.Messages(Engine::LogLevel::Info)) {
                if (line.starts_with("--> [frame")) fought.log = fought.log * 1000003u ^ std::hash<std::string>{}(line);
            }
        }
        fought.winner = battle.State()->Winner();
        fought.frames = battle.State()->Frame();
        EXPECT_TRUE(who.app.RunUntil([&] { return view.IsComplete(); }, std::chrono::seconds(30)));
        // The end dialog has reported the fight; home, as its button leads.
        who.app.RunFor(std::chrono::milliseconds(600));
        who.Service<SceneLoader>().LoadScene(Scenes::HOME_SCENE);
        EXPECT_TRUE(who.FramesUntil([&] { return who.OnTheHomeScene() && !who.Service<SceneLoader>().IsLoading(); }));
        who.Service<DialogManager>().HideAllDialog();
        who.app.RunFor(std::chrono::milliseconds(400));
        return fought;
    }

    static RankingDialog& Ranking(Player& who) { return *who.Service<DialogManager>().GetDialog<RankingDialog>(); }

    /// The leaderboard on the player's screen, scrolled to the player's row; that row.
    static Engine::GameObject* RowOf(Player& who, const std::string& userId) {
        who.Service<DialogManager>().HideAllDialog();
        who.app.RunFor(std::chrono::milliseconds(400));
        if (!who.app.Tap("HomeScreen/Left/Column/Ranking")) return nullptr;
        if (!who.FramesUntil([&] { return Ranking(who).IsShown() && Ranking(who).Ranking().has_value(); }))
            return nullptr;
        const auto& ranks = *Ranking(who).Ranking();
        int index = -1;
        for (std::size_t i = 0; i < ranks.size(); ++i) {
            if (ranks[i]->id() == userId) index = static_cast<int>(i);
        }
        if (index < 0) return nullptr;
        auto& list = *who.app.Find("RankingDialog/Frame/Panel/List").GetComponent<Engine::RecyclingList>();
        who.app.Find("RankingDialog/Frame/Panel/List")
            .GetComponent<Engine::ScrollView>()
            ->SetVerticalNormalizedPosition(1.0f - static_cast<float>(index) /
                                                       static_cast<float>(std::max<std::size_t>(ranks.size() - 1, 1)));
        who.app.RunFrames(3);
        for (const auto& [at, row] : list.Rows()) {
            if (at == index) return row;
        }
        return nullptr;
    }
    static std::string LabelIn(const Engine::GameObject& row, std::string_view path) {
        const auto* at = row.Find(path);
        const auto* label = at ? at->GetComponentInChildren<Engine::Label>(true) : nullptr;
        return label ? label->VisibleText() : "";
    }
};

TEST_F(PlayerFight, AnAttackIsSeenWatchedAgainAndAvengedAndBothVisitEachOther) {
    // A finds B in the arena and attacks.
    a.Service<GameInfo>().PvpLock.SetValue(1);
    a.Service<SceneLoader>().LoadScene(Scenes::MAP_SCENE);
    ASSERT_TRUE(a.FramesUntil([&] {
        return !a.Service<SceneLoader>().IsLoading() && a.Service<SceneLoader>().ActiveSceneName() == Scenes::MAP_SCENE;
    }));
    a.app.RunFrames(3);
    ASSERT_TRUE(a.app.Tap("MapScene/Map/Arena"));
    a.app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(a.app.Tap(At(Arena, "SearchButton")));
    ASSERT_TRUE(FramesUntil([&] { return a.app.IsShown(At(Arena, "Team1/Opponent")); }));
    ASSERT_TRUE(a.app.Tap(At(Arena, "BattleButton")));
    const Fought attack = PlayBattle(a);
    ASSERT_TRUE(attack.winner.has_value());
    ASSERT_TRUE(a.ServerCaughtUp());

    // B's next start brings the defence: the badge, and the tip that leads to the history.
    ASSERT_TRUE(b.Restart());
    b.app.RunFor(std::chrono::milliseconds(600));
    EXPECT_TRUE(b.app.IsShown("HomeScreen/Left/Column/History/Badge"));
    ASSERT_TRUE(b.app.Tap("SystemNewTipsDialog/Frame/Go"));
    b.app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(b.app.IsShown(FirstFight));
    EXPECT_EQ(b.app.LabelText(At(FirstFight, "Opponent/Name")), a.Data().player()->name());

    // The replay is the attack, frame by frame.
    ASSERT_TRUE(b.app.Tap(At(FirstFight, "Replay")));
    const Fought replay = PlayBattle(b);
    EXPECT_EQ(replay.winner, attack.winner);
    EXPECT_EQ(replay.frames, attack.frames);
    EXPECT_EQ(replay.log, attack.log);
    EXPECT_NE(replay.log, 0u);

    // B strikes back.
    ASSERT_TRUE(b.app.Tap("HomeScreen/Left/Column/History"));
    b.app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(b.app.Tap(At(FirstFight, "Revenge")));
    ASSERT_TRUE(FramesUntil([&] { return b.app.IsShown(At(Revenge, "Team1/Opponent")); }));
    ASSERT_TRUE(b.app.Tap(At(Revenge, "BattleButton")));
    const Fought revenge = PlayBattle(b);
    ASSERT_TRUE(revenge.winner.has_value());
    ASSERT_TRUE(b.ServerCaughtUp());
    ASSERT_TRUE(a.Restart());
    a.app.RunFor(std::chrono::milliseconds(600));
    EXPECT_TRUE(a.app.IsShown("HomeScreen/Left/Column/History/Badge")) << "the revenge is a defence of A's";

    // Each finds both players' trophies on the leaderboard, and visits the other's castle.
    for (Player* who : {&a, &b}) {
        Player& other = who == &a ? b : a;
        SCOPED_TRACE(who == &a ? "A" : "B");
        const auto own = RowOf(*who, who->UserId());
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(LabelIn(*own, "Trophies/Number"), std::to_string(who->Data().trophies()));
        EXPECT_FALSE(own->Find("Visit")->ActiveSelf());
        auto* theirs = RowOf(*who, other.UserId());
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(LabelIn(*theirs, "Trophies/Number"), std::to_string(other.Data().trophies()));
        ASSERT_TRUE(who->app.TapObject(*theirs->Find("Visit")));
        ASSERT_TRUE(who->FramesUntil([&] { return who->Service<GameManager>().IsVisit() && who->OnTheHomeScene(); }));
        EXPECT_EQ(who->Service<GameInfo>().UserName.Value(), other.Data().player()->name());
        ASSERT_TRUE(who->app.Tap("HomeScreen/Visit/Back"));
        ASSERT_TRUE(who->FramesUntil([&] { return who->Service<GameManager>().IsNormal() && who->OnTheHomeScene(); }));
    }
}

}  // namespace
}  // namespace Vorn
