// The end of a battle as the player sees it: the dialog that the battle scene opens once a side has won, with the
// rewards that the battle's reporter hands back, and the ways out. Where this build has no battle scene of its own,
// an empty scene takes its name and the dialog is bound to it as the battle scene binds it.

#include <chrono>
#include <cmath>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/game_info.h"
#include "app/scene_loader.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/view/battle_over_dialog.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "records/chest_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/reward_data.h"

namespace Vorn {
namespace {

constexpr std::int64_t Sword = 1001;
const std::string Frame = "BattleOverDialog/Frame/";

/// A launch's reporter that answers with the list it was given, as a mission with stored rewards does.
class AnsweringOverHandler final : public BattleOverHandler {
public:
    explicit AnsweringOverHandler(BattleRewards answer) : answer(std::move(answer)) {}
    BattleRewards answer;
    int reports = 0;

protected:
    void Over(BattleConstants::Team, SetBattleOverInfo setBattleOverInfo) override {
        ++reports;
        setBattleOverInfo(answer);
    }
};

std::shared_ptr<RewardData> Reward(RewardType type) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(type));
    return reward;
}
std::shared_ptr<RewardData> ResourceReward(ResourceType type, std::int64_t amount, bool premiumOnly = false) {
    auto reward = Reward(RewardType::Resource);
    reward->set_resourceReward(MakeResource(type, amount));
    if (premiumOnly) reward->set_forPremium(true);
    return reward;
}
std::shared_ptr<RewardData> TrophyReward(std::int64_t trophies) {
    auto reward = Reward(RewardType::Trophy);
    reward->set_trophies(trophies);
    return reward;
}
RewardList RichRewards() {
    auto chest = Reward(RewardType::Chest);
    chest->set_chestReward(std::make_shared<ChestEntry>());
    chest->chestReward()->set_chestType(static_cast<std::int64_t>(ChestType::Silver));
    auto item = Reward(RewardType::Equipment);
    item->set_equipmentReward(std::make_shared<EquipmentEntry>());
    item->equipmentReward()->set_equipmentId(Sword);
    auto card = Reward(RewardType::Card);
    card->set_cardReward(std::make_shared<EquipmentCardData>());
    card->cardReward()->set_equipmentId(Sword);
    card->cardReward()->set_level(2);
    return {ResourceReward(ResourceType::Gold, 1200), ResourceReward(ResourceType::Food, 300), chest, item, card,
            ResourceReward(ResourceType::Gold, 600, true), TrophyReward(25)};
}

class BattleOver : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
        if (!Scenes().HasScene(Scenes::BATTLE_SCENE)) {
            Scenes().DefineScene(
                Scenes::BATTLE_SCENE,
                [](Engine::Container& scene) { scene.Bind<Engine::Container>().FromInstance(scene); }, {});
        }
    }
    void TearDown() override {
        BattleDataProvider::Data.reset();
        HomeSceneGame::TearDown();
    }

    SceneLoader& Scenes() { return Service<SceneLoader>(); }
    DialogManager& Dialogs() { return *game->Dialogs(); }

    /// Hands over a battle with this reporter and loads the battle scene with this option.
    void StartBattle(std::shared_ptr<BattleOverHandler> reporter, std::shared_ptr<BattleViewOption> option) {
        BattleDataProvider::Data = BattleDataProvider::Create({}, {}, {}, 0, std::move(reporter));
        ASSERT_TRUE(Scenes().LoadScene(Scenes::BATTLE_SCENE, std::make_shared<BattleSceneLoaderHelper>(option)));
        ASSERT_TRUE(app.RunUntil([] { return !SceneLoader::IsLoading(); }, std::chrono::seconds(10)));
        app.RunFrames(2);
        ASSERT_EQ(Scenes().ActiveSceneName(), Scenes::BATTLE_SCENE);
        BindBattleOverDialog(Dialogs(), Scenes::BATTLE_SCENE, Scenes().SceneContainer());
    }
    BattleOverDialog& End(bool win) {
        auto* dialog = Dialogs().GetDialog<BattleOverDialog>();
        EXPECT_NE(dialog, nullptr);
        dialog->Show(win, win ? BattleConstants::Team::_0 : BattleConstants::Team::_1);
        app.RunFrames(1);
        return *dialog;
    }
    bool Shown(std::string_view part) { return app.IsShown(Frame + std::string(part)); }
    std::size_t Tiles(std::string_view list) { return app.Find(Frame + std::string(list)).ChildCount(); }
    void SetWonBattles(std::int32_t count) { GameInfo::Instance().ShowPvePremiumReward.SetValue(count); }
    std::int32_t WonBattles() { return GameInfo::Instance().ShowPvePremiumReward.Value(); }

    std::shared_ptr<BattleViewOption> option = std::make_shared<BattleViewOption>();
};

