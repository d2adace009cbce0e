// The fight history and the leaderboard, played by taps on the real sandbox: a rival attacks the castle over its own
// connection, and after the next start the defence raises the badge and the tip, shows in the history, is watched
// again as it was fought and is revenged once. The leaderboard ranks the players by trophies and visits a castle.
// Pictures of each dialog in every language.

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../castle/home_scene_game.h"
#include "../net/sandbox_fixture.h"
#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_info.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "app/scene_loader.h"
#include "arena_content.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/rules/pvp_over_handler.h"
#include "battle_scenes/view/battle_controller.h"
#include "battle_scenes/view/battle_result_dialog.h"
#include "battle_scenes/view/ranking_dialog.h"
#include "castle/rules/game_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "home_ui/screen/system_tips.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"
#include "protocol/i_game_service.h"
#include "records/battle_setup_record.h"
#include "records/enums.h"
#include "records/player.h"
#include "records/pvp_battle_info.h"
#include "records/pvp_opponent.h"
#include "records/pvp_record.h"
#include "records/rank_info.h"
#include "sandbox/handlers/raid_battle.h"
#include "screen_audit.h"
#include "support/base/test_data.h"
#include "support/game/fight_replay.h"

namespace Vorn {
namespace {

// Object paths in the scene, joined with In() to reach the parts of a dialog. The revenge dialog
// lies inside the history dialog, so its path starts with the same root. FirstDefence names a row
// of the defences list. AttackedOnce() makes one attack, so the tests expect their single defence
// there.
constexpr const char* History = "BattleResultDialog/Frame";
constexpr const char* Revenge = "BattleResultDialog/RevengeDialog/Frame";
constexpr const char* FirstDefence = "BattleResultDialog/Frame/Pages/Defences/List/Viewport/Content/Row";

// Joins with one slash: In("BattleResultDialog/Frame", "CloseButton") gives
// "BattleResultDialog/Frame/CloseButton".
std::string In(const char* root, std::string_view path) { return std::string(root) + "/" + std::string(path); }

/// Another player on its own connection, who only fights: no start-up chain and nothing of the game's own state.
struct Rival {
    Rival(const Sandbox::Server& server, std::string id)
        : address("127.0.0.1:" + std::to_string(server.LoginPort())), userId(std::move(id)) {}

    // The connection comes first and the service on top of it. If the first does not end in true,
    // the second is not tried.
    bool SignIn() { return Await(network.Load()).value == true && Await(service.Load()).value == true; }
    // Subscribes to the call and pumps until a non-null answer has come. When none comes, the test
    // is marked as failed but goes on, and the result is null, so callers have to check it. The
    // callback writes to a local variable, so the subscription is disposed before that variable
    // goes out of scope.
    template <typename T>
    std::shared_ptr<T> Ask(const Engine::Observable<std::shared_ptr<T>>& call) {
        std::shared_ptr<T> answer;
        const auto asked = call.Subscribe([&](const std::shared_ptr<T>& value) { answer = value; });
        EXPECT_TRUE(PumpUntil([&] { return answer != nullptr; })) << "no answer";
        asked.Dispose();
        return answer;
    }
    /// Searches, attacks what the search found and reports the fight as the simulation plays it; the set-up fought.
    std::shared_ptr<BattleSetupRecord> Attack() {
        // Each step needs the one before: the search names the opponent, the battle request
        // returns the set-up, the set-up is played here, and the outcome is reported. Any refusal
        // ends in null. In the failure messages -99 stands for no answer at all, as opposed to a
        // result code from the server.
        const auto search = Ask(service.SearchPVP());
        if (!search || search->result() != 0 || !search->info()) {
            ADD_FAILURE() << "search: " << (search ? search->result() : -99);
            return nullptr;
        }
        const auto battle = Ask(service.BattlePVP(search->info()->opponent()->id()));
        if (!battle || battle->result() != 0) {
            ADD_FAILURE() << "battle: " << (battle ? battle->result() : -99);
            return nullptr;
        }
        // The reference points into `battle`, which stays alive to the end of the method. Teams,
        // random numbers and their maximum all come from the server's set-up, so the fight is
        // determined by it and a test can play it again with the same outcome.
        const auto& setup = *battle->battleData();
        const auto end = Testing::PlayFight(setup.team0(), setup.team1(), setup.randomNumbers(), setup.randomMax(),
                                            Sandbox::PlayerFightFrameLimit);
        // A fight that ends without a winner is reported as Team::None, turned by WinOf into the
        // value the request takes.
        const auto complete =
            Ask(service.BattlePVPComplete(PVPOverHandler::WinOf(end.winner.value_or(BattleConstants::Team::None))));
        // The set-up is handed out only when the server accepted the report, so a non-null result
        // means a completed fight.
        return complete && complete->result() == 0 ? battle->battleData() : nullptr;
    }

