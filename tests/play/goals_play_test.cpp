// The quests, the achievements and the daily login rewards as a player claims them, by taps alone over the real
// sandbox; each restart finds in the stock what the screens credited, and a day later the next login reward waits.
// A quest's equipment reaches the inventory at once, from the server's copy.
// And the rate prompt, which a first win of one of a few missions brings to the next home screen, once.

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_info.h"
#include "app/publisher.h"
#include "app/scene_loader.h"
#include "castle/rules/resource_manager.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "equipment/rules/inventory_manager.h"
#include "goals/rules/achievement_manager.h"
#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "shop/view/rate_us.h"
#include "support/game/workshop_content.h"

namespace Vorn {
namespace {

using Amounts = std::map<ResourceType, std::int32_t>;

constexpr std::string_view QuestDetail = "QuestDialog/Frame/Panel/Detail/Info";
constexpr std::int64_t RaiseTheThrone = 3;  // chapter 1: the throne at level 2
constexpr std::int64_t SignIn = 1001;
constexpr std::int64_t CraftOne = 1005;
constexpr std::int64_t GoldMineLevels = 7;  // its first level asks for a gold mine at level 2

/// A new account whose throne and gold mine already stand at level 2: the chapter's throne quest is done as soon as
/// the chapter is shown, and the gold mine's achievement as soon as the achievements are.
class GoalsPlay : public Testing::HomeSceneGame {
protected:
    GoalsPlay() {
        sandboxContent = Testing::SandboxWithWorkshop("goals-play", [](nlohmann::json& account) {
            for (auto& room : account["roomData"]) {
                if (room["type"] == 11 || room["type"] == 20) room["level"] = 2;
            }
            // Room in the storage for every gold reward.
            for (auto& resource : account["resource"]) {
                if (resource["type"] == 1) resource["amount"] = 0;
            }
        });
    }
    ~GoalsPlay() override { std::filesystem::remove_all(sandboxContent); }

    void Press(std::string_view name) {
        ASSERT_TRUE(app.Tap(name)) << name;
        app.RunFor(std::chrono::milliseconds(500));
    }

    Amounts Stock() {
        auto& stock = game->Project().Resolve<ResourceManager>().Stock();
        Amounts amounts;
        for (const auto type : {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber,
                                ResourceType::Iron, ResourceType::Diamond}) {
            amounts[type] = stock.ResourceAmount(type);
        }
        return amounts;
    }

    static std::string Row(std::string_view tab, std::int64_t questId) {
        return "QuestDialog/Frame/Panel/" + std::string(tab) + "/List/Viewport/Content/Quest" + std::to_string(questId);
    }

    /// The game started anew after the server has taken everything, at the home scene.
    bool Restart() { return ReachHomeSceneIn("en_us"); }

    /// Out to the world map and home again, as from a mission.
    bool BackHome() {
        auto& scenes = game->Project().Resolve<SceneLoader>();
        for (const char* scene : {Scenes::MAP_SCENE, Scenes::HOME_SCENE}) {
            if (!scenes.LoadScene(scene)) return false;
            if (!PlayUntil([&] { return !scenes.IsLoading() && scenes.ActiveSceneName() == scene; })) return false;
        }
        app.RunFor(std::chrono::milliseconds(600));
        return true;
    }

    std::string SpriteOf(const std::string& name) {
        auto* image = app.Find(name).GetComponent<Engine::UiImage>();
        return image ? image->SpriteName() : std::string();
    }