TEST_F(BattleOver, AWinListsTheRewardsTurnsTheCardsAndOffersTheWaysOutOnlyAtTheEnd) {
    SetWonBattles(3);
    StartBattle(std::make_shared<AnsweringOverHandler>(RichRewards()), option);
    End(true);
    EXPECT_TRUE(Shown("Victory"));
    EXPECT_FALSE(Shown("Defeat"));
    EXPECT_FALSE(Shown("Buttons/Home"));
    EXPECT_EQ(Tiles("Panel/Rewards/Items"), 2u);
    EXPECT_TRUE(Shown("Panel/Rewards/Items/Card/Back")) << "a card comes face down";

    app.RunFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(Shown("Panel/Rewards/Items/Card/Back"));
    EXPECT_TRUE(Shown("Panel/Rewards/Resources"));
    EXPECT_EQ(Tiles("Panel/Rewards/Resources"), 3u);
    EXPECT_TRUE(Shown("Panel/Rewards/Heading"));
    EXPECT_TRUE(Shown("Trophies"));
    EXPECT_EQ(app.LabelText(Frame + "Trophies/Number"), "+25");
    EXPECT_FALSE(Shown("Buttons/Home"));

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
    for (const Case& c : {Case{0, true, 1}, Case{2, true, 3}, Case{3, false, 3}}) {
        SCOPED_TRACE(c.before);
        SetWonBattles(c.before);
        option = std::make_shared<BattleViewOption>();
        StartBattle(std::make_shared<AnsweringOverHandler>(RichRewards()), option);
        End(true);
        app.RunFor(std::chrono::seconds(2));
        EXPECT_TRUE(Shown("Buttons/Home"));
        EXPECT_EQ(Shown("Buttons/Map"), !c.ledHome);
        EXPECT_EQ(Shown("Buttons/Replay"), !c.ledHome);
        EXPECT_EQ(Shown("Buttons/Hand"), c.ledHome);
        EXPECT_EQ(Shown("Panel/Rewards/Premium/List"), !c.ledHome);
        EXPECT_EQ(option->showMapButton(), !c.ledHome) << "the option keeps the buttons off, also into a replay";
        EXPECT_EQ(WonBattles(), c.after);
    }
}

TEST_F(BattleOver, ADefeatOffersTheWaysOutAtOnceAndShowsTheTrophiesLost) {
    SetWonBattles(5);
    auto reporter = std::make_shared<AnsweringOverHandler>(RewardList{TrophyReward(-10)});
    StartBattle(reporter, option);
    End(false);
    EXPECT_EQ(reporter->reports, 1);
    EXPECT_TRUE(Shown("Defeat"));
    EXPECT_FALSE(Shown("Victory"));
    EXPECT_TRUE(Shown("Buttons/Home"));
    EXPECT_TRUE(Shown("Buttons/Map"));
    EXPECT_TRUE(Shown("Trophies"));
    EXPECT_EQ(app.LabelText(Frame + "Trophies/Number"), "-10");
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(WonBattles(), 5);
    EXPECT_FALSE(Shown("Panel/Rewards/Resources"));
}

// The buttons of a win come at the end of the rewards' display; a win with nothing to display still needs a way out.
TEST_F(BattleOver, AWinWithoutARewardListStillOffersTheWayOut) {
    SetWonBattles(5);
    for (const auto& reporter : {std::shared_ptr<BattleOverHandler>(std::make_shared<AnsweringOverHandler>(std::nullopt)),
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
    EXPECT_TRUE(Shown("Panel/Rewards"));
    EXPECT_FALSE(Shown("Buttons/Home"));
    app.RunFor(std::chrono::milliseconds(550));
    EXPECT_TRUE(Shown("Buttons/Home"));
    EXPECT_FALSE(Shown("Panel/Rewards/Heading"));
    EXPECT_FALSE(Shown("Trophies"));
}

TEST_F(BattleOver, ReplayPlaysTheSameRecordAgainWithTheSameOptionAndReportsNothing) {
    SetWonBattles(5);
    option->SetShowMapButton(false);
    auto reporter = std::make_shared<AnsweringOverHandler>(RichRewards());
    StartBattle(reporter, option);
    const std::shared_ptr<BattleData> record = BattleDataProvider::Data;
    End(true);
    app.RunFor(std::chrono::seconds(2));
    EXPECT_FALSE(Shown("Buttons/Map"));

    ASSERT_TRUE(app.Tap(Frame + "Buttons/Replay"));
    EXPECT_EQ(BattleDataProvider::Data, record);
    EXPECT_NE(std::dynamic_pointer_cast<ReplayOverHandler>(record->overHandler), nullptr);
    ASSERT_TRUE(Scenes().CurrentScene());
    EXPECT_EQ(Scenes().CurrentScene()->sceneName, Scenes::BATTLE_SCENE);
    const auto* helper = dynamic_cast<const BattleSceneLoaderHelper*>(Scenes().CurrentScene()->dataLoader.get());
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->Option(), option);
    ASSERT_TRUE(app.RunUntil([] { return !SceneLoader::IsLoading(); }, std::chrono::seconds(10)));
    EXPECT_EQ(reporter->reports, 1);
}

TEST_F(BattleOver, HomeAndMapLoadTheScenesThatTheOptionNames) {
    SetWonBattles(5);
    for (const auto& [button, scene] : {std::pair{"Buttons/Home", Scenes::HOME_SCENE}, {"Buttons/Map", Scenes::MAP_SCENE}}) {
        StartBattle(std::make_shared<AnsweringOverHandler>(std::nullopt), option);
        End(false);
        ASSERT_TRUE(app.Tap(Frame + button));
        ASSERT_TRUE(app.RunUntil([] { return !SceneLoader::IsLoading(); }, std::chrono::seconds(10)));
        EXPECT_EQ(Scenes().ActiveSceneName(), scene);
    }
}

// Each character in its own size, a wave between 100 and 120 running along the title; one character only swells.
TEST(BattleOverTitle, TheWaveSizesEveryCharacterBetweenOneHundredAndOneHundredTwenty) {
    const std::regex part("<size=(\\d+)>([^<]+)</size>");
    for (const std::string title : {"Victory", "胜利", "V"}) {
        std::set<int> sizes;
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
            EXPECT_EQ(letters, title);
        }
        EXPECT_GT(sizes.size(), 10u) << title << " does not wave";
    }
}

}  // namespace
}  // namespace Vorn
