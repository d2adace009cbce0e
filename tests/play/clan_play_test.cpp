// The clan hall as a player meets it, against the sandbox's clans: founding a clan from the hall's bar, the bar's
// buttons that follow the clan, looking at a found clan and joining it, and asking the clan for food.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "../home_ui/room_actions_game.h"
#include "app/game_info.h"
#include "app/scene_loader.h"
#include "app/server_config_manager.h"
#include "castle/rules/game_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/get_clan_loot_ready_list.h"
#include "records/clan_data.h"
#include "records/clan_loot_assemble_data.h"
#include "records/clan_resource_request.h"
#include "records/game_resource.h"
#include "social/rules/clan_manager.h"
#include "social/view/clan_dialog.h"
#include "social/view/clan_loot_dialog.h"
#include "social/view/request_resource_dialog.h"
#include "support/base/test_data.h"

namespace Vorn {
namespace {

constexpr const char* Clan = "ClanDialog/Frame/Panel/Info";
constexpr const char* Search = "ClanDialog/Frame/Panel/Search";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ClanPlay : public Testing::RoomActionsGame {
protected:
    void SetUp() override {
        // A new account with the gold to found a clan after building its hall, beside the battle's table with which
        // the server fights the raids.
        const auto folder = Testing::FreshTestFolder("clan_play");
        sandboxContent = folder / "sandbox";
        std::filesystem::copy(Testing::ContentPath("sandbox"), sandboxContent,
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(Testing::ContentPath("battle"), folder / "battle",
                              std::filesystem::copy_options::recursive);
        const auto account = sandboxContent / "new_account.json";
        std::string text = ReadText(account);
        const std::string gold = R"({"type": 1, "amount": 2000})";
        ASSERT_NE(text.find(gold), std::string::npos);
        text.replace(text.find(gold), gold.size(), R"({"type": 1, "amount": 4000})");
        std::ofstream(account) << text;

        RoomActionsGame::SetUp();
        if (HasFatalFailure()) return;
        // A new castle may build its clan hall at once, beside the stair over the throne; it stands after its ten
        // seconds.
        const auto hall = Rooms().CreateNewRoom(RoomType::ClanHall, GridIndex(0, 1, 0));
        ASSERT_TRUE(hall);
        // The server's clock keeps pace with the game's, which runs in virtual time.
        serverAhead += 12;
        app.RunFor(std::chrono::seconds(12));
        ASSERT_FALSE(Rooms().IsRoomUpgrading(hall->RoomId()));
        Scene<RoomViewManager>().SelectNoRoom();
        app.RunFor(std::chrono::milliseconds(400));
    }

    ClanManager& Clans() { return game->Project().Resolve<ClanManager>(); }

    void Enter(std::string_view field, std::string_view text) {
        auto& input = *app.Find(field).GetComponent<Engine::InputField>();
        input.SetText("");
        ASSERT_TRUE(app.Tap(field));
        app.Type(text);
        app.RunFrames(2);
    }
    void OpenClanDialog() {
        TapRoom(RoomType::ClanHall);
        Press("RoomActionBar/RoomDockerButtonManager/Buttons/Clan");
        ASSERT_NE(Shown<ClanDialog>(), nullptr);
    }
    bool AwaitClan(bool joined) {
        return FramesUntil([&] { return Clans().IsJoinedClan() == joined; }, std::chrono::seconds(10));
    }
    /// The names on the member rows, in order.
    std::vector<std::string> MemberNames() {
        std::vector<std::string> names;
        auto& list = app.Find(std::string(Clan) + "/InfoPage/Members/List/Viewport/Content");
        for (std::size_t i = 0; i < list.ChildCount(); ++i) {
            names.push_back(list.Child(i).Find("Name")->GetComponent<Engine::Label>()->Text());
        }
        return names;
    }
    /// Searches, and waits for the rows when `found`, else for the hint.
    void FindClan(std::string_view name, bool found = true) {
        if (app.IsShown("ClanDialog/Frame/Tabs/Search/Off")) Press("ClanDialog/Frame/Tabs/Search/Off");
        Enter(std::string(Search) + "/Bar/Search/SearchInput", name);
        const std::string results = std::string(Search) + "/Results/Viewport/Content";
        Press(std::string(Search) + "/Bar/Find");
        ASSERT_TRUE(FramesUntil(
            [&] { return found ? app.Find(results).ChildCount() > 0 : app.IsShown(std::string(Search) + "/Hint"); },
            std::chrono::seconds(10)));
    }
    /// Taps a found clan's row and waits for its page.
    void ShowFound(const std::string& name) {
        ASSERT_TRUE(app.TapText(name));
        ASSERT_TRUE(FramesUntil([&] { return app.LabelText(std::string(Clan) + "/InfoPage/Card/Name") == name; },
                                std::chrono::seconds(10)));
        app.RunFrames(2);
    }
};

TEST_F(ClanPlay, TheHallFoundsAClanAndItsBarThenOffersTheRequestsForThatHall) {
    TapRoom(RoomType::ClanHall);
    EXPECT_TRUE(app.IsShown("RoomActionBar/RoomDockerButtonManager/Buttons/Clan"));
    EXPECT_TRUE(app.IsShown("RoomActionBar/RoomDockerButtonManager/Buttons/Loot"));
    EXPECT_FALSE(app.IsShown("RoomActionBar/RoomDockerButtonManager/Buttons/Request"));
    app.SaveShot("clan_hall_bar");

    OpenClanDialog();
    const std::string edit = std::string(Clan) + "/EditPage";
    ASSERT_TRUE(app.IsShown(edit));
    app.SaveShot("clan_create");
    EXPECT_EQ(app.LabelText(edit + "/Trophies/Value"), "0");
    Press(edit + "/Trophies/Decrease");
    EXPECT_EQ(app.LabelText(edit + "/Trophies/Value"), "0");
    Press(edit + "/Trophies/Increase");
    EXPECT_EQ(app.LabelText(edit + "/Trophies/Value"), "100");
    Press(edit + "/Trophies/Decrease");

    // Two characters are refused before anything is sent.
    Enter(edit + "/Name/NameInput", "Ox");
    Press(edit + "/Buttons/Create");
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_FALSE(Clans().IsJoinedClan());

    const std::int32_t gold = Stock().ResourceAmount(ResourceType::Gold);
    Enter(edit + "/Name/NameInput", "Oxen Guard");
    Press(edit + "/Type/Choices/Private");
    Press(edit + "/Buttons/Create");
    ASSERT_TRUE(AwaitClan(true));
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_EQ(Clans().ClanData()->name(), "Oxen Guard");
    EXPECT_EQ(Clans().ClanData()->type(), static_cast<std::int64_t>(ClanType::Private));
    EXPECT_LT(Stock().ResourceAmount(ResourceType::Gold), gold);
    EXPECT_EQ(app.LabelText(std::string(Clan) + "/InfoPage/Card/Name"), "Oxen Guard");
    EXPECT_TRUE(app.IsShown(std::string(Clan) + "/InfoPage/Card/Buttons/Leave"));
    EXPECT_TRUE(app.IsShown(std::string(Clan) + "/InfoPage/Card/Buttons/Edit"));
    EXPECT_EQ(MemberNames(), std::vector<std::string>{Service<GameInfo>().UserName.Value()});

    // The leader renames the clan; the name follows wherever it is shown.
    Press(std::string(Clan) + "/InfoPage/Card/Buttons/Edit");
    ASSERT_TRUE(app.IsShown(edit + "/Buttons/Save"));
    EXPECT_FALSE(app.IsShown(edit + "/Buttons/Create"));
    EXPECT_EQ(app.Find(edit + "/Name/NameInput").GetComponent<Engine::InputField>()->Text(), "Oxen Guard");
    Enter(edit + "/Name/NameInput", "Oxen Wall");
    Press(edit + "/Buttons/Save");
    ASSERT_TRUE(FramesUntil([&] { return app.IsShown(std::string(Clan) + "/InfoPage"); }, std::chrono::seconds(10)));
    EXPECT_EQ(app.LabelText(std::string(Clan) + "/InfoPage/Card/Name"), "Oxen Wall");
    EXPECT_EQ(Service<GameInfo>().ClanName.Value(), "Oxen Wall");

    // The bar's request button comes with the clan, and opens its dialog for this hall.
    Dialogs().HideAllDialog();
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(app.IsShown("RoomActionBar/RoomDockerButtonManager/Buttons/Request"));
    Press("RoomActionBar/RoomDockerButtonManager/Buttons/Request");
    auto* requests = Shown<RequestResourceDialog>();
    ASSERT_NE(requests, nullptr);
    EXPECT_EQ(requests->GetRoomView(), &View(RoomType::ClanHall));
}

// A clan found by the search stays on the page while the own clan reloads; leaving the own clan lets the player
// join the one found.
TEST_F(ClanPlay, AFoundClanStaysOnThePageWhileTheOwnClanReloadsAndCanBeJoined) {
    OpenClanDialog();
    const std::string edit = std::string(Clan) + "/EditPage";
    Enter(edit + "/Name/NameInput", "Oxen Guard");
    Press(edit + "/Buttons/Create");
    ASSERT_TRUE(AwaitClan(true));

    FindClan("nothing like it", false);
    EXPECT_TRUE(app.IsShown(std::string(Search) + "/Hint"));
    EXPECT_NE(app.LabelText(std::string(Search) + "/Hint").find("nothing like it"), std::string::npos);
    FindClan("wolves");
    ShowFound("Iron Wolves");
    ASSERT_TRUE(app.IsShown(std::string(Clan) + "/InfoPage"));
    EXPECT_EQ(MemberNames(), (std::vector<std::string>{"Maren", "Aldric", "Corwin"}));
    // In a clan already: neither leave nor join for another one.
    EXPECT_FALSE(app.IsShown(std::string(Clan) + "/InfoPage/Card/Buttons/Leave"));
    EXPECT_FALSE(app.IsShown(std::string(Clan) + "/InfoPage/Card/Buttons/Join"));
    app.SaveShot("clan_found");

    const auto before = Clans().ClanData();
    Clans().RefreshClanData(nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Clans().ClanData() != before; }, std::chrono::seconds(10)));
    app.RunFrames(2);
    EXPECT_EQ(MemberNames(), (std::vector<std::string>{"Maren", "Aldric", "Corwin"}));