    // The order of these members matters. The callbacks of `network` read `address` and `userId`
    // through `this`, and `service` refers to `network`, so each is built after what it uses and
    // destroyed before it. Because `this` is captured, a Rival must stay where it was built.
    std::string address, userId;
    NetworkService network{{[this] { return address; }, [this] { return TestIdentity(userId); }, [] {}}};
    RemoteGameService service{network, [] { return std::int64_t{0}; }};
};

/// A castle with dwellers 1 and 2 in a barracks, and one rival of the sandbox's, Hrothgar, who can only find it.
class FightHistory : public Testing::HomeSceneGame {
protected:
    // The same size is used again in LookAt(), for the picture's name and for the area it audits.
    FightHistory() : HomeSceneGame({1280, 720}) {}

    // The sandbox content is set before the base class's SetUp, so it is in place when that runs.
    // The animation table follows from the same folder, before any test plays a fight.
    void SetUp() override {
        folder = Testing::FreshTestFolder("fight-history");
        // A local copy, so that the callback holds the value and not the fixture.
        const bool alone = oneRival;
        sandboxContent = Testing::SandboxWithArena(folder, [alone](nlohmann::json&, nlohmann::json& arena) {
            // Keeps the first rival and erases the others. The list has to hold at least one
            // entry, since begin() + 1 of an empty list would lie past its end.
            if (alone) arena["rivals"].erase(arena["rivals"].begin() + 1, arena["rivals"].end());
        });
        HomeSceneGame::SetUp();
        // The rival and the test play the server's fights on this thread.
        Testing::InstallAnimationTable(folder / "battle" / "animations.txt");
    }
    void TearDown() override {
        // The game goes first, then the table is reset with an empty path, and the folder they
        // were set up from is deleted last.
        HomeSceneGame::TearDown();
        Testing::InstallAnimationTable({});
        std::filesystem::remove_all(folder);
    }

    /// The player's castle attacked once by Hrothgar, then the game started again in `lang`; the fight's set-up.
    std::shared_ptr<BattleSetupRecord> AttackedOnce(const std::string& lang = "en_us") {
        // The player reaches home before the rival signs in and searches. Each failing step
        // returns null, which the tests turn into a stop with ASSERT_NE.
        if (!ReachHomeScene()) return nullptr;
        Rival hrothgar(*server, "rival-hrothgar");
        if (!hrothgar.SignIn()) {
            ADD_FAILURE() << "Hrothgar cannot sign in";
            return nullptr;
        }
        auto setup = hrothgar.Attack();
        if (!setup) {
            ADD_FAILURE() << "Hrothgar's attack was refused";
            return nullptr;
        }
        // The home scene reached above was loaded before the attack. This second start is the one
        // in which the defence can show, and the extra 600 ms let the badge and the tip appear.
        if (!ReachHomeSceneIn(lang)) return nullptr;
        app.RunFor(std::chrono::milliseconds(600));
        return setup;
    }

    // False when the button cannot be tapped or the dialog is not shown 400 ms later. An open
    // dialog, such as the tip after a start, is hidden by the tests before they call this.
    bool OpenHistory() {
        if (!app.Tap("HomeScreen/Left/Column/History")) return false;
        app.RunFor(std::chrono::milliseconds(400));
        return History_().IsShown();
    }
    BattleResultDialog& History_() { return *Service<DialogManager>().GetDialog<BattleResultDialog>(); }
    bool Gray(const std::string& button) { return !app.Find(button).GetComponent<Engine::Button>()->Enabled(); }
    // A key without a text gives an empty string.
    std::string Text(std::string_view key) {
        return game->Project().Resolve<ILocalization>().Get(std::string(key)).value_or("");
    }
    bool OnBattleScene() {
        // Both conditions are needed: the name alone says nothing about whether loading has
        // finished.
        return !Service<SceneLoader>().IsLoading() && Service<SceneLoader>().ActiveSceneName() == Scenes::BATTLE_SCENE;
    }
    /// The option the battle scene being loaded was handed.
    std::shared_ptr<BattleViewOption> LoadingOption() {
        // Has a result only while a battle scene is being loaded, so the tests call it as soon as
        // IsLoading() turns true. With no scene, or with a scene whose loader is of another type,
        // the cast leaves null and so does the method.
        const auto& loading = Service<SceneLoader>().CurrentScene();
        auto* preparer = loading ? dynamic_cast<BattleSceneLoaderHelper*>(loading->dataLoader.get()) : nullptr;
        return preparer ? preparer->Option() : nullptr;
    }

