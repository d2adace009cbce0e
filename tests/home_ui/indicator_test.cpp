// The produce marker over a room of the player's castle, which collects the room's holding into the stock.

#include <gtest/gtest.h>

#include "castle/rules/resource_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "kit/home_scene_object_indicator.h"
#include "records/room_data.h"
#include "records/room_production_holding.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

/// The starting castle's gold mine, its holding and the stock it collects into.
class ProduceMarker : public HomeLifeGame {
protected:
    static constexpr std::int64_t GoldMine = 3;

    // The marker's template is built from registered components, so this type must be known before
    // Marker() makes one.
    void Register(Engine::ComponentRegistry& registry) override {
        registry.Add<ResourceCollectableIndicator>("ResourceCollectableIndicator");
    }

    // Replaces whatever the mine held with a new holding of gold.
    void Hold(std::int64_t amount) {
        auto holding = std::make_shared<RoomProductionHolding>();
        holding->set_resourceType(static_cast<std::int64_t>(ResourceType::Gold));
        holding->set_amount(amount);
        Room(GoldMine)->set_productionHolding(holding);
    }
    /// Leaves `free` gold of room in the store.
    void LeaveRoom(std::int32_t free) {
        // The store is emptied first and then filled to capacity minus the wanted room, so the
        // result does not depend on what the castle started with. With 50 left free, exactly 50
        // more gold fits.
        auto& stock = Stock();
        stock.ConsumeResource(ResourceType::Gold, stock.ResourceAmount(ResourceType::Gold));
        stock.AddResource(ResourceType::Gold, stock.ResourceCapacity(ResourceType::Gold) - free);
    }
    ResourceStock& Stock() { return Service<ResourceManager>().Stock(); }

    // Makes the marker over the mine and runs one frame. Call LeaveRoom and Hold first, as the
    // tests do, because they read the marker's shaking and frame colour straight afterwards.
    ResourceCollectableIndicator& Marker() {
        auto& marker = Make<ResourceCollectableIndicator>("home_ui/indicators/resource_collectable_view");
        marker.RoomId = GoldMine;
        marker.Set(false, ResourceType::Gold);
        app.RunFrames(1);
        return marker;
    }
    // White is the frame's normal colour; the tests take any other colour to mean a full store.
    glm::vec4 FrameColour(ResourceCollectableIndicator& marker) {
        return marker.Object().Find("Canvas/Frame")->GetComponent<Engine::UiImage>()->Colour();
    }
};

// Room for 1000 takes the whole 120, so the holding is emptied and the marker switches itself off.
TEST_F(ProduceMarker, ATapCollectsTheHoldingIntoTheStockAndTheEmptiedMarkerGoes) {
    LeaveRoom(1000);
    Hold(120);
    const auto before = Stock().ResourceAmount(ResourceType::Gold);
    auto& marker = Marker();
    EXPECT_EQ(marker.Object().Layer(), 11);
    EXPECT_TRUE(marker.IsShaking());
    EXPECT_EQ(FrameColour(marker), glm::vec4(1.0f));

    ASSERT_TRUE(marker.CanTrigger());
    marker.Trigger();
    // The credit arrives within Trigger itself, before another frame runs and before any icon
    // lands.
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), before + 120);
    EXPECT_FALSE(marker.Object().ActiveSelf());
    // The gold flies to its counter too, and is not counted twice.
    auto* flight = game->Dialogs()->HasDialogByName(ResourcesGetDialog::DialogName);
    ASSERT_NE(flight, nullptr);
    // No frame has run since the tap, so the dialog may still be opening.
    EXPECT_TRUE(flight->IsShowing() || flight->IsShown());
    app.RunFor(std::chrono::seconds(2));
    // Two seconds later the total is the same, so the flight adds nothing of its own.
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), before + 120);
}

// Only 50 of the 120 fit. The remainder has no place in the store, so the marker must stay for a
// later tap, with the colour of a full store.
TEST_F(ProduceMarker, APartialCollectionKeepsTheMarkerAndTurnsItsFrameToFull) {
    LeaveRoom(50);
    Hold(120);
    auto& marker = Marker();
    marker.Trigger();
    EXPECT_EQ(Stock().ResourceFreeSpace(ResourceType::Gold), 0);
    EXPECT_TRUE(marker.Object().ActiveSelf());
    EXPECT_NE(FrameColour(marker), glm::vec4(1.0f));
}

TEST_F(ProduceMarker, OverAFullStoreTheMarkerStaysStillAndATouchOnlySaysSo) {
    LeaveRoom(0);
    Hold(120);
    auto& marker = Marker();
    EXPECT_FALSE(marker.IsShaking());
    EXPECT_NE(FrameColour(marker), glm::vec4(1.0f));
    // Asking is not free of effects: on a full store, CanTrigger refuses and also raises the toast
    // expected below. It is asked once here because the list of toasts is compared whole.
    EXPECT_FALSE(marker.CanTrigger());
    app.RunFrames(1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Storage is full! Upgrade your storage to collect more."});
    // The refused touch must leave the holding untouched.
    EXPECT_EQ(Room(GoldMine)->productionHolding()->amount(), 120);
}

}  // namespace
}  // namespace Vorn::Testing
