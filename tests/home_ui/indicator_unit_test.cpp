// The markers over a dweller's head in the home scene: which take a tap, what a tap does, and who takes them away.

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/game_info.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "castle/rules/room_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/child_unit.h"
#include "dwellers/view/dweller_life_components.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "home_ui/rules/home_screen_rules.h"
#include "kit/home_scene_camera.h"
#include "records/unit_data.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

// Ids of two dwellers of the starting castle.
constexpr std::int64_t Aldric = 1, Brina = 2;

// Markers are made over real dwellers of the running home scene. Claim carries out a marker's
// action, and its result tells the caller whether to take the marker away; false can mean a
// refusal, but also an action that leaves the marker in place.
class DwellerMarkers : public HomeLifeGame {
protected:
    void Register(Engine::ComponentRegistry& registry) override { RegisterDwellerLifeComponents(registry); }

    UnitView& Dweller(std::int64_t id = Aldric) { return *Scene<UnitViewManager>().GetUnit(id); }
    template <typename Marker>
    Marker& Over(std::string_view view, std::int64_t id = Aldric) {
        // The marker is made on the dweller's object and given its view by hand, before the first
        // frame, so that frame already runs with a dweller to follow.
        auto& marker = Make<Marker>("home_ui/indicators/" + std::string(view), &Dweller(id).Object());
        marker.unitView = &Dweller(id);
        app.RunFrames(1);
        return marker;
    }
    // The key joins the current user's id and the tip's name, so a tip is retired for each user
    // separately. An empty string means the tip has not been retired yet.
    std::string TipStored(SystemTipsType type) {
        return Service<Engine::Preferences>().GetString(
            HomeScreenRules::TipPreferenceKey(Service<GameInfo>().UserId.Value(), type));
    }
    /// Brina carries Aldric's child, whose name the server has given.
    std::shared_ptr<UnitData> ExpectingAChild() {
        // Sets both sides of the pregnancy: the flag and partner on the mother, and the unborn
        // child's record in PregnantBaby. The child is not added to the castle here, so finding
        // its id there later proves the birth.
        auto mother = Unit(Brina);
        mother->SetIsPregnant(true);
        mother->set_loverUnitId(Aldric);
        mother->set_husband(Unit(Aldric));
        auto child = std::make_shared<UnitData>();
        child->set_id(40);
        child->set_name("Wren");
        child->set_type(static_cast<std::int64_t>(UnitType::child));
        child->set_isChild(true);
        mother->PregnantBaby = child;
        return child;
    }
};

TEST_F(DwellerMarkers, MarkersThatOnlyShowLetATapPassAndGoWhenClaimed) {
    struct Case {
        UnitStatusIndicator& marker;
        const char* what;
    };
    for (const Case& shown : {Case{Over<InLoveIndicator>("in_love_indicator"), "hearts"},
                              Case{Over<TiredOfLoveIndicator>("tired_of_love_indicator"), "resting"},
                              Case{Over<PointToUnitIndicator>("point_to_unit_indicator"), "arrow"}}) {
        EXPECT_FALSE(shown.marker.CanTrigger()) << shown.what;
        // These markers refuse a tap, yet a claim still succeeds and lets them be removed.
        EXPECT_TRUE(shown.marker.Claim()) << shown.what;
        EXPECT_EQ(shown.marker.Object().Layer(), 11) << shown.what;
    }
}

TEST_F(DwellerMarkers, AMarkerStaysOverTheHeadAsTheCameraMoves) {
    auto& hearts = Over<InLoveIndicator>("in_love_indicator");
    hearts.posOffset = {0.0f, 0.9f};
    for (const glm::vec3 target : {glm::vec3{0.0f, 2.0f, -20.0f}, glm::vec3{6.0f, 4.0f, -8.0f}}) {
        Scene<HomeSceneCamera>().TweenTo(target, 0.1f);
        // 300 milliseconds outlast the 0.1 second camera move, so the position read next is the
        // settled one.
        app.RunFor(std::chrono::milliseconds(300));
        const glm::vec3 camera = Scene<HomeSceneCamera>().Position();
        // Adds the same 0.9 as posOffset: the offset is applied at the head, before the point is
        // moved along the sight line to the marker's depth.
        const glm::vec3 head = Dweller().HeadPosWorld() + glm::vec3(0.0f, 0.9f, 0.0f);
        const glm::vec3 expected = PlaceOnSightLine(camera, head, UnitStatusIndicator::Depth);
        const glm::vec3 placed = hearts.Transform().Position();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(placed[axis], expected[axis], 1e-4f) << axis;
    }
}

