// Two players of one clan, each on a device of their own: one founds the clan and the other finds and joins it, one
// asks for food and the other gives, and both send dwellers on a raid, which is fought and pays each by mail.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_info.h"
#include "app/scene_loader.h"
#include "app/server_config_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/view/room_view_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "records/clan_data.h"
#include "records/clan_resource_request.h"
#include "records/game_resource.h"
#include "records/mail_data.h"
#include "records/room_data.h"
#include "social/rules/clan_manager.h"
#include "social/rules/mail_manager.h"
#include "support/app_driver.h"
#include "support/game/two_players.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t HallId = 7;

nlohmann::json ReadJson(const std::filesystem::path& path) { return nlohmann::json::parse(std::ifstream(path)); }
void WriteJson(const std::filesystem::path& path, const nlohmann::json& json) { std::ofstream(path) << json.dump(1); }

/// The shipped rules with the battle's table beside them, where each new castle has a clan hall and the gold to
/// found a clan, a raid team is full with two players' dwellers, and the first stage's boss stands alone with one blow
/// left in it.
std::filesystem::path ClanContent(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path sandbox = folder / "sandbox";
    fs::create_directories(folder);
    fs::copy(Testing::ContentPath("sandbox"), sandbox, fs::copy_options::recursive);
    fs::copy(Testing::ContentPath("battle"), folder / "battle", fs::copy_options::recursive);

    auto account = ReadJson(sandbox / "new_account.json");
    for (auto& resource : account["resource"]) {
        if (resource["type"] == 1) resource["amount"] = 4000;
    }
    account["roomData"].push_back({{"id", HallId},
                                   {"type", static_cast<int>(RoomType::ClanHall)},
                                   {"level", 1},
                                   {"link", 0},
                                   {"gridIndex", {{"x", 0}, {"y", 1}, {"z", 0}}},
                                   {"upgrading", 0}});
    account["globalRoomId"] = HallId + 1;
    WriteJson(sandbox / "new_account.json", account);

    auto config = ReadJson(sandbox / "server_config.json");
    config["commonConfig"]["clanLootMaxUnit"] = 4;
    WriteJson(sandbox / "server_config.json", config);

    const fs::path stage = sandbox / "social" / "loot" / "stages" / "stage_1.json";
    auto boss = ReadJson(stage);
    boss["boss"]["currentHp"] = 1;
    boss["soldiers"] = nlohmann::json::array();
    WriteJson(stage, boss);
    return sandbox;
}

class ClanOfTwo : public Testing::TwoPlayers {
protected:
    ClanOfTwo() { sandboxContent = ClanContent(folder / "content"); }

    static ClanManager& Clans(Testing::Player& player) { return player.Service<ClanManager>(); }
    static ResourceStock& Stock(Testing::Player& player) { return player.Service<ResourceManager>().Stock(); }

    /// A finger on the clan hall's back wall; the action bar has come in afterwards.
    void SelectHall(Testing::Player& player) {
        RoomView& hall = *player.Scene<RoomViewManager>().GetRoomView(HallId);
        const glm::vec3 corner = hall.Transform().Position() + glm::vec3(0.6f, 3.2f, 0.0f);
        const glm::vec3 screen =
            player.Scene<HomeSceneCamera>().Camera().WorldToScreen(corner, Testing::AppDriver::DefaultSurface);
        player.app.TapAt(glm::vec2(screen));
        player.app.RunFor(400ms);
    }
    void Press(Testing::Player& player, std::string_view name) {
        ASSERT_TRUE(player.app.Tap(name));
        player.app.RunFor(400ms);
    }
    void OpenFromBar(Testing::Player& player, std::string_view button) {
        SelectHall(player);
        Press(player, "RoomActionBar/RoomDockerButtonManager/Buttons/" + std::string(button));
    }
    void Enter(Testing::Player& player, std::string_view field, std::string_view text) {
        player.app.Find(field).GetComponent<Engine::InputField>()->SetText("");
        ASSERT_TRUE(player.app.Tap(field));
        player.app.Type(text);
        player.app.RunFrames(2);
    }
    void Close(Testing::Player& player, std::string_view dialog) {
        Press(player, std::string(dialog) + "/Frame/CloseButton");
    }
    /// Picks the first two dwellers in the open picker and sends them.
    void SendTwo(Testing::Player& player) {
        const std::string slots = "ClanLootFighterSelectDialog/Frame/Panel/Units/Viewport/Content";
        Press(player, slots + "/Slot1/Avatar");
        Press(player, slots + "/Slot2/Avatar");
        Press(player, "ClanLootFighterSelectDialog/Frame/Buttons/Ok");
    }
    /// The raid's mail in the player's mailbox, fetched afresh; null while there is none.
    std::shared_ptr<MailData> RaidMail(Testing::Player& player) {
        std::shared_ptr<MailData> found;
        bool done = false;
        auto& mail = player.Service<MailManager>();
        const auto loading = mail.Load().Subscribe([&](bool) { done = true; });
        const bool loaded = FramesUntil([&] { return done; });
        loading.Dispose();
        if (!loaded) return nullptr;
        if (const auto* mails = mail.MailData()) {
            for (const auto& each : *mails) {
                const std::string id(each->id().begin(), each->id().end());
                if (id.rfind("raid-", 0) == 0) found = each;
            }
        }
        return found;
    }
};

