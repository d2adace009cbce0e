// A couple in the living quarters as a player follows them: hearts while they are in love, a pregnancy, the birth the
// moment its dialog opens, the newborn named, and the child grown up.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "castle/view/room_view_manager.h"
#include "dwellers/view/child_unit.h"
#include "dwellers/view/dweller_life_components.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/living_room_component.h"
#include "dwellers/view/pregnant_unit.h"
#include "dwellers/view/skeletion_extension.h"
#include "dwellers/view/unit_portrait.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_factory.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

constexpr std::int64_t Aldric = 1, Brina = 2;
constexpr std::int64_t LivingQuarters = 5;

class LifeInTheCastle : public HomeLifeGame {
protected:
    void Register(Engine::ComponentRegistry& registry) override { RegisterDwellerLifeComponents(registry); }

    RoomView& Room(std::int64_t id) { return *Scene<RoomViewManager>().GetRoomView(id); }
    UnitView* View(std::int64_t id) { return Scene<UnitViewManager>().GetUnit(id); }
    LivingRoomComponent& Quarters() { return *dynamic_cast<LivingRoomComponent*>(Room(LivingQuarters).Behaviour()); }
    void Drop(std::int64_t dweller, std::int64_t room) {
        Scene<UnitViewManager>().MoveManToNewRoom(dweller, Room(room).RoomData());
    }
    /// The dweller wears the skeleton of its kind and age, dressed in skins that the skeleton has: a body, a hair
    /// and clothes, none missing.
    void ExpectDressedAs(std::int64_t id, const std::string& skeleton) {
        UnitView* view = View(id);
        ASSERT_NE(view, nullptr);
        const auto& data = view->Skeleton()->Skeleton().Data();
        EXPECT_EQ(&data, game->Project().Resolve<UnitViewFactory>().Skeleton(skeleton).get()) << id;
        const auto names = SkeletionExtension::ComposeSkinNames(data, *view->Data(), false);
        EXPECT_GE(names.size(), 3u) << id << " is bald or bare";
        for (const std::string& name : names) EXPECT_NE(data.FindSkin(name), nullptr) << name << " on " << skeleton;
    }
    void LookAt(std::int64_t room) {
        const glm::vec3 centre = Room(room).GetRoomCenter();
        Scene<HomeSceneCamera>().TweenTo({centre.x, centre.y + 1.0f, -9.0f}, 0.1f);
        app.RunFor(std::chrono::milliseconds(300));
    }
};

