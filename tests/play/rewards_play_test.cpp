// The rewards of the whole client, as its installer binds them, against its local server over real sockets: what a
// claim or a chest pays shows at once where the client pays it, and a restart finds it paid once.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "client/game_app.h"
#include "client/token_password.h"
#include "engine/core/main_thread.h"
#include "engine/inject/container.h"
#include "engine/platform/files.h"
#include "equipment/rules/equipment_card_manager.h"
#include "goals/rules/achievement_manager.h"
#include "goals/rules/chapter_quest_manager.h"
#include "goals/rules/daily_quest_manager.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/open_daily_chest.h"
#include "records/achievement_data.h"
#include "records/achievement_level_data.h"
#include "records/equipment_card_data.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/quest.h"
#include "records/quest_data.h"
#include "records/quest_reward.h"
#include "records/quest_reward_resource.h"
#include "records/reward_data.h"
#include "sandbox/server.h"
#include "shop/rules/iap_manager.h"
#include "shop/rules/reward_manager.h"
#include "support/app_driver.h"
#include "support/game/sandbox_game.h"

namespace Vorn {
namespace {

class RewardsPlay : public Testing::SandboxGame {
protected:
    void SetUp() override {
        MakeDataFolder("rewards");
        StartServer(ServerOptions());
    }

    /// A new game on the device, through its whole start-up; the device keeps the account from one to the next.
    bool StartGame() {
        game.reset();
        MakeGame(server->LoginPort(), nullptr);
        bool ready = false;
        game->onReady = [&ready] { ready = true; };
        game->Reload();
        if (!Play([&] { return ready; })) return false;
        // The castle's start-up passes, which the home scene runs on its way in.
        Service<ResourceManager>().OnGameReady();
        Service<RoomManager>().OnGameReady();
        return true;
    }

    /// Frames until the condition holds; the sockets answer in real time, so each frame lets a moment pass.
    bool Play(const std::function<bool()>& done) { return FramesUntil(done, std::chrono::seconds(20)); }

    std::int32_t Stock(ResourceType type) { return Service<ResourceManager>().Stock().ResourceAmount(type); }
};

TEST_F(RewardsPlay, AQuestAndAnAchievementClaimArePaidOnceAndAgreeAfterARestart) {
    ASSERT_TRUE(StartGame());
    auto& achievements = Service<AchievementManager>();
    ASSERT_TRUE(achievements.AchievementConfigData && !achievements.AchievementConfigData->empty())
        << "the start-up loads the definitions";
    auto& quests = Service<ChapterQuestManager>();
    ASSERT_TRUE(Play([&] { return quests.GetChapterQuestData(4) != nullptr; })) << "the records are seeded";
    ASSERT_TRUE(Play([&] { return !Service<DailyQuestManager>().CurrentDailyQuests.empty(); }))
        << "the day's quests are dealt";
    const auto quest = quests.GetChapterQuest(4);
    ASSERT_EQ(quest->rewards().size(), 1u);
    const auto questType = static_cast<ResourceType>(quest->rewards()[0]->rewardResource()->resourceType());
    const auto questAmount = quest->rewards()[0]->rewardResource()->amount();
    const auto diamonds = Stock(ResourceType::Diamond);
    const auto questResource = Stock(questType);

    Service<Publisher>().Publish(MissionCompleteEvent{1});
    ASSERT_TRUE(Play([&] { return achievements.AchievementCanClaimCount.Value() == 1; }));
    ASSERT_TRUE(quests.GetChapterQuestData(4)->completed());
    const auto won = achievements.GetAchievement(AchievementType::WinPVE, 0);
    ASSERT_NE(won, nullptr);
    const auto paidDiamonds = won->levels()[0]->rewards()[0]->resourceReward()->amount();

    int claims = 0;
    Service<Publisher>().Receive<AchievementClaimRewardEvent>().Subscribe([&](const auto&) { ++claims; });
    achievements.ClaimAchievementReward(won->id(), 1);
    achievements.ClaimAchievementReward(won->id(), 1);
    quests.ClaimChapterQuestReward(quests.GetChapterQuestData(4));
    quests.ClaimChapterQuestReward(quests.GetChapterQuestData(4));
    ASSERT_TRUE(Play([&] { return claims == 2; }));
    EXPECT_EQ(Stock(ResourceType::Diamond), diamonds + paidDiamonds) << "the reward service paid the level once";

    ASSERT_TRUE(StartGame());
    EXPECT_EQ(Stock(ResourceType::Diamond), diamonds + paidDiamonds);
    EXPECT_EQ(Stock(questType), questResource + questAmount) << "the server paid the quest once";
    auto& again = Service<AchievementManager>();
    EXPECT_TRUE(again.IsRewardClaimed(*again.GetEntry(won->id()), 1));
    EXPECT_EQ(again.AchievementCanClaimCount.Value(), 0);
    EXPECT_TRUE(Service<ChapterQuestManager>().GetChapterQuestData(4)->claimed());
}

// The shop's free gold chest holds a card: the server grants it, and the reward service hands it to the collection.
TEST_F(RewardsPlay, ACardFromAChestReachesTheCollectionAtOnceAndIsThereOnceAfterARestart) {
    ASSERT_TRUE(StartGame());
    std::shared_ptr<OpenDailyChest::response> opened;
    Service<IGameService>().OpenDailyChest(ChestType::Gold).Subscribe([&](const auto& answer) { opened = answer; });
    ASSERT_TRUE(Play([&] { return opened != nullptr; }));
    ASSERT_EQ(opened->result(), 0);
    Service<RewardManager>().RewardHander(opened->rewards());
    const auto card = Service<EquipmentCardManager>().GetCardData(1005);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->amount(), 1);

    ASSERT_TRUE(StartGame());
    // Beside the new account's starting card.
    const auto& cards = Service<GameDataLoader>().Data()->equipmentCardData();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1]->equipmentId(), 1005);
    EXPECT_EQ(cards[1]->amount(), 1);
}

// The game ends after the server has granted a purchase and before the answer reaches it, so the store never hears
// that the purchase went through: the next start hands it in again, and nothing is granted twice.
TEST_F(RewardsPlay, APurchaseCutOffBeforeItsConfirmationIsGrantedOnceAfterARestart) {
    ASSERT_TRUE(StartGame());
    auto& shop = Service<IAPManager>();
    ASSERT_TRUE(Play([&] { return shop.ShopProducts.Value() != nullptr; }));
    const auto diamonds = Stock(ResourceType::Diamond);
    const auto pending = dataFolder / "store_pending.json";
    const auto open = [&] { return std::filesystem::exists(pending) && std::filesystem::file_size(pending) > 2; };

    shop.OnPurchaseClicked("vorn.diamonds.80");
    ASSERT_TRUE(Play(open)) << "the store took the purchase";
    app.RunFrames(1);  // the store's word reaches the shop, which asks the server
    // The server grants meanwhile, unheard; on a slow machine it may grant only what the next start hands in again,
    // and the outcome must be the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(open()) << "the game ends before it confirms the purchase to the store";
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(Play([&] { return !open(); })) << "the store hands it in again and the server confirms it";
    EXPECT_EQ(Stock(ResourceType::Diamond), diamonds + 80);

    ASSERT_TRUE(StartGame());
    app.RunFor(std::chrono::milliseconds(200));
    EXPECT_EQ(Stock(ResourceType::Diamond), diamonds + 80) << "granted once";
}

}  // namespace
}  // namespace Vorn
