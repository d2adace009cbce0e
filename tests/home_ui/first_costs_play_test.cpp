// A new castle asks its first prices only in what its counters show: a player who cannot see a resource cannot tell
// whether they hold enough of it, nor how to get more.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/resource_view.h"
#include "castle/view/build_room_dialog.h"
#include "home_ui/dialogs/room_upgrade_dialog.h"
#include "room_actions_game.h"

namespace Vorn {
namespace {

using Testing::RoomActionsGame;

class FirstCostsPlay : public RoomActionsGame {
protected:
    bool CounterShows(ResourceType type) { return app.IsShown("HomeScreen/Top/Stock/" + ToString(type)); }

    /// The prices on screen under `root`, each as "where: resource".
    std::vector<std::string> HiddenCounterCosts(Engine::GameObject& root, const std::string& where) {
        std::vector<std::string> hidden;
        for (const auto* cost : root.GetComponentsInChildren<ResourceView>()) {
            if (!cost->Object().ActiveInHierarchy() || CounterShows(cost->Type())) continue;
            hidden.push_back(where + ": " + ToString(cost->Type()));
        }
        return hidden;
    }
};

TEST_F(FirstCostsPlay, TheBuildMenuAndTheStartingRoomsAskOnlyForShownResources) {
    // The counters a new castle shows are the ground truth; a hidden one must really be hidden.
    ASSERT_TRUE(CounterShows(ResourceType::Gold));
    ASSERT_FALSE(CounterShows(ResourceType::Lumber));

    std::vector<std::string> hidden;
    Dialogs().ShowDialog("BuildRoomDialog");
    app.RunFor(std::chrono::milliseconds(400));
    for (const std::string tab : {"Production", "Training", "Support"}) {
        const std::string other = "BuildRoomDialog/Frame/Tabs/" + tab + "/" + tab + "Tab";
        if (app.IsShown(other)) Press(other);
        auto& list = app.Find("BuildRoomDialog/Frame/Panel/" + tab + "/Viewport/Content");
        const auto entries = list.GetComponentsInChildren<ShopRoomButton>();
        ASSERT_FALSE(entries.empty()) << tab;
        app.SaveShot("first_costs_build_" + tab);
        for (const auto* entry : entries) {
            const auto found = HiddenCounterCosts(entry->Object(), "build " + ToString(entry->Type()));
            hidden.insert(hidden.end(), found.begin(), found.end());
        }
    }
    Dialogs().HasDialogByName("BuildRoomDialog")->Hide();
    app.RunFor(std::chrono::milliseconds(400));

    for (const RoomType type :
         {RoomType::ThroneRoom, RoomType::GoldProduction, RoomType::StrengthTraining, RoomType::LivingRoom}) {
        SCOPED_TRACE(ToString(type));
        TapRoom(type);
        Press("Upgrade");
        ASSERT_NE(Shown<RoomUpgradeDialog>(), nullptr);
        app.SaveShot("first_costs_upgrade_" + ToString(type));
        const auto found =
            HiddenCounterCosts(app.Find("RoomUpgradeDialog/Frame/Panel/CostTime/Costs"), "upgrade " + ToString(type));
        hidden.insert(hidden.end(), found.begin(), found.end());
        Press("RoomUpgradeDialog/Frame/CloseButton");

        // The level after that is met within the first hour too.
        const auto* config = Rooms().Rules().GetRoomConfig(type);
        ASSERT_NE(config, nullptr);
        for (const auto& cost : config->GetUpgradeCost(Room(type)->Level() + 1, 0).value_or(Costs{})) {
            if (!CounterShows(cost->ResourceType())) {
                hidden.push_back("second upgrade " + ToString(type) + ": " + ToString(cost->ResourceType()));
            }
        }
    }
    EXPECT_EQ(hidden, std::vector<std::string>{});
}

}  // namespace
}  // namespace Vorn