TEST_F(LifeInTheCastle, ACoupleFallsInLoveAndTheirChildIsBornNamedAndGrowsUp) {
    Drop(Aldric, LivingQuarters);
    Drop(Brina, LivingQuarters);
    Play(std::chrono::seconds(20));
    ASSERT_TRUE(Unit(Aldric)->IsInLove());
    ASSERT_TRUE(Unit(Brina)->IsInLove());
    EXPECT_EQ(Unit(Brina)->loverUnitId(), Aldric);
    // The hearts stand over the woman once she is at her love slot, and a tap on them passes through.
    auto* hearts = Quarters().InLoveIndicatorOf(Brina);
    ASSERT_NE(hearts, nullptr);
    EXPECT_FALSE(hearts->CanTrigger());
    LookAt(LivingQuarters);
    app.SaveShot("markers");

    // The love time ends: she is pregnant, and once the server names the child her marker offers the birth.
    Play(std::chrono::seconds(60));
    EXPECT_TRUE(Unit(Brina)->IsPregnant());
    EXPECT_FALSE(Unit(Aldric)->IsInLove());
    EXPECT_EQ(Quarters().InLoveIndicatorOf(Brina), nullptr);
    ASSERT_NE(View(Brina)->GetComponent<PregnantUnit>(), nullptr);
    Play(std::chrono::seconds(180));
    auto& pregnancy = *View(Brina)->GetComponent<PregnantUnit>();
    ASSERT_TRUE(WaitFor([&] { return pregnancy.Indicator() != nullptr; })) << "the child was never announced";
    auto* ready = pregnancy.Indicator();
    ready->Trigger();
    app.RunFor(std::chrono::milliseconds(500));

    // The birth happened as the dialog opened, before any button was pressed.
    auto* birth = game->Dialogs()->GetDialog<UnitBirthDialog>();
    ASSERT_NE(birth, nullptr);
    const auto child = birth->Child();
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(Unit(Brina)->IsPregnant());
    EXPECT_TRUE(Unit(Brina)->IsTiredOfLove(serverNow.load()));
    EXPECT_NE(Unit(child->id()), nullptr);
    ASSERT_TRUE(child->IsMale() || child->IsFemale()) << "a newborn is a boy or a girl";
    ExpectDressedAs(child->id(), "skeletons/child");
    EXPECT_EQ(app.LabelText("UnitBirthDialog/Frame/Panel/Father/Name"), Unit(Aldric)->name());
    // Each portrait is that dweller's own figure.
    for (const auto& [card, id] : {std::pair{"Father", Aldric}, {"Mother", Brina}, {"Child", child->id()}}) {
        const auto* avatar =
            app.Find(fmt::format("UnitBirthDialog/Frame/Panel/{}/Avatar", card)).GetComponent<UnitAvatar>();
        ASSERT_NE(avatar, nullptr) << card;
        ASSERT_NE(avatar->unitData(), nullptr) << card;
        EXPECT_EQ(avatar->unitData()->id(), id) << card;
        ASSERT_NE(avatar->AvatarObject(), nullptr) << card;
        EXPECT_NE(avatar->AvatarObject()->GetComponentInChildren<Engine::SkeletonAnimation>(), nullptr) << card;
    }
    app.SaveShot("birth_dialog");

    const std::string suggested = child->name();
    ASSERT_TRUE(app.Tap("UnitBirthDialog/Frame/Panel/EditName"));
    app.Type("x");
    for (std::size_t i = 0; i < 12; ++i) app.Type("\b");
    app.Type("  Wren  ");
    // While the player types, the name being typed is the only one the dialog shows for the child.
    for (const auto* label : birth->Object().GetComponentsInChildren<Engine::Label>()) {
        EXPECT_NE(label->Text(), suggested) << label->Object().Path();
    }
    app.Tap("UnitBirthDialog/Frame/Panel/Father/Avatar");
    app.RunFrames(2);
    EXPECT_EQ(child->name(), "Wren");
    ASSERT_TRUE(app.Tap("UnitBirthDialog/Frame/OK"));
    app.RunFor(std::chrono::milliseconds(500));
    LookAt(LivingQuarters);
    app.SaveShot("newborn");

    // The child grows up once the server allows it; the grown-up dialog shows this dweller and no other.
    Play(std::chrono::seconds(610));
    UnitView* kid = View(child->id());
    ASSERT_NE(kid, nullptr);
    ASSERT_NE(kid->GetComponent<ChildUnit>(), nullptr);
    auto& childhood = *kid->GetComponent<ChildUnit>();
    ASSERT_TRUE(WaitFor([&] { return childhood.Indicator() != nullptr; })) << "the child was never allowed to grow up";
    auto* growUp = childhood.Indicator();
    growUp->Trigger();
    app.RunFor(std::chrono::seconds(1));
    EXPECT_TRUE(child->IsGrownUp());
    auto* grownUp = game->Dialogs()->GetDialog<UnitGrownUpDialog>();
    ASSERT_NE(grownUp, nullptr);
    EXPECT_EQ(grownUp->Shown(), kid);
    EXPECT_EQ(app.LabelText("UnitGrownUpDialog/Frame/Panel/Name"), "Wren");
    app.SaveShot("grown_up_dialog");
    const std::string grownSkeleton = child->IsMale() ? "skeletons/male" : "skeletons/female";
    ExpectDressedAs(child->id(), grownSkeleton);

    Reload();
    EXPECT_EQ(Unit(child->id())->name(), "Wren");
    EXPECT_TRUE(Unit(child->id())->IsGrownUp());
    EXPECT_EQ(Unit(child->id())->UnitType(), grownSkeleton == "skeletons/male" ? UnitType::male : UnitType::female)
        << "the kind it was born with";
}

// A restart in the middle changes nothing: the love runs out when it would have, the pregnancy keeps its end, and
// the child is announced and born as if the game had never stopped.
TEST_F(LifeInTheCastle, LoveAndPregnancyGoOnAcrossARestart) {
    Drop(Aldric, LivingQuarters);
    Drop(Brina, LivingQuarters);
    Play(std::chrono::seconds(20));
    ASSERT_TRUE(Unit(Brina)->IsInLove());
    const std::int64_t loveEnds = Unit(Brina)->inLoveEndTime();
    ASSERT_GT(loveEnds, serverNow.load());

    Reload();
    ASSERT_TRUE(Unit(Brina)->IsInLove()) << "the love survives the restart";
    EXPECT_EQ(Unit(Brina)->loverUnitId(), Aldric);
    EXPECT_EQ(Unit(Brina)->inLoveEndTime(), loveEnds);
    EXPECT_NE(Quarters().InLoveIndicatorOf(Brina), nullptr) << "and so do the hearts";

    Play(std::chrono::seconds(60));
    ASSERT_TRUE(Unit(Brina)->IsPregnant());
    const std::int64_t due = Unit(Brina)->pregnantEndTime();

    Reload();
    ASSERT_TRUE(Unit(Brina)->IsPregnant()) << "the pregnancy survives the restart";
    EXPECT_EQ(Unit(Brina)->pregnantEndTime(), due);
    ASSERT_NE(View(Brina)->GetComponent<PregnantUnit>(), nullptr);
    Play(std::chrono::seconds(180));
    auto& pregnancy = *View(Brina)->GetComponent<PregnantUnit>();
    ASSERT_TRUE(WaitFor([&] { return pregnancy.Indicator() != nullptr; })) << "the child was never announced";
    pregnancy.Indicator()->Trigger();
    app.RunFor(std::chrono::milliseconds(500));
    auto* birth = game->Dialogs()->GetDialog<UnitBirthDialog>();
    ASSERT_NE(birth, nullptr);
    ASSERT_NE(birth->Child(), nullptr);
    EXPECT_NE(Unit(birth->Child()->id()), nullptr);
    EXPECT_FALSE(Unit(Brina)->IsPregnant());
}

}  // namespace
}  // namespace Vorn::Testing