    void LookAt(const std::string& name, const Engine::GameObject& root) {
        const auto& texts = game->Project().Resolve<ILocalization>();
        // The picture's name carries the language and the size, for example
        // "fight_history/en_us_1280x720_RevengeDialog", so the languages do not overwrite each
        // other.
        Testing::LookAtScreen(app, texts, "fight_history/" + texts.Lang() + "_1280x720_" + name, root,
                              {{0, 0}, {1280, 720}});
    }

    // Read in SetUp(), which GoogleTest calls after the whole object is constructed. A derived
    // fixture can therefore still change it in its constructor.
    bool oneRival = true;
    std::filesystem::path folder;
};

TEST_F(FightHistory, ADefenceRaisesTheBadgeAndTheTipThatLeadsToTheHistoryOnItsDefencesTab) {
    ASSERT_NE(AttackedOnce(), nullptr);
    EXPECT_TRUE(app.IsShown("HomeScreen/Left/Column/History/Badge"));
    auto* tip = Service<DialogManager>().GetDialog<SystemNewTipsDialog>();
    ASSERT_TRUE(tip->IsShown()) << "the tip comes at once";
    EXPECT_EQ(tip->Shown(), SystemTipsType::hasNewPVPDefendHistory);
    EXPECT_EQ(app.LabelText("SystemNewTipsDialog/Frame/Panel/Text"), Text("new_PVP_DefendHistory_Tips"));
    ASSERT_TRUE(app.Tap("SystemNewTipsDialog/Frame/Go"));
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_FALSE(tip->IsShown());
    ASSERT_TRUE(History_().IsShown());

    // The defence, as the attacker's side lost or won it, with the new defences counted on its tab.
    EXPECT_TRUE(app.IsShown(In(History, "Pages/Defences")));
    EXPECT_FALSE(app.IsShown(In(History, "Pages/Attacks")));
    EXPECT_EQ(app.LabelText(In(History, "Tabs/Defences/Badge/Count")), "1");
    ASSERT_TRUE(app.IsShown(FirstDefence));
    const auto row = std::string(FirstDefence);
    EXPECT_EQ(app.LabelText(row + "/Opponent/Title"), Text("you_were_attacked"));
    EXPECT_EQ(app.LabelText(row + "/Opponent/Name"), "Hrothgar");
    EXPECT_EQ(app.LabelText(row + "/Attacker/Name"), "Hrothgar");
    EXPECT_TRUE(app.IsShown(row + "/Attacker/Avatar1"));
    EXPECT_FALSE(app.IsShown(row + "/Attacker/Avatar2")) << "Hrothgar fights with two";
    EXPECT_TRUE(app.IsShown(row + "/Replay"));
    EXPECT_TRUE(app.IsShown(row + "/Revenge"));
    const auto word = app.LabelText(row + "/Result/Word");
    const auto trophies = app.LabelText(row + "/Result/Trophies/Number");
    // The test does not fix who wins. It takes the word the row shows and checks that the rest
    // agrees with it: a victory of the attacker goes with a gain in trophies and the title for
    // stolen loot, a defeat with the title for lost loot.
    if (word == Text("victory")) {
        EXPECT_EQ(trophies.front(), '+');
        EXPECT_EQ(app.LabelText(row + "/Loot/Title"), Text("stolen"));
    } else {
        EXPECT_EQ(word, Text("defeat"));
        EXPECT_EQ(app.LabelText(row + "/Loot/Title"), Text("lost"));
    }
    EXPECT_TRUE(app.IsShown(In(History, "Pages/Defences/List")));

    // The attacks' tab says that there are none, also at the next opening, which starts on the defences again.
    ASSERT_TRUE(app.Tap(In(History, "Tabs/Attacks")));
    app.RunFrames(2);
    EXPECT_FALSE(app.IsShown(In(History, "Pages/Defences")));
    EXPECT_FALSE(app.IsShown(In(History, "Tabs/Defences/Badge")));
    EXPECT_TRUE(app.IsShown(In(History, "Pages/Attacks/Empty")));
    ASSERT_TRUE(app.Tap(In(History, "CloseButton")));
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_FALSE(app.IsShown("HomeScreen/Left/Column/History/Badge")) << "the history has been seen";
    ASSERT_TRUE(OpenHistory());
    EXPECT_TRUE(app.IsShown(In(History, "Pages/Defences")));
    EXPECT_FALSE(app.IsShown(In(History, "Pages/Attacks")));
    ASSERT_TRUE(app.Tap(In(History, "Tabs/Attacks")));
    app.RunFrames(2);
    EXPECT_TRUE(app.IsShown(In(History, "Pages/Attacks/Empty")));
}

// The recording is the fight as the server fought it: the same winner in the same number of frames, and the replay
// reports nothing.
TEST_F(FightHistory, ADefenceIsWatchedAgainAsItWasFought) {
    const auto setup = AttackedOnce();
    ASSERT_NE(setup, nullptr);
    // Played once more from the same set-up to learn the winner and the number of frames, which
    // the replay in the battle scene is compared with at the end.
    const auto fought = Testing::PlayFight(setup->team0(), setup->team1(), setup->randomNumbers(), setup->randomMax(),
                                           Sandbox::PlayerFightFrameLimit);
    // The tip that came with the start is put away first, so that the button behind it can be
    // tapped.
    Service<DialogManager>().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(OpenHistory());
    ASSERT_TRUE(app.Tap(std::string(FirstDefence) + "/Replay"));
    // Checked straight after the tap, while the request for the recording is still on its way.
    EXPECT_TRUE(app.IsShown(std::string(FirstDefence) + "/Replay/Loading"));
    ASSERT_TRUE(PlayUntil([this] { return Service<SceneLoader>().IsLoading(); }));
    const auto option = LoadingOption();
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(option->showMapButton());
    EXPECT_EQ(option->background(), "bg_battle_pvp");
    // The data is handed over by the time the scene starts loading. The type of its over handler
    // tells a replay from a revenge, and equal random numbers show that this is the recorded fight
    // and not a new one.
    const auto& record = Service<BattleDataProvider>().Data;
    ASSERT_NE(record, nullptr);
    EXPECT_NE(dynamic_cast<ReplayOverHandler*>(record->overHandler.get()), nullptr);
    EXPECT_EQ(record->randomNumbers, setup->randomNumbers());

    ASSERT_TRUE(PlayUntil([this] { return OnBattleScene(); }));
    auto& battle = *app.Find("BattleScene/Battle").GetComponent<BattleController>();
    // The replay runs by itself in the battle scene; the limit of 180 seconds ends the wait if no
    // winner appears.
    ASSERT_TRUE(app.RunUntil([&] { return battle.State()->Winner().has_value(); }, std::chrono::seconds(180)));
    EXPECT_EQ(battle.State()->Winner(), fought.winner);
    EXPECT_EQ(battle.State()->Frame(), fought.frames);
}

// A revenge is asked for once however often the button is tapped, fights the attacker's squad in the battle scene
// without the way to the map, and cannot be taken twice: the second asks and is told so.
TEST_F(FightHistory, TheDefenderStrikesBackOnce) {
    ASSERT_NE(AttackedOnce(), nullptr);
    Service<DialogManager>().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(OpenHistory());
    ASSERT_TRUE(app.Tap(std::string(FirstDefence) + "/Revenge"));
    auto& revenge = History_().Revenge();
    EXPECT_TRUE(app.IsShown(In(Revenge, "Team1/Loading")));
    // There is nobody to fight until the server has answered with the opponent, so the button
    // stays gray for as long as the loading sign shows.
    EXPECT_TRUE(Gray(In(Revenge, "BattleButton")));
    ASSERT_TRUE(PlayUntil([&] { return app.IsShown(In(Revenge, "Team1/Opponent")); }));
    EXPECT_FALSE(app.IsShown(In(Revenge, "Team1/Loading")));
    EXPECT_TRUE(app.IsShown(In(Revenge, "Team1/Opponent/Tiles/Tile1")));
    EXPECT_EQ(app.LabelText(In(Revenge, "Trophies/Win")).front(), '+');
    EXPECT_FALSE(Gray(In(Revenge, "BattleButton")));

    int fights = 0;
    // Counts the event that is published for a fight. The callback writes to the local `fights`,
    // so the subscription is disposed within the test.
    const auto heard = game->Project().Resolve<Publisher>().Receive<BattlePVPEvent>().Subscribe(
        [&](const BattlePVPEvent&) { ++fights; });
    ASSERT_TRUE(app.Tap(In(Revenge, "BattleButton")));
    EXPECT_TRUE(Gray(In(Revenge, "BattleButton"))) << "no second revenge while the first is asked for";
    // Called directly, because a tap on a gray button would not get this far. The handler itself
    // has to ignore a second request, and the count of exactly one below confirms it.
    revenge.OnBattleClicked();
    EXPECT_EQ(fights, 0) << "the fight counts once the server has set it up";
    ASSERT_TRUE(PlayUntil([this] { return Service<SceneLoader>().IsLoading(); }));
    EXPECT_EQ(fights, 1);
    heard.Dispose();
    const auto option = LoadingOption();
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(option->showMapButton());
    EXPECT_NE(dynamic_cast<RevengeOverHandler*>(Service<BattleDataProvider>().Data->overHandler.get()), nullptr);
    ASSERT_TRUE(PlayUntil([this] { return OnBattleScene(); }));

    // Back at home the history still offers the revenge, as it was loaded; the server refuses it.
    Service<SceneLoader>().LoadScene(Scenes::HOME_SCENE);
    ASSERT_TRUE(SettleOnTheHomeScene());
    Service<DialogManager>().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(OpenHistory());
    ASSERT_TRUE(app.Tap(std::string(FirstDefence) + "/Revenge"));
    // A revenge already taken is told inside the dialog, in place of the opponent, which is why no
    // toast is expected at the end.
    ASSERT_TRUE(PlayUntil([&] { return app.IsShown(In(Revenge, "Team1/RevengeOnce")); }));
    EXPECT_FALSE(app.IsShown(In(Revenge, "Team1/Loading")));
    EXPECT_FALSE(app.IsShown(In(Revenge, "Team1/Opponent")));
    EXPECT_TRUE(Gray(In(Revenge, "BattleButton")));
    EXPECT_TRUE(Toasts().empty());
}

// A fight that the server does not hand out is not played: the row stops waiting and says so.
TEST_F(FightHistory, ARecordingTheServerDoesNotHaveIsNotPlayed) {
    ASSERT_NE(AttackedOnce(), nullptr);
    Service<DialogManager>().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(OpenHistory());
    auto& row = *app.Find(FirstDefence).GetComponent<BattleResultMessage>();
    // Encoding and decoding makes a separate copy, so the record held by the row keeps its own id
    // while the copy gets one that belongs to no fight. ShowMessage then puts the copy into the
    // same row, and the tap on Replay asks for that id.
    auto unknown = std::make_shared<PVPRecord>();
    unknown->DecodeAt(row.Record()->EncodeToBytes());
    unknown->set_id({'n', 'o', 'n', 'e'});
    row.ShowMessage(unknown);
    ASSERT_TRUE(app.Tap(std::string(FirstDefence) + "/Replay"));
    ASSERT_TRUE(PlayUntil([&] { return !app.IsShown(std::string(FirstDefence) + "/Replay/Loading"); }));
    app.RunFrames(2);
    EXPECT_FALSE(Service<SceneLoader>().IsLoading());
    // Compares the whole list, so a second toast would fail the test as well.
    EXPECT_EQ(Toasts(), std::vector<std::string>{Text("server_error")});
}

// Opened again, the revenge forgets the attacker it showed until the server answers anew; a revenge that the server
// refuses counts no fight and plays none.
TEST_F(FightHistory, ARevengeOpenedAgainStartsOverAndARefusalCountsNoFight) {
    ASSERT_NE(AttackedOnce(), nullptr);
    Service<DialogManager>().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(OpenHistory());
    auto& revenge = History_().Revenge();
    const auto shown = [&] { return app.IsShown(In(Revenge, "Team1/Opponent")); };
    ASSERT_TRUE(app.Tap(std::string(FirstDefence) + "/Revenge"));
    ASSERT_TRUE(PlayUntil(shown));
    app.RunFor(std::chrono::milliseconds(300));
    ASSERT_TRUE(app.Tap(In(Revenge, "CloseButton")));
    app.RunFor(std::chrono::milliseconds(400));

    int fights = 0;
    const auto heard = game->Project().Resolve<Publisher>().Receive<BattlePVPEvent>().Subscribe(
        [&](const BattlePVPEvent&) { ++fights; });
    ASSERT_TRUE(app.Tap(std::string(FirstDefence) + "/Revenge"));
    // Checked before any further frame is run: the opponent from the first opening must already be
    // gone when the dialog opens.
    EXPECT_FALSE(shown());
    EXPECT_TRUE(app.IsShown(In(Revenge, "Team1/Loading")));
    EXPECT_TRUE(Gray(In(Revenge, "BattleButton")));
    // Called while the opponent is still being loaded, when it must do nothing. A revenge started
    // here would show up in `fights`.
    revenge.OnBattleClicked();
    ASSERT_TRUE(PlayUntil(shown));

    // The revenge is taken elsewhere meanwhile, so the server refuses this one.
    const auto id = app.Find(FirstDefence).GetComponent<BattleResultMessage>()->Record()->id();
    std::shared_ptr<RevengePVP::response> elsewhere;
    // Goes to the service past the dialog, which therefore still shows the opponent and leaves its
    // button enabled.
    const auto asked = Service<IGameService>().RevengePVP(id).Subscribe(
        [&](const std::shared_ptr<RevengePVP::response>& answer) { elsewhere = answer; });
    ASSERT_TRUE(PlayUntil([&] { return elsewhere != nullptr; }));
    // This request has to succeed; otherwise the refusal checked below would not come from a
    // revenge already taken.
    ASSERT_EQ(elsewhere->result(), 0);
    ASSERT_TRUE(app.Tap(In(Revenge, "BattleButton")));
    ASSERT_TRUE(PlayUntil([this] { return !Toasts().empty(); }));
    EXPECT_EQ(Toasts(), std::vector<std::string>{Text("server_error")});
    EXPECT_FALSE(Service<SceneLoader>().IsLoading());
    EXPECT_EQ(fights, 0);
    heard.Dispose();
    asked.Dispose();
}

class Leaderboard : public FightHistory {
protected:
    // Runs before SetUp(), so the arena keeps all its rivals and the list is long enough to rank.
    Leaderboard() { oneRival = false; }

