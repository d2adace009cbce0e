// Gains flying home over the player's castle: resources to their counters, items to the inventory's place.

#include <gtest/gtest.h>

#include "app/dialog_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "home_screen_fixture.h"
#include "home_ui/screen/home_ui_controller.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "records/chest_entry.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "records/rune_entry.h"

namespace Vorn {
namespace {

std::shared_ptr<RewardData> ResourceReward(ResourceType type, std::int64_t amount) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(RewardType::Resource));
    auto resource = std::make_shared<GameResource>();
    resource->set_type(static_cast<std::int64_t>(type));
    resource->set_amount(amount);
    reward->set_resourceReward(resource);
    return reward;
}

std::shared_ptr<RewardData> ChestReward(ChestType type) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(RewardType::Chest));
    auto chest = std::make_shared<ChestEntry>();
    chest->set_chestType(static_cast<std::int64_t>(type));
    reward->set_chestReward(chest);
    return reward;
}

class Flights : public Testing::HomeScreenGame {
protected:
    int Flying(std::string_view prefix) {
        auto& icons = app.Find("ResourcesGetDialog/Icons");
        int shown = 0;
        for (std::size_t i = 0; i < icons.ChildCount(); ++i) {
            shown += icons.Child(i).ActiveSelf() && icons.Child(i).Name().starts_with(prefix);
        }
        return shown;
    }
    Engine::GameObject& Source() { return app.Find("HomeScreen/Right/Settings"); }
};

TEST_F(Flights, AGainBeforeTheOverlayHasShownFliesAndCreditsNothing) {
    auto* flight = Dialogs().GetDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    const auto gold = Stock().ResourceAmount(ResourceType::Gold);
    flight->ResourceCollected(ResourceType::Gold, 100, Source(), true, true);
    app.RunFrames(5);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), gold);
    EXPECT_EQ(Flying("Icon"), 0);
}

TEST_F(Flights, AQuestsThreeRewardsFlyEachToItsOwnPlace) {
    auto* flight = Dialogs().ShowDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    const auto gold = Stock().ResourceAmount(ResourceType::Gold);
    const auto food = Stock().ResourceAmount(ResourceType::Food);
    Stock().ConsumeResource(ResourceType::Gold, 300);
    Stock().ConsumeResource(ResourceType::Food, 300);
    for (const auto& reward : {ResourceReward(ResourceType::Gold, 200), ResourceReward(ResourceType::Food, 100),
                               ChestReward(ChestType::Silver)}) {
        flight->ShowGetReward(*reward, Source(), true, true);
    }
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), gold - 100);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Food), food - 200);
    app.RunFrames(4);
    EXPECT_GE(Flying("Icon"), 2);
    EXPECT_EQ(Flying("Chest"), 1);
    app.SaveShot("fly_to_counters");
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(Flying("Icon"), 0);
    EXPECT_EQ(Flying("Chest"), 0);
    // The counter that icons landed on is back to its size.
    EXPECT_EQ(Scene<HomeUIController>().CounterIcon(ResourceType::Gold)->Object().Transform().LocalScale(),
              glm::vec3(1.0f));
}

// A chest flies as its own kind's picture, at the picture's own size, whichever kind flew from the same icon before.
TEST_F(Flights, AChestFliesAsThePictureOfItsKind) {
    auto* flight = Dialogs().ShowDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    struct Case {
        ChestType type;
        const char* sprite;
    };
    for (const Case& c : {Case{ChestType::Gold, "icon_chest_gold"}, Case{ChestType::Silver, "icon_chest_silver"}}) {
        flight->ShowGetReward(*ChestReward(c.type), Source(), true, true);
        app.RunFrames(2);
        auto& icons = app.Find("ResourcesGetDialog/Icons");
        const Engine::UiImage* shown = nullptr;
        for (std::size_t i = 0; i < icons.ChildCount(); ++i) {
            if (icons.Child(i).ActiveSelf() && icons.Child(i).Name().starts_with("Chest"))
                shown = icons.Child(i).GetComponent<Engine::UiImage>();
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->SpriteName(), c.sprite);
        EXPECT_EQ(shown->Rect().Size(), shown->PreferredSize(0.0f)) << c.sprite;
        app.RunFor(std::chrono::seconds(2));
    }
}

}  // namespace
}  // namespace Vorn