TEST_F(DwellerMarkers, AFullCastleRefusesTheBirthWithAToast) {
    Unit(Aldric)->set_type(static_cast<std::int64_t>(UnitType::female));
    auto& ready = Over<PregnantIndicator>("pregnant_indicator");
    // Setting the limit to the present head count leaves no room for even one more dweller.
    Service<RoomManager>().MaxUnitCount.SetValue(Service<UnitManager>().GetUnitCount());
    // A full castle does not block the tap; the refusal comes from Claim, which can then tell the
    // player why.
    EXPECT_TRUE(ready.CanTrigger());
    EXPECT_FALSE(ready.Claim());
    app.RunFrames(1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{*Service<ILocalization>().Get("reach_dweller_limit")});
    EXPECT_EQ(game->Dialogs()->HasDialogByName("UnitBirthDialog"), nullptr);
}

TEST_F(DwellerMarkers, ACastleWithRoomOpensTheBirthFromTheHomeScreenAndRetiresTheTip) {
    const auto child = ExpectingAChild();
    auto& ready = Over<PregnantIndicator>("pregnant_indicator", Brina);
    // Both preconditions matter: without a free place the birth would be refused, and a tip
    // already stored would make the later check prove nothing.
    ASSERT_LT(Service<UnitManager>().GetUnitCount(), Service<RoomManager>().MaxUnitCount.Value());
    ASSERT_EQ(TipStored(SystemTipsType::havebady), "");
    // False here is no refusal: the birth dialog opens, but the claim does not hand the marker
    // over for removal.
    EXPECT_FALSE(ready.Claim());
    app.RunFor(std::chrono::milliseconds(500));

    auto* birth = game->Dialogs()->HasDialogByName("UnitBirthDialog");
    ASSERT_NE(birth, nullptr);
    EXPECT_TRUE(birth->IsShown());
    EXPECT_EQ(app.LabelText("UnitBirthDialog/Frame/Panel/Father/Name"), Unit(Aldric)->name());
    EXPECT_NE(Unit(child->id()), nullptr) << "the child is born as the dialog shows";
    EXPECT_FALSE(Unit(Brina)->IsPregnant());
    EXPECT_EQ(TipStored(SystemTipsType::havebady), "havebady") << "the tip about the coming child has served";
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(DwellerMarkers, ClaimingTheGrowUpMarkerMakesTheChildAnAdultAndTakesItAway) {
    std::vector<std::int64_t> grown;
    // Subscribed before the claim, so the event it publishes is caught. Keeping a list of ids also
    // shows a second event, which a flag would hide.
    Service<Publisher>().Receive<UnitGrownUpEvent>().Subscribe(
        [&](const UnitGrownUpEvent& event) { grown.push_back(event.unit->id()); });
    Unit(Aldric)->SetIsGrownUp(false);
    {
        // The scope ends with this block, so ChildUnit is added while the scene is in force for
        // injection, and nothing later depends on it.
        Engine::InjectionScope inScene(*scene);
        Dweller().Object().AddComponent<ChildUnit>();
    }
    auto& growUp = Over<BirthIndicator>("birth_indicator");
    EXPECT_TRUE(growUp.Claim());
    // One frame passes before the component is looked for, so its removal can take effect.
    app.RunFrames(1);
    EXPECT_TRUE(Unit(Aldric)->IsGrownUp());
    EXPECT_EQ(Dweller().GetComponent<ChildUnit>(), nullptr);
    EXPECT_EQ(grown, std::vector<std::int64_t>{Aldric});
}

TEST_F(DwellerMarkers, TheRewardBubbleGrowsOnceAndShrinksAway) {
    auto& bubble = Over<BubbleIndicator>("bubble_indicator");
    EXPECT_FALSE(bubble.Emoticon().empty());
    // Show and Hide arrive here as named messages to the object; the second showing below calls
    // the method directly.
    bubble.Object().Notify("Show");
    app.RunFor(std::chrono::milliseconds(500));
    const float halfway = bubble.Transform().LocalScale().x;
    EXPECT_GT(halfway, 0.0f);
    // A second showing while it grows does not start it again from nothing.
    bubble.Show();
    app.RunFrames(1);
    // A restart would put the scale back near zero, below the halfway value.
    EXPECT_GE(bubble.Transform().LocalScale().x, halfway);
    // 500 and 700 milliseconds together cover the whole growth, so the scale must now be exactly
    // 1.
    app.RunFor(std::chrono::milliseconds(700));
    EXPECT_EQ(bubble.Transform().LocalScale(), glm::vec3(1.0f));
    // The bubble stays with its dweller for the next reward; the view hides it.
    EXPECT_FALSE(bubble.Claim());
    bubble.Object().Notify("Hide");
    // The bubble is switched off only after it has shrunk, so time must pass before the check.
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_FALSE(bubble.Object().ActiveSelf());
}

}  // namespace
}  // namespace Vorn::Testing