    bool RateAsked() {
        auto* dialog = game->Dialogs()->HasDialogByName(RateDialog::DialogName);
        return dialog && (dialog->IsShown() || dialog->IsShowing());
    }
};

TEST_F(GoalsPlay, QuestsAnAchievementAndLoginRewardsAreClaimedByTapsAndKeptByTheServer) {
    ASSERT_TRUE(ReachHomeScene());
    EXPECT_FALSE(app.IsShown("HomeScreen/Right/Column/DailyLogin")) << "a new account has no streak yet";

    // The chapter: the throne quest is done, and its claim flies and credits its gold.
    Press("HomeScreen/Left/Column/Quests");
    EXPECT_EQ(app.LabelText("QuestDialog/Frame/Panel/Chapter/Title"), "Chapter 1");
    EXPECT_TRUE(app.IsShown(Row("Chapter", RaiseTheThrone) + "/Done"));
    EXPECT_EQ(app.LabelText("HomeScreen/Left/Column/Quests/Badge/Count"), "2") << "the throne and the day's sign-in";
    // The chapter's strip counts its quests done, and a tap on it shows the chapter's own quest with no row chosen.
    const std::string stage = "QuestDialog/Frame/Panel/Chapter/Stage";
    EXPECT_EQ(app.LabelText(stage + "/Progress/Label"), "1 / 4") << "the throne, of the chapter's four";
    EXPECT_FALSE(app.IsShown(stage + "/Done"));
    EXPECT_TRUE(app.IsShown(Row("Chapter", RaiseTheThrone) + "/Selected")) << "the quest that waits comes first";
    Press(stage);
    EXPECT_FALSE(app.IsShown(Row("Chapter", RaiseTheThrone) + "/Selected"));
    EXPECT_EQ(app.LabelText(std::string(QuestDetail) + "/Progress/Label"), "1 / 4");
    EXPECT_FALSE(app.IsShown(std::string(QuestDetail) + "/Buttons/Go")) << "a chapter is done by its quests";
    Press(Row("Chapter", RaiseTheThrone));
    EXPECT_EQ(app.LabelText(std::string(QuestDetail) + "/Progress/Label"), "1 / 1");
    EXPECT_FALSE(app.IsShown(std::string(QuestDetail) + "/Buttons/Go")) << "nothing left to go and do";
    auto before = Stock();
    Press(std::string(QuestDetail) + "/Buttons/Claim");
    EXPECT_EQ(Stock()[ResourceType::Gold], before[ResourceType::Gold] + 300);
    EXPECT_TRUE(app.IsShown(Row("Chapter", RaiseTheThrone) + "/Claimed"));
    EXPECT_FALSE(app.IsShown(Row("Chapter", RaiseTheThrone) + "/Done"));

    // A quest still to do: its go button opens the build menu and closes the quests.
    Press(Row("Chapter", 1));
    Press(std::string(QuestDetail) + "/Buttons/Go");
    EXPECT_TRUE(game->Dialogs()->HasDialogByName("BuildRoomDialog")->IsShown());
    EXPECT_FALSE(game->Dialogs()->HasDialogByName("QuestDialog")->IsShown());
    Press("BuildRoomDialog/Frame/CloseButton");
    Press("HomeScreen/Left/Column/Quests");

    // The day's sign-in.
    Press("QuestDialog/Frame/Tabs/Daily/Off");
    EXPECT_NE(app.LabelText("QuestDialog/Frame/Panel/Daily/Reset/Time"), "Loading...") << "the reset counts down";
    // A craft of the day leads to the workshop.
    Press(Row("Daily", CraftOne));
    Press(std::string(QuestDetail) + "/Buttons/Go");
    EXPECT_TRUE(game->Dialogs()->HasDialogByName("EquipmentWorkshopRoomDialog")->IsShown());
    Press("EquipmentWorkshopRoomDialog/Frame/CloseButton");
    Press("HomeScreen/Left/Column/Quests");
    Press("QuestDialog/Frame/Tabs/Daily/Off");
    Press(Row("Daily", SignIn));
    before = Stock();
    Press(std::string(QuestDetail) + "/Buttons/Claim");
    EXPECT_EQ(Stock()[ResourceType::Gold], before[ResourceType::Gold] + 100);
    EXPECT_FALSE(app.IsShown("HomeScreen/Left/Column/Quests/Badge")) << "nothing else waits";
    // A new day's list brings the dialog back to the chapter page, with the chapter's rows on it.
    game->Project().Resolve<Publisher>().Publish(DailyQuestInitEvent{});
    app.RunFrames(2);
    EXPECT_TRUE(app.IsShown("QuestDialog/Frame/Panel/Chapter"));
    EXPECT_FALSE(app.IsShown("QuestDialog/Frame/Panel/Daily"));
    EXPECT_TRUE(app.IsShown(Row("Chapter", RaiseTheThrone)));
    Press("QuestDialog/Frame/CloseButton");

    // The gold mine's achievement: reported as the achievements first show, then claimed, and its star lit.
    Press("HomeScreen/Left/Column/Achievements");
    const std::string row =
        "AchievementDialog/Frame/Panel/List/Viewport/Content/Achievement" + std::to_string(GoldMineLevels);
    ASSERT_TRUE(PlayUntil([&] { return app.IsShown(row + "/Claim"); }));
    EXPECT_EQ(app.LabelText("HomeScreen/Left/Column/Achievements/Badge/Count"), "1");
    // Shown again, the claimable achievement comes first.
    Press("AchievementDialog/Frame/CloseButton");
    Press("HomeScreen/Left/Column/Achievements");
    EXPECT_EQ(app.Find(row).SiblingIndex(), 0u);
    before = Stock();
    Press(row + "/Claim");
    ASSERT_TRUE(PlayUntil([&] { return Stock()[ResourceType::Diamond] == before[ResourceType::Diamond] + 5; }));
    ASSERT_TRUE(PlayUntil([&] { return app.IsShown(row + "/Stars"); }));
    EXPECT_FALSE(app.IsShown("HomeScreen/Left/Column/Achievements/Badge"));
    auto& achievements = game->Project().Resolve<AchievementManager>();
    EXPECT_EQ(achievements.AchievementCanClaimCount.Value(), 0);
    Press("AchievementDialog/Frame/CloseButton");
    auto paid = Stock();

    // The next start: what the screens credited, the server paid too. Today's login reward waits.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Stock(), paid);
    ASSERT_TRUE(app.IsShown("HomeScreen/Right/Column/DailyLogin/Badge"));
    Press("HomeScreen/Right/Column/DailyLogin");
    const std::string day = "DailyLoginDialog/Frame/Panel/Days/Day";
    EXPECT_TRUE(app.IsShown(day + "1/Today"));
    EXPECT_FALSE(app.IsShown(day + "2/Claim")) << "tomorrow's is locked";
    EXPECT_EQ(SpriteOf(day + "1/Tile"), "daily_unclaimed");
    EXPECT_EQ(SpriteOf(day + "1/Ribbon"), "button_gold");
    before = Stock();
    Press(day + "1/Claim");
    EXPECT_EQ(Stock()[ResourceType::Gold], before[ResourceType::Gold] + 500);
    EXPECT_TRUE(app.IsShown(day + "1/Claimed"));
    EXPECT_EQ(SpriteOf(day + "1/Tile"), "daily_claimed") << "a claimed day's look";
    EXPECT_EQ(SpriteOf(day + "1/Ribbon"), "button_grey");
    EXPECT_FALSE(app.IsShown("HomeScreen/Right/Column/DailyLogin/Badge"));
    paid = Stock();

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Stock(), paid) << "the day was paid once";
    EXPECT_FALSE(app.IsShown("HomeScreen/Right/Column/DailyLogin/Badge"));