TEST_F(ClanOfTwo, TwoPlayersFoundAndJoinAClanGiveFoodAndRaidTogetherForLootByMail) {
    // A founds an open clan.
    OpenFromBar(a, "Clan");
    const std::string edit = "ClanDialog/Frame/Panel/Info/EditPage";
    Enter(a, edit + "/Name/NameInput", "Twin Oaks");
    Press(a, edit + "/Buttons/Create");
    ASSERT_TRUE(FramesUntil([&] { return Clans(a).IsJoinedClan(); }));
    Close(a, "ClanDialog");

    // B finds it by a part of its name and joins it.
    OpenFromBar(b, "Clan");
    Press(b, "ClanDialog/Frame/Tabs/Search/Off");
    Enter(b, "ClanDialog/Frame/Panel/Search/Bar/Search/SearchInput", "twin");
    Press(b, "ClanDialog/Frame/Panel/Search/Bar/Find");
    ASSERT_TRUE(FramesUntil(
        [&] { return b.app.Find("ClanDialog/Frame/Panel/Search/Results/Viewport/Content").ChildCount() > 0; }));
    ASSERT_TRUE(b.app.TapText("Twin Oaks"));
    ASSERT_TRUE(FramesUntil([&] { return b.app.IsShown("ClanDialog/Frame/Panel/Info/InfoPage/Card/Buttons/Join"); }));
    Press(b, "ClanDialog/Frame/Panel/Info/InfoPage/Card/Buttons/Join");
    ASSERT_TRUE(FramesUntil([&] { return Clans(b).IsJoinedClan(); }));
    EXPECT_EQ(Clans(b).ClanData()->name(), "Twin Oaks");
    ASSERT_TRUE(FramesUntil([&] { return Clans(a).ClanData()->members().size() == 2; }));
    b.app.SaveShot("two_clan_joined");
    Close(b, "ClanDialog");

    // A asks for food.
    OpenFromBar(a, "Request");
    Press(a, "RequestResourceDialog/Frame/Panel/Mine/RequestButton");
    Press(a, "RequestResourceConfirmDialog/Frame/Panel/Options/Food");
    Press(a, "RequestResourceConfirmDialog/Frame/Buttons/Confirm");
    ASSERT_TRUE(FramesUntil([&] { return Clans(a).GetMyRequestResourceInfo() != nullptr; }));
    const auto asked = Clans(a).GetMyRequestResourceInfo();
    const std::int32_t aFood = Stock(a).ResourceAmount(ResourceType::Food);

    // B sees the request and gives, tapping twice before the answer: one portion goes.
    ASSERT_TRUE(FramesUntil([&] { return Clans(b).ClanData() && Clans(b).ClanData()->requests().size() == 1; }));
    OpenFromBar(b, "Request");
    const std::string rows = "RequestResourceDialog/Frame/Panel/Requests/List/Viewport/Content";
    ASSERT_TRUE(FramesUntil([&] { return b.app.Find(rows).ChildCount() == 1; }));
    Engine::GameObject& donate = *b.app.Find(rows).Child(0).Find("Donate");
    const std::int32_t bFood = Stock(b).ResourceAmount(ResourceType::Food);
    ASSERT_TRUE(b.app.TapObject(donate));
    ASSERT_TRUE(b.app.TapObject(donate));
    ASSERT_TRUE(FramesUntil([&] { return Stock(a).ResourceAmount(ResourceType::Food) > aFood; }));
    ASSERT_TRUE(b.ServerCaughtUp());
    FramesUntil([] { return false; }, 500ms);
    EXPECT_EQ(Stock(b).ResourceAmount(ResourceType::Food), bFood - asked->donatedAmountEachTime());
    EXPECT_EQ(Stock(a).ResourceAmount(ResourceType::Food), aFood + asked->donatedAmountEachTime());
    EXPECT_EQ(Clans(b).ClanData()->requests().front()->donatedAmount(), asked->donatedAmountEachTime());
    Close(b, "RequestResourceDialog");
    Close(a, "RequestResourceDialog");

    // A assembles a team on the raid's screen, and B joins it from the team list, which fills it.
    OpenFromBar(a, "Loot");
    Press(a, "ClanLootDialog/Frame/Raid");
    ASSERT_TRUE(FramesUntil([&] {
        return a.Service<SceneLoader>().ActiveSceneName() == Scenes::CLAN_LOOT_SCENE &&
               !a.Service<SceneLoader>().IsLoading();
    }));
    a.app.RunFor(600ms);
    Press(a, "ClanLootScene/Flags/Stage1");
    ASSERT_TRUE(FramesUntil([&] { return a.app.IsShown("ClanLootInfoDialog/Frame/Panel/Assemble"); }));
    Press(a, "ClanLootInfoDialog/Frame/Panel/Assemble/Durations/Short");
    SendTwo(a);
    ASSERT_TRUE(FramesUntil([&] { return a.app.IsShown("ClanLootInfoDialog/Frame/Panel/Message"); }));

    OpenFromBar(b, "Loot");
    Press(b, "ClanLootDialog/Frame/Refresh");
    const std::string ready = "ClanLootDialog/Frame/Panel/Ready/List/Viewport/Content";
    ASSERT_TRUE(FramesUntil([&] { return b.app.Find(ready).ChildCount() == 1; }));
    Engine::GameObject& team = b.app.Find(ready).Child(0);
    ASSERT_TRUE(b.app.TapObject(*team.Find("Action")));
    b.app.RunFor(400ms);
    SendTwo(b);
    ASSERT_TRUE(FramesUntil([&] { return !team.Find("Action")->ActiveSelf(); }));

    // The full team fights at once; both finished lists hold the won raid, and each mailbox its loot.
    for (Testing::Player* player : {&a, &b}) {
        const auto mail = RaidMail(*player);
        ASSERT_NE(mail, nullptr) << player->UserId() << " has no mail of the raid";
        EXPECT_FALSE(mail->rewards().empty());
        EXPECT_FALSE(mail->claimed());
    }
}

}  // namespace
}  // namespace Vorn
