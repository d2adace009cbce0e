// Building a room as a player does: the build menu tells which rooms may be built and why the others may not, a
// card starts the placement, a marker on the castle puts the room there, and a builder works on it until it stands.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/build_room_dialog.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_view_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite_library.h"
#include "home_scene_game.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "records/game_resource.h"
#include "records/room_data.h"
#include "records/server_room_config.h"
#include "support/base/log_capture.h"

namespace Vorn {
namespace {

// Plays the build menu in the running home scene and compares what the cards show with the state
// of the BuildManager, the rooms and the stock. A build goes from a tapped card to markers on the
// castle, from a marker to a room at level 0, and to level 1 once the builder's time has run. Some
// tests skip the card and call the BuildManager directly. Each test must reach the home scene
// first, because the helpers take dialogs, rooms and scene objects from the running game.
class BuildPlay : public Testing::HomeSceneGame {
protected:
    // Shows the menu and lets the app run for half a second, so that a test reads and taps it
    // after it has opened.
    BuildRoomDialog& OpenBuildMenu() {
        auto* menu = Dialogs().ShowDialog<BuildRoomDialog>();
        EXPECT_NE(menu, nullptr);
        app.RunFor(std::chrono::milliseconds(500));
        return *menu;
    }
    // The path is made of the tab's object name and the type's own text, so renaming either one
    // breaks every lookup of a card.
    Engine::GameObject& Card(BuildRoomDialog& menu, std::string_view tab, RoomType type) {
        Engine::GameObject* card =
            menu.Object().Find(fmt::format("Frame/Panel/{}/Viewport/Content/{}", tab, ToString(type)));
        EXPECT_NE(card, nullptr) << ToString(type);
        return *card;
    }
    // A missing part and a part without a label both read as an empty text, so a wrong part name
    // fails as a plain comparison with the expected words.
    std::string CardText(BuildRoomDialog& menu, std::string_view tab, RoomType type, std::string_view part) {
        Engine::GameObject* label = Card(menu, tab, type).Find(part);
        return label && label->GetComponent<Engine::Label>() ? label->GetComponent<Engine::Label>()->Text() : "";
    }
    /// Taps the middle of a marker on the castle, where the player sees it.
    void TapMarker(const RoomIndicatorView& marker) {
        const glm::vec2 size = marker.FrameSize();
        // The marker's position is a corner of its frame, so half the size has to be added to
        // reach the middle.
        const glm::vec3 centre = marker.Transform().Position() + glm::vec3(size.x / 2, size.y / 2, 0.0f);
        // The camera turns the world point into one on the interface's surface, so the tap lands
        // where the marker is drawn and depends on the camera's present view.
        app.TapAt(glm::vec2(Scene<HomeSceneCamera>().Camera().WorldToScreen(centre, app.Ui().Surface())));
    }
    DialogManager& Dialogs() { return game->Project().Resolve<DialogManager>(); }
    RoomManager& Rooms() { return game->Project().Resolve<RoomManager>(); }
};

TEST_F(BuildPlay, TheMenusPicturesAreReadyBeforeItFirstOpens) {
    ASSERT_TRUE(ReachHomeScene());
    std::vector<std::string> pictures = {"card_room", "card_room_locked", "icon_timer"};  // what every card shows
    for (const BuildRoomTabs tab : {BuildRoomTabs::Production, BuildRoomTabs::Training, BuildRoomTabs::Support}) {
        // The types come from the menu's own rule, so a type added to a tab is awaited here as
        // well.
        for (const RoomType type : BuildMenu::TabRoomTypes(tab)) pictures.push_back(RoomSnapshotSprite(type));
    }
    Engine::SpriteLibrary& sprites = app.Ui().Sprites();
    // This wait must come before the menu opens, or the menu's own use of the pictures could be
    // what loads them.
    AwaitPictures(pictures);
    // The content holds one child for each type of the tab and nothing else.
    EXPECT_EQ(OpenBuildMenu().Object().Find("Frame/Panel/Production/Viewport/Content")->ChildCount(),
              BuildMenu::TabRoomTypes(BuildRoomTabs::Production).size());
    // What was made ahead is packed as the menu first shows it, where its use puts it.
    EXPECT_TRUE(sprites.IsLoaded("card_room"));
    EXPECT_FALSE(sprites.IsMadeAhead("card_room"));
}

TEST_F(BuildPlay, APlayerPicksAKitchenLearnsWhyAnotherMineWaitsPlacesItAndWatchesItBuilt) {
    ASSERT_TRUE(ReachHomeScene());
    BuildRoomDialog& menu = OpenBuildMenu();
    app.SaveShot("build_menu");

    // The castle's one gold mine is all a level 1 throne room allows; the kitchen is still to be built.
    EXPECT_TRUE(Card(menu, "Production", RoomType::GoldProduction).Find("Locked")->ActiveSelf());
    EXPECT_EQ(CardText(menu, "Production", RoomType::GoldProduction, "Locked/Reason"),
              "Upgrade the throne room to level 3 to build more of this room.");
    EXPECT_EQ(CardText(menu, "Production", RoomType::GoldProduction, "Picture/Count/Label"), "1/1");
    EXPECT_FALSE(Card(menu, "Production", RoomType::FoodProduction).Find("Locked")->ActiveSelf());
    EXPECT_EQ(CardText(menu, "Production", RoomType::FoodProduction, "Name"), "Kitchen");
    EXPECT_EQ(CardText(menu, "Production", RoomType::FoodProduction, "Picture/Count/Label"), "0/1");

    // A locked card says why again when tapped, and starts nothing.
    ASSERT_TRUE(app.TapObject(Card(menu, "Production", RoomType::GoldProduction)));
    EXPECT_FALSE(Scene<BuildManager>().IsBuildingNewRoom.Value());

    // Only the first of the build's costs is followed through this test.
    const auto cost = Rooms().Rules().GetRoomConfig(RoomType::FoodProduction)->GetBuildCost()->front();
    auto& stock = game->Project().Resolve<ResourceManager>().Stock();
    // The amount is read before the card is tapped, so the comparison after the marker would also
    // show a price taken twice, once at each tap.
    const std::int32_t before = stock.ResourceAmount(cost->ResourceType());
    // The capture has to exist before the tap whose log line it is asked for.
    Testing::LogCapture log;
    ASSERT_TRUE(app.TapObject(Card(menu, "Production", RoomType::FoodProduction)));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[analytics] room_build room_type=FoodProduction"));
    auto& building = Scene<BuildManager>();
    ASSERT_TRUE(building.IsBuildingNewRoom.Value());
    ASSERT_FALSE(building.GetBuildIndicators().empty());
    // Placing a room leaves the menu: the home screen puts every dialog away while the markers show.
    app.RunFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(menu.IsHidden());
    app.SaveShot("build_placement");

    const RoomIndicatorView& marker = *building.GetBuildIndicators().front();
    // The cell is copied before the marker is tapped, because the tap empties the list of
    // indicators the marker comes from.
    const GridIndex cell = marker.GetComponent<BuildPositionScript>()->LeftmostIndex();
    TapMarker(marker);
    EXPECT_FALSE(building.IsBuildingNewRoom.Value());
    EXPECT_TRUE(building.GetBuildIndicators().empty());

    const auto kitchen = Rooms().GetRoom(RoomType::FoodProduction);
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(GridIndex::FromRoomPos(*kitchen->gridIndex()), cell);
    // A room being built stands at level 0 and its build is the step from there, which is why the
    // wait below asks for the duration of level 0.
    EXPECT_EQ(kitchen->Level(), 0);
    EXPECT_EQ(stock.ResourceAmount(cost->ResourceType()), before - cost->amount());
    EXPECT_EQ(Rooms().WorkingBuilders().Value(), 1);
    // A placed room must be known in three places: the room records, the view manager and the
    // grid, where its cell carries its id.
    ASSERT_NE(Scene<RoomViewManager>().GetRoomView(kitchen->RoomId()), nullptr);
    EXPECT_EQ(Scene<GridManager>().GetGridTileRoomGuid(cell), kitchen->RoomId());

    // The builder finishes in the build's time, and the menu then counts the kitchen.
    app.RunFor(
        std::chrono::seconds(Rooms().Rules().GetRoomConfig(RoomType::FoodProduction)->GetUpgradeDuration(0) + 2));
    EXPECT_EQ(kitchen->Level(), 1);
    EXPECT_EQ(Rooms().WorkingBuilders().Value(), 0);
    // The placement put the menu away, so it is shown again. The checks go on using the reference
    // from the first opening, which holds only while the dialog manager reuses the same dialog.
    OpenBuildMenu();
    EXPECT_EQ(CardText(menu, "Production", RoomType::FoodProduction, "Picture/Count/Label"), "1/1");
    // One kitchen is all that this throne level allows, so the finished room locks its own card.
    EXPECT_TRUE(Card(menu, "Production", RoomType::FoodProduction).Find("Locked")->ActiveSelf());
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

TEST_F(BuildPlay, AnAlchemyLabAnnouncesItsElixirBeforeItStandsAndARefusedPlaceSaysWhy) {
    ASSERT_TRUE(ReachHomeScene());
    auto& building = Scene<BuildManager>();
    // Both events write into one list, so the comparison below checks their order as well as their
    // arrival.
    std::vector<std::string> heard;
    auto& bus = game->Project().Resolve<Publisher>();
    Engine::CompositeDisposable subscriptions;
    bus.Receive<ShowElixirResourceEvent>()
        .Subscribe([&](const ShowElixirResourceEvent& event) { heard.push_back(event.hasElixirRoom ? "elixir" : "-"); })
        .AddTo(subscriptions);
    bus.Receive<RoomBuildEvent>()
        .Subscribe([&](const RoomBuildEvent& event) { heard.push_back(ToString(event.roomData->RoomType())); })
        .AddTo(subscriptions);

    // The kitchen's placement serves only to get a cell that the castle really offers. The lab is
    // then put there directly, which must also end the placement that was begun.
    building.BuildNewRoom(RoomType::FoodProduction);
    ASSERT_FALSE(building.GetBuildIndicators().empty());
    const GridIndex cell = building.GetBuildIndicators().front()->GetComponent<BuildPositionScript>()->LeftmostIndex();
    building.BuildFinished(RoomSize::None, RoomType::ElixirProduction, cell);
    EXPECT_EQ(heard, (std::vector<std::string>{"elixir", "ElixirProduction"}));
    EXPECT_FALSE(building.IsBuildingNewRoom.Value());

    // No free place: a toast and no markers; a type without a size: an error and nothing else.
    EXPECT_FALSE(building.ShowRoomPositionSelectors({}, RoomType::FoodProduction, RoomSize::Size3));
    app.RunFrames(2);
    EXPECT_NO_FATAL_FAILURE(app.FindByText("There is no free space for this room."));
    // The expected error is named before the call that logs it.
    app.ExpectLogError("RoomSize is 0");
    // A free cell is passed this time, so the missing size is the only reason left to refuse.
    EXPECT_FALSE(building.ShowRoomPositionSelectors({cell}, RoomType::FoodProduction, RoomSize::None));
    EXPECT_TRUE(building.GetBuildIndicators().empty());
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

TEST_F(BuildPlay, AKitchenThePlayerCannotPayIsOfferedForDiamondsAndPlacedOncePaid) {
    ASSERT_TRUE(ReachHomeScene());
    auto& stock = game->Project().Resolve<ResourceManager>().Stock();
    const auto cost = Rooms().Rules().GetRoomConfig(RoomType::FoodProduction)->GetBuildCost()->front();
    // This leaves the stock exactly ten short. With 500 held and a price of 100, for example, 500
    // - 100 + 10 = 410 are consumed and 90 remain.
    stock.ConsumeResource(cost->ResourceType(), stock.ResourceAmount(cost->ResourceType()) - cost->amount() + 10);
    const std::int32_t diamonds = stock.ResourceAmount(ResourceType::Diamond);
    BuildRoomDialog& menu = OpenBuildMenu();
    // The label is looked up again at each call, so the colour is that of the card as it stands at
    // that moment.
    const auto priceColour = [&] {
        return Card(menu, "Production", RoomType::FoodProduction)
            .Find("Unlocked/Costs/Cost0/Amount")
            ->GetComponent<Engine::Label>()
            ->Colour();
    };
    const glm::vec4 red = game->Project().Resolve<ColorSettings>().textColorRed;
    const glm::vec4 white = game->Project().Resolve<ColorSettings>().textColorWhite;
    EXPECT_EQ(priceColour(), red);
    // The price turns white the moment the stock reaches it, and red again below it.
    stock.AddResource(cost->ResourceType(), 10);
    // The stock now equals the price exactly, so the comparison behind the colour has to count an
    // equal amount as enough.
    EXPECT_EQ(priceColour(), white);
    stock.ConsumeResource(cost->ResourceType(), 10);
    EXPECT_EQ(priceColour(), red);

    ASSERT_TRUE(app.TapObject(Card(menu, "Production", RoomType::FoodProduction)));
    app.RunFor(std::chrono::milliseconds(500));
    // The offer comes before the placement, and no marker may show until the missing amount has
    // been bought.
    EXPECT_FALSE(Scene<BuildManager>().IsBuildingNewRoom.Value());
    auto* offer = Dialogs().GetDialog("BuyMissingResourcesDialog");
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->IsShown());

    ASSERT_TRUE(app.TapObject(*offer->Object().Find("Frame/ConfirmButton")));
    EXPECT_LT(stock.ResourceAmount(ResourceType::Diamond), diamonds);
    EXPECT_GE(stock.ResourceAmount(cost->ResourceType()), cost->amount());
    // Confirming the offer carries on with the build, and the card need not be tapped a second
    // time.
    EXPECT_TRUE(Scene<BuildManager>().IsBuildingNewRoom.Value());
    EXPECT_FALSE(Scene<BuildManager>().GetBuildIndicators().empty());
    // The room itself is not charged yet: the stock holds at least the whole price until a place
    // is chosen, so the price shows white.
    EXPECT_EQ(priceColour(), white);
}

// A quest's way to a room opens the tab that lists it and brings its card into view.
TEST_F(BuildPlay, TheMenuOpensTheTabOfARoomAndScrollsToItsCard) {
    ASSERT_TRUE(ReachHomeScene());
    BuildRoomDialog& menu = OpenBuildMenu();
    // The barracks are listed under Support, so this one call has to change the tab as well as
    // scroll.
    menu.SetScrollViewPosition(RoomType::Barracks);
    app.RunFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(menu.Object().Find("Frame/Panel/Support")->ActiveSelf());
    EXPECT_FALSE(menu.Object().Find("Frame/Panel/Production")->ActiveSelf());
    auto* scroll = menu.Object().Find("Frame/Panel/Support")->GetComponent<Engine::ScrollView>();
    const float x = Card(menu, "Support", RoomType::Barracks).Transform().LocalPosition().x;
    // The expected position comes from the menu's own rule, fed with the card's real place and the
    // content's real width, so this checks that the menu applies the rule. The check after it
    // keeps the two from agreeing at 0, which is what the rule gives for a content without width.
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, BuildMenu::ScrollPositionFor(x, scroll->Content().Size().x));
    EXPECT_GT(scroll->NormalizedPosition().x, 0.5f) << "the last card lies in the second half";
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

TEST_F(BuildPlay, TheThroneRoomsNextLevelUnlocksACardAndCountsItOnItsTabsBadge) {
    ASSERT_TRUE(ReachHomeScene());
    BuildRoomDialog& menu = OpenBuildMenu();
    ASSERT_TRUE(app.TapObject(*menu.Object().Find("Frame/Tabs/Training/TrainingTab")));
    Engine::GameObject& badge = *menu.Object().Find("Frame/Tabs/Training/BadgeSpot");
    EXPECT_FALSE(badge.ActiveSelf()) << "no training room may be added at the first throne level";
    EXPECT_EQ(CardText(menu, "Training", RoomType::AgilityTraining, "Locked/Reason"),
              "Upgrade the throne room to level 2 to build more of this room.");

    // The throne room rises from level 1, so the wait below takes the duration of level 1 and adds
    // two seconds to be past the end.
    Rooms().UpgradeRoom(Rooms().GetRoom(RoomType::ThroneRoom));
    app.RunFor(std::chrono::seconds(Rooms().Rules().GetRoomConfig(RoomType::ThroneRoom)->GetUpgradeDuration(1) + 2));
    ASSERT_EQ(Rooms().GetRoom(RoomType::ThroneRoom)->Level(), 2);
    // The menu is not opened again after the upgrade, so its cards and badges have to follow the
    // throne level by themselves.
    EXPECT_FALSE(Card(menu, "Training", RoomType::AgilityTraining).Find("Locked")->ActiveSelf());
    ASSERT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(badge.Find("Badge/Count")->GetComponent<Engine::Label>()->Text(), "1");
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

TEST_F(BuildPlay, CancellingThePlacementTakesTheMarkersAwayAndBuildsNothing) {
    ASSERT_TRUE(ReachHomeScene());
    const auto rooms = Rooms().GetAllRooms().size();
    auto& building = Scene<BuildManager>();
    building.BuildNewRoom(RoomType::FoodProduction);
    // Cancel is found by its text on the screen, so the interface gets two frames to show it
    // first.
    app.RunFrames(2);
    ASSERT_TRUE(building.IsBuildingNewRoom.Value());
    ASSERT_TRUE(app.TapText("Cancel"));
    EXPECT_FALSE(building.IsBuildingNewRoom.Value());
    EXPECT_TRUE(building.GetBuildIndicators().empty());
    EXPECT_EQ(Rooms().GetAllRooms().size(), rooms);
}

}  // namespace
}  // namespace Vorn