    RankingDialog& Ranking() { return *Service<DialogManager>().GetDialog<RankingDialog>(); }
    bool OpenRanking() {
        if (!app.Tap("HomeScreen/Left/Column/Ranking")) return false;
        // The dialog can be shown before its list has come, so both are waited for.
        return PlayUntil([this] { return Ranking().IsShown() && Ranking().Ranking().has_value(); });
    }
    /// What the label at `path` under the row shows: the list's rows all have one name.
    static std::string LabelIn(const Engine::GameObject& row, std::string_view path) {
        // Searches from the row itself, as a path from the scene's root could not tell the rows
        // apart. A missing object or label gives an empty string, which then fails the comparison
        // in the test.
        const auto* at = row.Find(path);
        const auto* label = at ? at->GetComponentInChildren<Engine::Label>(true) : nullptr;
        return label ? label->VisibleText() : "";
    }
};

TEST_F(Leaderboard, RanksThePlayersByTrophiesAndVisitsACastleReadOnly) {
    ASSERT_TRUE(ReachHomeScene());
    ASSERT_TRUE(OpenRanking());
    // A copy of the list, still usable after the dialog is closed and the scene has changed.
    const auto ranks = *Ranking().Ranking();
    ASSERT_GE(ranks.size(), 23u) << "the rivals, the sandbox's players and the player";
    // Descending order; with a strict comparison, players with equal trophies may stand in either
    // order.
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end(),
                               [](const auto& a, const auto& b) { return a->trophies() > b->trophies(); }));
    app.RunFrames(2);
    const auto& list = *app.Find("RankingDialog/Frame/Panel/List").GetComponent<Engine::RecyclingList>();
    // The player's own index, or -1 when the player is not in the list, which the check after the
    // loop rules out.
    int own = -1;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (ranks[i]->id() == Data().player()->id()) own = static_cast<int>(i);
    }
    ASSERT_GE(own, 0);
    // Goes through the rows the list holds at the moment, each with the index of its player. Index
    // 0 shows rank "1" and has a clear background, index 1 shows rank "2" and a background of 0.3
    // alpha. The own row is the one without a Visit button.
    for (const auto& [index, row] : list.Rows()) {
        SCOPED_TRACE(index);
        EXPECT_EQ(LabelIn(*row, "Rank/Number"), std::to_string(index + 1));
        EXPECT_EQ(LabelIn(*row, "Name"), ranks[index]->name());
        EXPECT_EQ(LabelIn(*row, "Trophies/Number"), std::to_string(ranks[index]->trophies()));
        EXPECT_EQ(row->GetComponent<Engine::UiImage>()->Colour().a, index % 2 == 1 ? 0.3f : 0.0f);
        EXPECT_EQ(row->Find("Visit")->ActiveSelf(), index != own);
    }

    // A second opening shows the same list without asking again.
    const auto* held = &*Ranking().Ranking();
    ASSERT_TRUE(app.Tap("RankingDialog/Frame/CloseButton"));
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(OpenRanking());
    EXPECT_EQ(&*Ranking().Ranking(), held);

    const auto first = ranks.front();
    // The player's own row offers no visit, so the first place has to belong to somebody else.
    ASSERT_NE(first->id(), Data().player()->id());
    Engine::GameObject* top = nullptr;
    for (const auto& [index, row] : list.Rows()) {
        if (index == 0) top = row->Find("Visit");
    }
    ASSERT_NE(top, nullptr);
    // Tapped as an object, because the path of a Visit button is the same in each row.
    ASSERT_TRUE(app.TapObject(*top));
    ASSERT_TRUE(SettleOnTheHomeScene());
    auto& castles = Service<GameManager>();
    EXPECT_TRUE(castles.IsVisit());
    EXPECT_EQ(Service<GameInfo>().UserName.Value(), first->name());
    EXPECT_FALSE(app.IsShown("HomeScreen/Left/Column/Ranking")) << "a visited castle offers only the way back";
    ASSERT_TRUE(app.Tap("HomeScreen/Visit/Back"));
    ASSERT_TRUE(SettleOnTheHomeScene());
    EXPECT_TRUE(castles.IsNormal());
    EXPECT_EQ(Service<GameInfo>().UserName.Value(), Data().player()->name());
}