    // Back on the own clan, leave it; the dialog closes, and the wolves take the player in.
    Press("ClanDialog/Frame/Tabs/Search/Off");
    Press("ClanDialog/Frame/Tabs/Info/Off");
    EXPECT_EQ(app.LabelText(std::string(Clan) + "/InfoPage/Card/Name"), "Oxen Guard");
    Press(std::string(Clan) + "/InfoPage/Card/Buttons/Leave");
    ASSERT_TRUE(AwaitClan(false));
    app.RunFor(std::chrono::milliseconds(600));
    EXPECT_EQ(Shown<ClanDialog>(), nullptr);

    OpenClanDialog();
    FindClan("wolves");
    ShowFound("Iron Wolves");
    ASSERT_TRUE(app.IsShown(std::string(Clan) + "/InfoPage/Card/Buttons/Join"));
    Press(std::string(Clan) + "/InfoPage/Card/Buttons/Join");
    ASSERT_TRUE(AwaitClan(true));
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_EQ(Clans().ClanData()->name(), "Iron Wolves");
    EXPECT_EQ(app.LabelText("ClanDialog/Frame/Tabs/Info/On/Label"), "Your clan");
    EXPECT_TRUE(app.IsShown(std::string(Clan) + "/InfoPage/Card/Buttons/Leave"));
    EXPECT_FALSE(app.IsShown(std::string(Clan) + "/InfoPage/Card/Buttons/Join"));
    EXPECT_EQ(MemberNames().size(), 4u);

