/*
 * Checks how a dweller's record becomes a figure on screen: which skins it wears, which skeleton,
 * depth and scale it gets, where its head and torso are, and how large an area a finger can hit.
 * Most tests make a record, let the factory build a view from it and read the result from the
 * skeleton or the scene object. What depends on the posed bones is read after a frame has run. The
 * last test needs no view: it drags a ghost by hand and watches how it leans.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/app_components.h"
#include "castle/rules/grid_index.h"
#include "castle/view/room_box.h"
#include "dweller_views.h"
#include "dwellers/view/dweller_life_components.h"
#include "dwellers/view/skeletion_extension.h"
#include "dwellers/view/unit_touch_listener.h"
#include "dwellers/view/unit_visual_controller.h"
#include "engine/animation/skeleton_library.h"
#include "engine/scene/box_collider.h"

namespace Vorn::Testing {
namespace {

using Names = std::vector<std::string>;

TEST_F(DwellerViews, TheRecordDressesTheFigureBodyFirstAndArmsLast) {
    // One record and the exact skin list expected from it. The order counts as much as the names,
    // since the whole vectors are compared.
    struct Case {
        const char* what;
        std::shared_ptr<UnitData> record;
        bool showWeapon;
        Names expected;
    };
    // Puts on item 1 as armour and item 2 as weapon, which the expected lists below show as
    // armor_t1 and sword_1.
    const auto armed = [](std::shared_ptr<UnitData> record) {
        Wear(*record, 1, EquipmentType::ArmorEquipment);
        Wear(*record, 2, EquipmentType::WeaponEquipment);
        return record;
    };
    auto pregnant = Dweller(2, UnitType::female, {"body", "hair_1", "clothes_2"});
    pregnant->SetIsPregnant(true);
    auto pregnantInArmour = Dweller(3, UnitType::female, {"body", "hair_1", "clothes_2"});
    pregnantInArmour->SetIsPregnant(true);
    Wear(*pregnantInArmour, 1, EquipmentType::ArmorEquipment);
    // Item 2 goes on as armour first and item 1 after it, so the expected armor_t1 shows that the
    // later one is worn.
    auto twoArmours = Dweller(4, UnitType::male, {"body", "hair_3", "clothes_2"});
    Wear(*twoArmours, 2, EquipmentType::ArmorEquipment);
    Wear(*twoArmours, 1, EquipmentType::ArmorEquipment);

    auto accessorised = armed(Dweller(10, UnitType::female, {"body", "hair_2", "clothes_1"}));
    Wear(*accessorised, 4, EquipmentType::SupplyEquipment1);
    Wear(*accessorised, 5, EquipmentType::SupplyEquipment3);

    // Armour takes the place of a person's last skin: body, hair_3, clothes_2 becomes body,
    // hair_3, armor_t1. A single skin is kept, and monsters lose none. A pregnant woman in armour
    // loses the clothes as well, but "pregnant" appears instead of the armour. Children's skins
    // other than the body gain a boy_ or girl_ prefix, and a bare "def" also gains the number 1.
    const Case cases[] = {
        {"a ring and boots over the armour, under the weapon",
         accessorised,
         true,
         {"body", "hair_2", "armor_t1", "equipment_iron_ring", "equipment_travel_boots", "sword_1"}},
        {"armour covers the clothes, the weapon shown",
         armed(Dweller(1, UnitType::male, {"body", "hair_3", "clothes_2"})),
         true,
         {"body", "hair_3", "armor_t1", "sword_1"}},
        {"the weapon put away",
         armed(Dweller(1, UnitType::male, {"body", "hair_3", "clothes_2"})),
         false,
         {"body", "hair_3", "armor_t1"}},
        {"a pregnant woman", pregnant, true, {"body", "hair_1", "clothes_2", "pregnant"}},
        {"pregnancy hides the armour", pregnantInArmour, true, {"body", "hair_1", "pregnant"}},
        {"the last armour slot wins", twoArmours, false, {"body", "hair_3", "armor_t1"}},
        {"a lone skin is never dropped", armed(Dweller(5, UnitType::male, {"body"})), false, {"body", "armor_t1"}},
        {"a monster keeps every skin",
         armed(Dweller(6, UnitType::skeleton, {"bones", "rags"})),
         false,
         {"bones", "rags", "armor_t1"}},
        {"a girl's missing default becomes her first",
         Dweller(7, UnitType::female, {"body", "def"}, true),
         false,
         {"body", "girl_def1"}},
        {"a boy's hair",
         Dweller(8, UnitType::male, {"body", "def1", "hair_2"}, true),
         false,
         {"body", "boy_def1", "boy_hair_2"}},
        {"no skins and nothing worn", Dweller(9, UnitType::male, {}), true, {}},
    };
    auto& factory = project.Resolve<UnitViewFactory>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The names are composed against the skeleton data chosen for this very record, so a child
        // is matched with the child figure's skins.
        const auto data = factory.GetUnitSkeletonDataAsset(*c.record);
        EXPECT_EQ(SkeletionExtension::ComposeSkinNames(*data, *c.record, c.showWeapon), c.expected);
    }
}

TEST_F(DwellerViews, AMissingDefaultFallsBackToTheFiguresOwnAndOtherMissingSkinsAreSkipped) {
    auto& factory = project.Resolve<UnitViewFactory>();
    const auto data = factory.Skeleton("skeletons/child");
    Engine::Skin result("current");
    // No skin has this name, but it contains "_def" and so counts as a default; the call succeeds
    // by taking one of the figure's own.
    EXPECT_TRUE(SkeletionExtension::AddSkins(*data, Names{"no_def_here"}, result));
    const Engine::Skin* firstDefault = nullptr;
    for (const auto& skin : data->skins) {
        if (skin.Name() != "default" &&
            (skin.Name().starts_with("def") || skin.Name().find("_def") != std::string::npos)) {
            firstDefault = &skin;
            break;
        }
    }
    ASSERT_NE(firstDefault, nullptr);
    // Compares just the number of entries, not the attachments themselves.
    EXPECT_EQ(result.Entries().size(), firstDefault->Entries().size());
    Engine::Skin nothing("current");
    // A missing name that is no default has no fallback: the call reports false and the target
    // skin stays empty.
    EXPECT_FALSE(SkeletionExtension::AddSkins(*data, Names{"hat_of_nobody"}, nothing));
    EXPECT_TRUE(nothing.Entries().empty());
}

TEST_F(DwellerViews, AViewCarriesTheFigureOfItsKindAtItsOwnDepth) {
    // The depths match the remainder of the id divided by 15, in hundredths: 37 leaves 7 and gives
    // 0.07, 45 leaves 0. The remainder keeps the sign, so -16 leaves -1 and gives -0.01. The third
    // case also shows that being a child outweighs the sex when the figure is chosen.
    const struct {
        std::shared_ptr<UnitData> record;
        const char* figure;
        float depth;
    } cases[] = {
        {Dweller(37, UnitType::male, {"body", "hair_3", "clothes_2"}), "skeletons/male", 0.07f},
        {Dweller(-16, UnitType::female, {"body", "hair_1"}), "skeletons/female", -0.01f},
        {Dweller(45, UnitType::female, {"body", "def1"}, true), "skeletons/child", 0.0f},
    };
    auto& factory = project.Resolve<UnitViewFactory>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure);
        UnitView& view = Build(c.record);
        EXPECT_EQ(view.Data(), c.record);
        // Compares addresses: asking the factory for the same figure again must return the very
        // data the view already uses, not a second load.
        EXPECT_EQ(&view.Skeleton()->Skeleton().Data(), factory.Skeleton(c.figure).get());
        EXPECT_FLOAT_EQ(view.UnitObject->Transform().LocalPosition().z, c.depth);
        EXPECT_EQ(view.Skeleton()->Skeleton().CurrentSkin().Name(), "current") << "the record's skins are worn";
    }
}

TEST_F(DwellerViews, AnchorsFollowTheBonesAndAMissingBoneAnswersTheOriginWithAnError) {
    UnitView& view = Build(Dweller(3, UnitType::male, {"body"}));
    view.Transform().SetPosition({10.0f, 4.0f, 1.0f});
    // The view has been moved, so a frame is run before the bones are asked for world positions.
    app.RunFrames(1);
    const glm::vec3 head = view.HeadPosWorld();
    const glm::vec3 torso = view.TorsoPosWorld();
    EXPECT_GT(head.y, torso.y) << "the head stands above the torso";
    EXPECT_GT(torso.y, 4.0f);
    EXPECT_NEAR(head.x, 10.0f, 0.5f);
    // The expected error is announced before the call that logs it.
    app.ExpectLogError("no bone found for name 'tail'.");
    EXPECT_EQ(view.GetBoneLocalPos("tail"), glm::vec3(0.0f));
}

TEST_F(DwellerViews, TheFacingFlagMirrorsTheFigureAtItsNextUpdate) {
    UnitView& view = Build(Dweller(3, UnitType::male, {"body"}));
    // The first frame shows that the figure starts unmirrored; setting the flag then takes effect
    // only through the next frame's update.
    app.RunFrames(1);
    EXPECT_FALSE(view.Skeleton()->Skeleton().flipX);
    view.FlipSkeletonAnimation = true;
    app.RunFrames(1);
    EXPECT_TRUE(view.Skeleton()->Skeleton().flipX);
}

TEST_F(DwellerViews, ABattleViewHoldsItsWeaponAndABodyScale) {
    auto record = Dweller(5, UnitType::male, {"body", "hair_3", "clothes_2"});
    Wear(*record, 2, EquipmentType::WeaponEquipment);
    // The body scale lands on UnitObject, the part that carries the figure, which is where it is
    // checked below.
    record->set_scaleBody(1.5);
    Engine::InjectionScope scope(project);
    Engine::GameObject* object = project.Resolve<UnitViewFactory>().CreateBattleUnit(record, *root);
    auto* visual = object->GetComponent<UnitVisualController>();
    ASSERT_NE(visual, nullptr);
    EXPECT_TRUE(visual->ShowWeapon);
    auto* view = object->GetComponent<UnitView>();
    EXPECT_FLOAT_EQ(view->UnitObject->Transform().LocalScale().x, 1.5f);
    const auto& skeleton = view->Skeleton()->Skeleton();
    // FindSlot gives an index, and a negative one means there is no such slot; the check stops the
    // test before the index is used.
    const int hand = skeleton.Data().FindSlot("hand_front");
    ASSERT_GE(hand, 0);
    bool holdsSword = false;
    // Entries are keyed by slot first, so the search looks for one in the hand's slot that has an
    // image to draw.
    for (const auto& [key, attachment] : skeleton.CurrentSkin().Entries()) {
        if (key.first == hand && !attachment.image.empty()) holdsSword = true;
    }
    EXPECT_TRUE(holdsSword);
    // Without a record the factory answers null instead of building an empty view.
    EXPECT_EQ(project.Resolve<UnitViewFactory>().CreateBattleUnit(nullptr, *root), nullptr);
}

// The castle's rooms are drawn for dwellers of about two thirds of their height above the boards, children in
// proportion; the cards and the battle keep the figures' own size. The touch box is the drawn figure's.
TEST_F(DwellerViews, CastleDwellersStandTwoThirdsOfARoomHighAndAFingerFindsAllOfThem) {
    // The bounds are the head's height as a share of the room's clear height. The adult bands do
    // not overlap, 0.58 to 0.7 in the castle against 0.38 to 0.45 elsewhere, so a figure drawn at
    // the wrong scale fails.
    const struct {
        std::shared_ptr<UnitData> record;
        bool castle;
        float lowest;
        float highest;
    } cases[] = {
        {Dweller(1, UnitType::male, {"body"}), true, 0.58f, 0.7f},
        {Dweller(2, UnitType::female, {"body"}), true, 0.58f, 0.7f},
        {Dweller(3, UnitType::male, {"body", "def1"}, true), true, 0.42f, 0.55f},
        {Dweller(4, UnitType::male, {"body"}), false, 0.38f, 0.45f},
    };
    auto& factory = project.Resolve<UnitViewFactory>();
    const float room = Constants::GridElementHeight - RoomBox::FloorTop;
    // The untouched template's box supplies the proportions that each dweller's resized box must
    // keep.
    const glm::vec3 box =
        app.Templates().Instantiate(settings.assets.unitTemplate, *root).GetComponent<Engine::BoxCollider>()->size;
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("dweller {}", c.record->id()));
        Engine::InjectionScope scope(project);
        Engine::GameObject* made =
            c.castle ? factory.CreateCastleUnit(c.record, *root) : factory.CreateHomeUnit(c.record, *root);
        auto& view = *made->GetComponent<UnitView>();
        app.RunFrames(1);
        const float scale = c.castle ? factory.CastleFigureScale() : 1.0f;
        EXPECT_FLOAT_EQ(view.UnitObject->Transform().LocalScale().y, scale);
        // Measured from the view's own position, where the feet are, so the result does not depend
        // on where the view stands.
        const float head = view.HeadPosWorld().y - view.Transform().Position().y;
        EXPECT_GE(head / room, c.lowest);
        EXPECT_LE(head / room, c.highest);
        const auto& touch = *made->GetComponent<Engine::BoxCollider>();
        // The box is given by centre and size, so its lower edge is the centre minus half the
        // height. For a head at 1.0 the upper edge must lie between 1.0 and 1.2.
        EXPECT_NEAR(touch.center.y - touch.size.y / 2.0f, 0.0f, 1e-4f) << "from the feet";
        EXPECT_GE(touch.center.y + touch.size.y / 2.0f, head) << "up over the head";
        EXPECT_LE(touch.center.y + touch.size.y / 2.0f, head * 1.2f) << "and not far above it";
        EXPECT_NEAR(touch.size.x / touch.size.y, box.x / box.y, 1e-4f) << "as wide as the figure";
    }
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

// Instantiates the template directly, without the factory or a record, so the three components
// have to be part of the template itself.
TEST_F(DwellerViews, TheDwellerTemplateCarriesAViewALookAndATouchBox) {
    Engine::InjectionScope scope(project);
    auto& made = app.Templates().Instantiate(settings.assets.unitTemplate, *root);
    EXPECT_NE(made.GetComponent<UnitView>(), nullptr);
    EXPECT_NE(made.GetComponent<UnitVisualController>(), nullptr);
    EXPECT_NE(made.GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_EQ(made.Layer(), 8) << "the dwellers' layer, which touches search";
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

TEST_F(DwellerViews, ACarriedGhostLeansAgainstTheWayItIsPulled) {
    auto& object = root->CreateChild("Ghost");
    // The skeleton is added and initialised before the ghost component starts dragging, since the
    // drag plays "idle" on it.
    auto& skeleton = object.AddComponent<Engine::SkeletonAnimation>();
    skeleton.Initialise(project.Resolve<UnitViewFactory>().GetGhostSkeletonDataAsset(*Dweller(1, UnitType::male, {})));
    auto& ghost = object.AddComponent<DraggingGhost>();
    ghost.DragStart({2.0f, 1.0f, 0.0f});
    const glm::vec2 rest = ghost.Lean();
    EXPECT_EQ(skeleton.Tracks().Current(0)->Name(), "idle");
    // The lean follows the sideways change since the previous position: 2.0 to 2.5 is a pull to
    // the right, 2.5 to 1.5 one to the left. The last move changes only y and brings the lean back
    // exactly to rest.
    ghost.DragMove({2.5f, 1.0f, 0.0f});
    EXPECT_EQ(object.Transform().Position(), glm::vec3(2.5f, 1.0f, 0.0f));
    EXPECT_LT(ghost.Lean().x, rest.x) << "pulled right, the body hangs back to the left";
    ghost.DragMove({1.5f, 1.0f, 0.0f});
    EXPECT_GT(ghost.Lean().x, rest.x) << "pulled left, it hangs back to the right";
    ghost.DragMove({1.5f, 2.0f, 0.0f});
    EXPECT_EQ(ghost.Lean(), rest) << "no sideways pull, no lean";

    // The ghost leans on bones of its own: a full step pulls its hips onto the left target, the torso goes with
    // them and the feet stay where they were.
    Engine::Skeleton& bones = skeleton.Skeleton();
    const Engine::Bone* left = bones.FindBone("movingleft");
    ASSERT_NE(left, nullptr);
    // Advancing by zero seconds updates the bones without moving the animation on, so the
    // difference measured below comes from the lean alone. The positions are copied, because the
    // next Advance changes the bones.
    skeleton.Advance(0.0f);
    const glm::vec2 torso = bones.FindBone("torso")->WorldPosition();
    const glm::vec2 foot = bones.FindBone("foot_front")->WorldPosition();
    ghost.DragMove({2.5f, 2.0f, 0.0f});
    EXPECT_EQ(ghost.Lean(), glm::vec2(left->pose.x, left->pose.y));
    skeleton.Advance(0.0f);
    EXPECT_LT(bones.FindBone("torso")->WorldPosition().x, torso.x - 0.1f);
    // The object itself has just moved one unit to the right, yet the foot's x is unchanged: these
    // bone positions are relative to the figure, not to the scene.
    EXPECT_NEAR(bones.FindBone("foot_front")->WorldPosition().x, foot.x, 1e-4f);
}

}  // namespace
}  // namespace Vorn::Testing