    // A day later the second day's reward waits, and the first stays claimed.
    serverAhead += 24 * 60 * 60;
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(app.IsShown("HomeScreen/Right/Column/DailyLogin/Badge"));
    Press("HomeScreen/Right/Column/DailyLogin");
    EXPECT_TRUE(app.IsShown(day + "1/Claimed"));
    EXPECT_TRUE(app.IsShown(day + "2/Today"));
    before = Stock();
    Press(day + "2/Claim");
    EXPECT_EQ(Stock()[ResourceType::Food], before[ResourceType::Food] + 500);
    paid = Stock();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Stock(), paid);
}

/// The same account with more gold than its storage holds.
class FullStoragePlay : public GoalsPlay {
protected:
    FullStoragePlay() {
        std::filesystem::remove_all(sandboxContent);
        sandboxContent = Testing::SandboxWithWorkshop("goals-full", [](nlohmann::json& account) {
            for (auto& room : account["roomData"]) {
                if (room["type"] == 11) room["level"] = 2;
            }
            for (auto& resource : account["resource"]) {
                if (resource["type"] == 1) resource["amount"] = 1000000;
            }
        });
    }
};

/// The same account, with a sword beside the throne quest's gold on the server's copy of the chapter table.
class EquipmentQuestPlay : public GoalsPlay {
protected:
    static constexpr std::int64_t Sword = 1001;

    EquipmentQuestPlay() {
        const auto table = sandboxContent / "goals" / "chapter_quests.json";
        auto quests = nlohmann::json::parse(std::ifstream(table));
        auto& list = quests.is_array() ? quests : quests.begin().value();
        for (auto& quest : list) {
            if (quest["id"] == RaiseTheThrone)
                quest["rewards"].push_back({{"rewardType", 2}, {"rewardEquipment", {{"equipmentId", Sword}}}});
        }
        std::ofstream(table) << quests.dump();
    }

