/*
 * Casts rays at boxes placed in a world and checks which box is hit and how far away. Box() makes
 * an object with a collider, and HitName() reduces a cast to the name of the object hit, or
 * "nothing". The usual ray starts at z = -10 and runs along z, so its distance to a surface is
 * that surface's z plus 10.
 */
#include <gtest/gtest.h>

#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {
namespace {

class RayCasts : public ::testing::Test {
protected:
    BoxCollider& Box(const char* name, glm::vec3 position, glm::vec3 size, int layer = 0) {
        GameObject& object = world.ActiveScene().CreateObject(name);
        object.SetLayer(layer);
        object.Transform().SetLocalPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        // Set after the component was added, so a cast has to work with the present size.
        box.size = size;
        return box;
    }
    const char* HitName(const Ray& ray, LayerMask layers = AllLayers) {
        auto hit = Raycast(world, ray, 1000, layers);
        return hit ? hit->collider->Object().Name().c_str() : "nothing";
    }

    World world;
    const Ray intoTheScreen{{0, 0, -10}, {0, 0, 1}};  // z goes away from the viewer
};

TEST_F(RayCasts, TheNearestBoxOfTheAskedLayersWins) {
    // Made first although it is farther away, so the order of making cannot pass for the order of
    // distance.
    Box("Far", {0, 0, 5}, {2, 2, 2}, 3);
    Box("Near", {0, 0, 0}, {2, 2, 2}, 8);
    EXPECT_STREQ(HitName(intoTheScreen), "Near");
    EXPECT_STREQ(HitName(intoTheScreen, LayerBit(3)), "Far");
    EXPECT_STREQ(HitName(intoTheScreen, LayerBit(4)), "nothing");

    auto hit = Raycast(world, intoTheScreen);
    ASSERT_TRUE(hit);
    // The near box reaches from z = -1 to 1, so its front face is 10 - 1 = 9 away.
    EXPECT_FLOAT_EQ(hit->distance, 9);
    EXPECT_FLOAT_EQ(hit->point.z, -1);
    EXPECT_FALSE(Raycast(world, intoTheScreen, 8.5f)) << "beyond the greatest distance";
}

TEST_F(RayCasts, BoxesWithoutThicknessStillHit) {
    Box("Card", {0, 0, 0}, {2, 2, 0});
    EXPECT_STREQ(HitName(intoTheScreen), "Card");
    BoxCollider& squashed = Box("Squashed", {0, 0, -2}, {2, 2, 2});
    // A scale of zero leaves a transform with no inverse, and the box must be hit all the same.
    squashed.Object().Transform().SetLocalScale({1, 1, 0});
    EXPECT_STREQ(HitName(intoTheScreen), "Squashed");
    EXPECT_STREQ(HitName({{5, 0, -10}, {0, 0, 1}}), "nothing");
}

TEST_F(RayCasts, BoxesFollowTheirObjectsAndSkipInactiveOrDisabledOnes) {
    BoxCollider& room = Box("Room", {0, 0, 0}, {2, 4, 2});
    room.center = {1, 2, 0};  // a room's origin is its lower left corner
    // The box spans x from 0 to 2 and y from 0 to 4. If the center were ignored, this ray would
    // miss and the next one would hit.
    EXPECT_STREQ(HitName({{1.5f, 3.5f, -10}, {0, 0, 1}}), "Room");
    EXPECT_STREQ(HitName({{-0.5f, 1, -10}, {0, 0, 1}}), "nothing");

    // A quarter turn takes (x, y) to (-y, x), so the box now spans x from -4 to 0 and y from 0 to
    // 2.
    room.Object().Transform().SetLocalEulerAngles({0, 0, 90});  // now it reaches to the left
    EXPECT_STREQ(HitName({{-3.5f, 1.5f, -10}, {0, 0, 1}}), "Room");

    room.SetEnabled(false);
    EXPECT_STREQ(HitName({{-3.5f, 1.5f, -10}, {0, 0, 1}}), "nothing");
    room.SetEnabled(true);
    room.Object().SetActive(false);
    EXPECT_STREQ(HitName({{-3.5f, 1.5f, -10}, {0, 0, 1}}), "nothing");
    room.Object().DestroyNow();
    EXPECT_TRUE(world.Colliders().empty());
}

TEST_F(RayCasts, ARayFromInsideHitsAtOnce) {
    Box("Hall", {0, 0, 0}, {10, 10, 10});
    auto hit = Raycast(world, {{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(hit);
    // The distance is 0, not the 5 to the wall where the ray leaves.
    EXPECT_FLOAT_EQ(hit->distance, 0);
}

}  // namespace
}  // namespace Vorn::Engine