    // A soldier's panel on the leader's row offers no rank change; its visit shows the leader's castle.
    auto& rows = app.Find(std::string(Clan) + "/InfoPage/Members/List/Viewport/Content");
    ASSERT_TRUE(app.TapObject(rows.Child(0)));
    app.RunFrames(3);
    const std::string panel = std::string(Clan) + "/InfoPage/MemberPanel/Buttons";
    ASSERT_TRUE(app.IsShown(panel));
    EXPECT_EQ(app.LabelText(panel + "/Name"), "Maren");
    EXPECT_TRUE(app.IsShown(panel + "/Visit"));
    EXPECT_FALSE(app.IsShown(panel + "/Promote"));
    EXPECT_FALSE(app.IsShown(panel + "/Kick"));
    app.SaveShot("clan_member_panel");
    Press(panel + "/Visit");
    ASSERT_TRUE(FramesUntil([&] { return Service<GameManager>().IsVisit() && !Service<SceneLoader>().IsLoading(); },
                            std::chrono::seconds(20)));
}

TEST_F(ClanPlay, AMemberAsksTheClanForWhatTheHallOffers) {
    Clans().JoinClan({'c', 'l', 'a', 'n', '-', 'w', 'o', 'l', 'v', 'e', 's'});
    ASSERT_TRUE(AwaitClan(true));
    TapRoom(RoomType::ClanHall);
    Press("RoomActionBar/RoomDockerButtonManager/Buttons/Request");
    ASSERT_NE(Shown<RequestResourceDialog>(), nullptr);
    const std::string mine = "RequestResourceDialog/Frame/Panel/Mine";
    ASSERT_TRUE(app.IsShown(mine + "/RequestButton"));
    EXPECT_FALSE(app.IsShown(mine + "/Open"));

    Press(mine + "/RequestButton");
    ASSERT_NE(Shown<RequestResourceConfirmDialog>(), nullptr);
    // Nothing picked: a toast, nothing sent.
    Press("RequestResourceConfirmDialog/Frame/Buttons/Confirm");
    ASSERT_NE(Shown<RequestResourceConfirmDialog>(), nullptr);
    Press("RequestResourceConfirmDialog/Frame/Panel/Options/Food");
    EXPECT_EQ(app.LabelText("RequestResourceConfirmDialog/Frame/Panel/Amount/Value"), "100");
    Press("RequestResourceConfirmDialog/Frame/Buttons/Confirm");
    ASSERT_TRUE(
        FramesUntil([&] { return Shown<RequestResourceConfirmDialog>() == nullptr; }, std::chrono::seconds(10)));

    const auto own = Clans().GetMyRequestResourceInfo();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->resourceType(), static_cast<std::int64_t>(ResourceType::Food));
    EXPECT_TRUE(app.IsShown(mine + "/Open"));
    EXPECT_FALSE(app.IsShown(mine + "/RequestButton"));
    EXPECT_EQ(app.LabelText(mine + "/Open/Bar/Amount"), "0 / 100");
    // The own request is listed, without a Donate button.
    auto& rows = app.Find("RequestResourceDialog/Frame/Panel/Requests/List/Viewport/Content");
    ASSERT_EQ(rows.ChildCount(), 1u);
    EXPECT_FALSE(rows.Child(0).Find("Donate")->ActiveSelf());
    app.SaveShot("clan_request");