    std::size_t Swords() {
        const auto& items = game->Project().Resolve<InventoryManager>().InventoryData;
        if (!items) return 0;
        return std::count_if(items->begin(), items->end(), [](const auto& item) {
            return item && item->item() && item->item()->equipmentItem() &&
                   item->item()->equipmentItem()->equipmentId() == Sword;
        });
    }
};

// The server hands out the sword, and the inventory, loaded again on the claim, finds it there at once.
TEST_F(EquipmentQuestPlay, AQuestsEquipmentReachesTheInventoryAtOnceAndIsThereAfterARestart) {
    ASSERT_TRUE(ReachHomeScene());
    // The records the server seeded from its table, with the sword, come with the next start.
    ASSERT_TRUE(Restart());
    const std::size_t before = Swords();
    Press("HomeScreen/Left/Column/Quests");
    Press(Row("Chapter", RaiseTheThrone));
    auto& rewards = app.Find(std::string(QuestDetail) + "/Rewards");
    std::size_t shown = 0;
    for (std::size_t i = 0; i < rewards.ChildCount(); ++i) shown += rewards.Child(i).ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2u) << "the sword shows beside the gold";
    app.SaveShot("quest_equipment_reward");
    Press(std::string(QuestDetail) + "/Buttons/Claim");
    ASSERT_TRUE(PlayUntil([&] { return Swords() == before + 1; })) << "the inventory has the sword at once";
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Swords(), before + 1) << "the server kept it, once";
}

// A reward beyond the storage is cut off alike on both sides: the server keeps what the screen shows.
TEST_F(FullStoragePlay, AQuestRewardBeyondTheStorageIsCutOffByTheServerAsOnTheScreen) {
    ASSERT_TRUE(ReachHomeScene());
    Press("HomeScreen/Left/Column/Quests");
    Press(Row("Chapter", RaiseTheThrone));
    Press(std::string(QuestDetail) + "/Buttons/Claim");
    Press("QuestDialog/Frame/CloseButton");
    const auto paid = Stock();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Stock(), paid);
}

// The question waits for the next home screen after a first win of a trigger mission, comes once, and is the
// signed-in player's own: the keys carry the player's id.
TEST_F(GoalsPlay, TheRatePromptComesOnceAfterAFirstWinOfATriggerMission) {
    ASSERT_TRUE(ReachHomeScene());
    auto& bus = game->Project().Resolve<Publisher>();
    bus.Publish(MissionCompleteEvent{7});
    ASSERT_TRUE(BackHome());
    EXPECT_FALSE(RateAsked()) << "mission 7 asks nothing";

    bus.Publish(MissionCompleteEvent{6});
    EXPECT_FALSE(RateAsked()) << "asked on the home screen that follows, not during the battle";
    ASSERT_TRUE(BackHome());
    ASSERT_TRUE(RateAsked());
    Press("RateDialog/Frame/Buttons/Cancel");
    EXPECT_FALSE(RateAsked());
    ASSERT_TRUE(BackHome());
    EXPECT_FALSE(RateAsked()) << "asked once";

    bus.Publish(MissionCompleteEvent{6});
    ASSERT_TRUE(BackHome());
    EXPECT_FALSE(RateAsked()) << "a mission asks at most once";

    const auto user = game->Project().Resolve<GameInfo>().UserId.Value();
    auto& preferences = game->Project().Resolve<Engine::Preferences>();
    EXPECT_TRUE(preferences.HasKey(RateUsHelper::GetLevelPassKey(user, 6)));
    EXPECT_FALSE(preferences.HasKey(RateUsHelper::GetLevelPassKey("new", 6))) << "kept for the player, not the device";

    // After "later" the next trigger mission asks again; after rating, none does.
    bus.Publish(MissionCompleteEvent{12});
    ASSERT_TRUE(BackHome());
    ASSERT_TRUE(RateAsked());
    Press("RateDialog/Frame/Buttons/OK");
    EXPECT_TRUE(preferences.HasKey(RateUsHelper::RateUsKey(user)));
    bus.Publish(MissionCompleteEvent{20});
    ASSERT_TRUE(BackHome());
    EXPECT_FALSE(RateAsked());
}

}  // namespace
}  // namespace Vorn