TEST_F(FightHistory, TheDialogsReadWellInEveryLanguage) {
    for (const std::string lang : {"en_us", "zh_cn", "vi"}) {
        SCOPED_TRACE(lang);
        // One attack is enough for the three languages: the later starts load the same defence
        // from the same server. The revenge is opened in each round but not fought, so the
        // opponent can be shown again in the next.
        if (lang == "en_us") {
            ASSERT_NE(AttackedOnce(lang), nullptr);
        } else {
            ASSERT_TRUE(ReachHomeSceneIn(lang));
            app.RunFor(std::chrono::milliseconds(600));
        }
        Service<DialogManager>().HideAllDialog();
        app.RunFor(std::chrono::milliseconds(400));
        ASSERT_TRUE(OpenHistory());
        app.RunFor(std::chrono::milliseconds(400));
        LookAt("BattleResultDialog", History_().Object());
        ASSERT_TRUE(app.Tap(In(History, "Tabs/Attacks")));
        app.RunFor(std::chrono::milliseconds(200));
        LookAt("BattleResultDialog_Attacks", History_().Object());
        // The row with the Revenge button is on the defences tab, so that tab has to be back
        // before the tap.
        ASSERT_TRUE(app.Tap(In(History, "Tabs/Defences")));
        app.RunFrames(2);
        ASSERT_TRUE(app.Tap(std::string(FirstDefence) + "/Revenge"));
        ASSERT_TRUE(PlayUntil([&] { return app.IsShown(In(Revenge, "Team1/Opponent")); }));
        app.RunFor(std::chrono::milliseconds(400));
        LookAt("RevengeDialog", History_().Revenge().Object());
        // Puts away both the revenge and the history, which would otherwise lie over the
        // leaderboard's button.
        Service<DialogManager>().HideAllDialog();
        app.RunFor(std::chrono::milliseconds(400));
        ASSERT_TRUE(app.Tap("HomeScreen/Left/Column/Ranking"));
        ASSERT_TRUE(PlayUntil([this] {
            auto* ranking = Service<DialogManager>().GetDialog<RankingDialog>();
            return ranking->IsShown() && ranking->Ranking().has_value();
        }));
        app.RunFor(std::chrono::milliseconds(400));
        LookAt("RankingDialog", Service<DialogManager>().GetDialog<RankingDialog>()->Object());
    }
}

}  // namespace
}  // namespace Vorn