    // A minute on, the clan's own players give to it, and the player's stock takes each gift as it is told of it.
    const std::int32_t food = Stock().ResourceAmount(ResourceType::Food);
    serverAhead += 61;
    app.RunFor(std::chrono::seconds(61));
    Clans().RefreshClanData(nullptr);
    ASSERT_TRUE(
        FramesUntil([&] { return Stock().ResourceAmount(ResourceType::Food) > food; }, std::chrono::seconds(10)));
    ASSERT_TRUE(
        FramesUntil([&] { return app.LabelText(mine + "/Open/Bar/Amount") != "0 / 100"; }, std::chrono::seconds(10)));
    const auto given = Clans().GetMyRequestResourceInfo()->donatedAmount();
    EXPECT_GT(given, 0);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Food), food + given);
    EXPECT_EQ(app.LabelText(mine + "/Open/Bar/Amount"), std::to_string(given) + " / 100");
}

// The raid list of a seeded clan holds its leader's team; the player joins it with two dwellers and pays for them.
TEST_F(ClanPlay, AMemberJoinsTheLeadersRaidTeamAndPaysForTheFightersSent) {
    Clans().JoinClan({'c', 'l', 'a', 'n', '-', 'w', 'o', 'l', 'v', 'e', 's'});
    ASSERT_TRUE(AwaitClan(true));
    TapRoom(RoomType::ClanHall);
    Press("RoomActionBar/RoomDockerButtonManager/Buttons/Loot");
    ASSERT_NE(Shown<ClanLootDialog>(), nullptr);
    const std::string ready = "ClanLootDialog/Frame/Panel/Ready/List/Viewport/Content";
    // Two refreshes in a row build the list once.
    app.Tap("ClanLootDialog/Frame/Refresh");
    app.Tap("ClanLootDialog/Frame/Refresh");
    ASSERT_TRUE(FramesUntil(
        [&] { return app.Find(ready).ChildCount() > 0 && !app.IsShown("ClanLootDialog/Frame/Panel/Loading"); },
        std::chrono::seconds(10)));
    app.RunFrames(10);
    ASSERT_EQ(app.Find(ready).ChildCount(), 1u);
    Engine::GameObject& row = app.Find(ready).Child(0);
    EXPECT_EQ(row.Find("Captain/Name")->GetComponent<Engine::Label>()->Text(), "Maren");
    EXPECT_TRUE(row.Find("Countdown")->ActiveSelf());
    app.SaveShot("clan_loot_ready");

    ASSERT_TRUE(app.TapObject(*row.Find("Action")));
    app.RunFor(std::chrono::milliseconds(400));
    auto* picker = Shown<ClanLootFighterSelectDialog>();
    ASSERT_NE(picker, nullptr);
    const std::string slots = "ClanLootFighterSelectDialog/Frame/Panel/Units/Viewport/Content";
    Press(slots + "/Slot1/Avatar");
    Press(slots + "/Slot2/Avatar");
    EXPECT_EQ(picker->Selected().size(), 2u);
    EXPECT_TRUE(app.IsShown(slots + "/Slot1/Tick"));
    app.SaveShot("clan_loot_picker");
    const auto perUnit = game->Project().Resolve<ServerConfigManager>().ClanLootCostPerUnit();
    ASSERT_NE(perUnit, nullptr);
    const auto costType = static_cast<ResourceType>(perUnit->type());
    const std::int32_t stock = Stock().ResourceAmount(costType);
    Press("ClanLootFighterSelectDialog/Frame/Buttons/Ok");
    ASSERT_TRUE(FramesUntil([&] { return !row.Find("Action")->ActiveSelf(); }, std::chrono::seconds(10)));
    EXPECT_EQ(Shown<ClanLootFighterSelectDialog>(), nullptr);
    EXPECT_EQ(Stock().ResourceAmount(costType), stock - 2 * static_cast<std::int32_t>(perUnit->amount()));

    // The team fights when its time is up; the player's finished raids hold it, and a tap plays it again.
    serverAhead += 31 * 60;
    app.RunFor(std::chrono::minutes(31));
    Press("ClanLootDialog/Frame/Tabs/Finished/Off");
    const std::string finished = "ClanLootDialog/Frame/Panel/Finished/List/Viewport/Content";
    app.Tap("ClanLootDialog/Frame/Refresh");
    ASSERT_TRUE(FramesUntil([&] { return app.Find(finished).ChildCount() > 0; }, std::chrono::seconds(10)));
    app.RunFrames(2);
    Engine::GameObject& fought = app.Find(finished).Child(0);
    EXPECT_FALSE(fought.Find("Countdown")->ActiveSelf());
    const std::string outcome = fought.Find("Action/Label")->GetComponent<Engine::Label>()->Text();
    EXPECT_TRUE(outcome == "Victory" || outcome == "Defeated") << outcome;
    app.SaveShot("clan_loot_finished");
    ASSERT_TRUE(app.TapObject(*fought.Find("Action")));
    ASSERT_TRUE(FramesUntil(
        [&] {
            return Service<SceneLoader>().ActiveSceneName() == Scenes::BATTLE_SCENE &&
                   !Service<SceneLoader>().IsLoading();
        },
        std::chrono::seconds(20)));
}

