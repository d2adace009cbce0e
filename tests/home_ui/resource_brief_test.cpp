// The tip of a resource's counter: a tap on the counter shows what the castle stores of the resource and makes of it
// in an hour, and the tip goes again as a player expects.

#include <string>

#include <gtest/gtest.h>

#include "app/localization.h"
#include "castle/rules/castle_rules.h"
#include "castle/rules/room_manager.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/ui/button.h"
#include "home_screen_fixture.h"
#include "home_ui/rules/home_screen_rules.h"
#include "records/room_data.h"
#include "records/server_room_config.h"

namespace Vorn {
namespace {

class ResourceTip : public Testing::HomeScreenGame {
protected:
    static constexpr const char* Tip = "HomeScreen/Top/Brief";

    void TapCounter(const std::string& counter) {
        ASSERT_TRUE(app.TapObject(app.Find("HomeScreen/Top/Stock/" + counter))) << counter;
        app.RunFrames(2);
    }
    /// A tap at a share of the screen's width and height, from its lower left.
    void TapScreen(glm::vec2 share) {
        app.TapAt(glm::vec2(Testing::AppDriver::DefaultSurface) * share);
        app.RunFrames(2);
    }
    std::string Shown(std::string_view part) { return app.LabelText(std::string(Tip) + "/Panel/" + std::string(part)); }

    /// What the castle's rooms make of a resource in an hour by their level's table, while nobody works in them.
    std::int64_t TablePerHour(ResourceType type) {
        const auto& rules = Service<ResourceManager>().Rules();
        std::int64_t perHour = 0;
        for (const auto& room : Service<RoomManager>().GetAllRooms()) {
            const auto* config = rules.GetResourceRoomConfig(room->RoomType());
            if (!config || config->ResourceType() != type) continue;
            const auto workers = Service<UnitManager>().GetUnitDataInRoom(room->id());
            EXPECT_TRUE(!workers || workers->empty()) << "nobody works there yet";
            const auto& levels = config->levelConfigs();
            const auto entry = std::min<std::size_t>(static_cast<std::size_t>(room->Level() - 1), levels.size() - 1);
            perHour += levels[entry]->productionPerHour() * (room->Link() + 1);
        }
        return perHour;
    }
};

TEST_F(ResourceTip, EachCounterTellsItsResourcesNameStoreAndHourlyMake) {
    auto& localization = Service<ILocalization>();
    int tapped = 0;
    for (const auto type :
         {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber, ResourceType::Iron}) {
        const std::string counter = ToString(type);
        if (!app.IsShown("HomeScreen/Top/Stock/" + counter)) continue;
        TapCounter(counter);
        ASSERT_TRUE(app.IsShown(Tip)) << counter;
        EXPECT_EQ(Shown("Name"), localization.Get(HomeScreenRules::ResourceNameKey(type))) << counter;
        EXPECT_EQ(Shown("Capacity/Value"), std::to_string(Stock().ResourceCapacity(type))) << counter;
        EXPECT_EQ(Shown("Production/Value"), std::to_string(TablePerHour(type))) << counter;
        if (type == ResourceType::Gold) {
            EXPECT_GT(TablePerHour(type), 0) << "the gold mine makes gold";
            app.SaveShot("resource_tip");
        }
        // A tap anywhere closes it.
        TapScreen({0.5f, 0.5f});
        EXPECT_FALSE(app.IsShown(Tip)) << counter;
        ++tapped;
    }
    EXPECT_GE(tapped, 2) << "gold and food are always counted";

    // Diamonds have no tip: their counter takes no tap.
    EXPECT_EQ(app.Find("HomeScreen/Top/Stock/Diamond").GetComponent<Engine::Button>(), nullptr);
}

TEST_F(ResourceTip, ATapOnTheCastleClosesTheTipAndItClosesByItselfAfterAWhile) {
    TapCounter("Food");
    ASSERT_TRUE(app.IsShown(Tip));
    // Over the castle, the tap only closes the tip: the room under it is not selected.
    TapScreen({0.4f, 0.3f});
    EXPECT_FALSE(app.IsShown(Tip));
    EXPECT_EQ(Scene<RoomViewManager>().GetSelectedRoomView(), nullptr);

    TapCounter("Gold");
    ASSERT_TRUE(app.IsShown(Tip));
    app.RunFor(std::chrono::seconds(2));
    EXPECT_TRUE(app.IsShown(Tip));
    app.RunFor(std::chrono::seconds(3));
    EXPECT_FALSE(app.IsShown(Tip));
}

}  // namespace
}  // namespace Vorn