// The raid's own screen: the stage's boss and loot, a team of the player's dwellers assembled for half an hour and
// paid for, and the clan's players who join it a minute later.
TEST_F(ClanPlay, AMemberAssemblesATeamOnTheRaidScreenAndTheClanJoinsIt) {
    Clans().JoinClan({'c', 'l', 'a', 'n', '-', 'w', 'o', 'l', 'v', 'e', 's'});
    ASSERT_TRUE(AwaitClan(true));
    TapRoom(RoomType::ClanHall);
    Press("RoomActionBar/RoomDockerButtonManager/Buttons/Loot");
    Press("ClanLootDialog/Frame/Raid");
    auto& scenes = Service<SceneLoader>();
    ASSERT_TRUE(FramesUntil([&] { return scenes.ActiveSceneName() == Scenes::CLAN_LOOT_SCENE && !scenes.IsLoading(); },
                            std::chrono::seconds(20)));
    app.RunFor(std::chrono::milliseconds(600));
    for (const char* stage : {"Stage1", "Stage2", "Stage3"}) {
        EXPECT_TRUE(app.IsShown(std::string("ClanLootScene/Flags/") + stage)) << stage;
    }
    app.SaveShot("clan_loot_scene");

    ASSERT_TRUE(app.Tap("ClanLootScene/Flags/Stage1"));
    const std::string panel = "ClanLootInfoDialog/Frame/Panel";
    ASSERT_TRUE(FramesUntil([&] { return app.IsShown(panel + "/Assemble"); }, std::chrono::seconds(10)));
    EXPECT_NE(app.LabelText(panel + "/Boss/Health/Value"), "0");
    EXPECT_EQ(app.Find(panel + "/Loot/Rewards").ChildCount(), 3u);  // the hidden template and the two rewards
    app.RunFor(std::chrono::milliseconds(400));
    app.SaveShot("clan_loot_stage");

    const auto perUnit = game->Project().Resolve<ServerConfigManager>().ClanLootCostPerUnit();
    const auto costType = static_cast<ResourceType>(perUnit->type());
    const std::int32_t stock = Stock().ResourceAmount(costType);
    Press(panel + "/Assemble/Durations/Short");
    const std::string slots = "ClanLootFighterSelectDialog/Frame/Panel/Units/Viewport/Content";
    Press(slots + "/Slot1/Avatar");
    Press(slots + "/Slot2/Avatar");
    Press("ClanLootFighterSelectDialog/Frame/Buttons/Ok");
    ASSERT_TRUE(FramesUntil([&] { return app.IsShown(panel + "/Message"); }, std::chrono::seconds(10)));
    EXPECT_EQ(app.LabelText(panel + "/Message"), "Your fighters have joined the raid!");
    EXPECT_EQ(Stock().ResourceAmount(costType), stock - 2 * static_cast<std::int32_t>(perUnit->amount()));

    // A minute later the clan's own players have joined the team.
    serverAhead += 61;
    app.RunFor(std::chrono::seconds(61));
    Press("ClanLootInfoDialog/Frame/CloseButton");
    Press("ClanLootScene/Back");
    ASSERT_TRUE(FramesUntil([&] { return scenes.ActiveSceneName() == Scenes::HOME_SCENE && AtHome(); },
                            std::chrono::seconds(20)));
    std::shared_ptr<GetClanLootReadyList::response> teams;
    game->Project().Resolve<IGameService>().GetClanLootReadyList(0, -1).Subscribe(
        [&](const std::shared_ptr<GetClanLootReadyList::response>& answer) { teams = answer; });
    ASSERT_TRUE(FramesUntil([&] { return teams != nullptr; }, std::chrono::seconds(10)));
    const std::string me = Service<GameInfo>().UserId.Value();
    const auto own = std::find_if(teams->data().begin(), teams->data().end(),
                                  [&](const auto& team) { return team->teammate().front() == me; });
    ASSERT_NE(own, teams->data().end());
    EXPECT_GT((*own)->teammate().size(), 1u);
    EXPECT_GT((*own)->units().size(), 2u);
}

}  // namespace
}  // namespace Vorn
