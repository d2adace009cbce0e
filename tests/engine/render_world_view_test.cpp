#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/render/world_view.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace Vorn::Engine {
namespace {

/// One quad that carries its name in its sorting layer, so that a list of quads reads back as the tiles that made it.
class Tile : public WorldDrawable {
public:
    explicit Tile(int name) : name(name) {}
    void AppendQuads(std::vector<Quad>& quads) const override {
        Quad quad;
        quad.world = Transform().LocalToWorld();
        quad.sortingLayer = name;
        quads.push_back(quad);
    }
    int name;
};

class Eye : public WorldCamera {
public:
    const Camera& View() const override { return camera; }
    Camera camera;
};

/// Takes no part in the picture.
class Plain : public Component {};

class WorldView : public ::testing::Test {
protected:
    Scene& Active() { return world.ActiveScene(); }

    /// The tiles a frame draws, in drawing order; empty when there is no camera to draw through.
    std::vector<int> Drawn() {
        std::vector<Quad> quads;
        AppendWorldView(world, quads);
        std::vector<int> names;
        for (const Quad& quad : quads) names.push_back(quad.sortingLayer);
        return names;
    }

    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
};

TEST_F(WorldView, ASubtreeThatHeldNothingDrawsWhatJoinsItTheNextFrame) {
    Active().CreateObject("Camera").AddComponent<Eye>();
    GameObject& empty = Active().CreateObject("Empty");
    GameObject& inner = empty.CreateChild("Inner");
    GameObject& deep = inner.CreateChild("Deep");
    GameObject& loose = Active().CreateObject("Loose");
    loose.AddComponent<Tile>(9);
    EXPECT_EQ(Drawn(), (std::vector<int>{9}));

    deep.AddComponent<Tile>(1);  // a component on an object deep in the subtree
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 9}));

    inner.CreateChild("Late").AddComponent<Tile>(2);  // a child made under it
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2, 9}));

    GameObject& bare = Active().CreateObject("Bare");
    bare.CreateChild("Nothing");
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2, 9}));
    loose.SetParent(&bare.Child(0));  // moved into a subtree that held nothing, in its place in the tree
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2, 9}));
    loose.SetParent(&deep);
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 9, 2}));

    deep.DestroyNow();
    EXPECT_EQ(Drawn(), (std::vector<int>{2}));
    inner.Destroy();
    loop.RunFrame();
    EXPECT_EQ(Drawn(), (std::vector<int>{}));
}

TEST_F(WorldView, AnObjectsDrawablesFollowItsComponentsComingAndGoing) {
    Active().CreateObject("Camera").AddComponent<Eye>();
    GameObject& object = Active().CreateObject("Object");
    Plain& first = object.AddComponent<Plain>();
    Tile& one = object.AddComponent<Tile>(1);
    object.AddComponent<Plain>();
    object.AddComponent<Tile>(2);
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2}));

    first.DestroyNow();  // the others move up on the object
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2}));
    one.SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<int>{2}));
    one.SetEnabled(true);
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2}));
    one.Destroy();
    loop.RunFrame();
    EXPECT_EQ(Drawn(), (std::vector<int>{2}));
    object.AddComponent<Tile>(3);
    EXPECT_EQ(Drawn(), (std::vector<int>{2, 3}));

    // Far more components than an object usually has: the last ones draw as well.
    GameObject& crowded = Active().CreateObject("Crowded");
    for (int i = 0; i < 40; ++i) {
        if (i % 13 == 12)
            crowded.AddComponent<Tile>(10 + i);
        else
            crowded.AddComponent<Plain>();
    }
    EXPECT_EQ(Drawn(), (std::vector<int>{2, 3, 22, 35, 48}));
    crowded.ComponentAt(0).DestroyNow();
    crowded.AddComponent<Tile>(99);
    EXPECT_EQ(Drawn(), (std::vector<int>{2, 3, 22, 35, 48, 99}));
}

TEST_F(WorldView, InactiveObjectsAndCanvasesAreLeftOutUntilTheyChange) {
    Active().CreateObject("Camera").AddComponent<Eye>();
    GameObject& hidden = Active().CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.CreateChild("Inside").AddComponent<Tile>(1);
    GameObject& panel = Active().CreateObject("Panel");
    panel.CreateChild("Label").AddComponent<Tile>(2);
    EXPECT_EQ(Drawn(), (std::vector<int>{2}));

    hidden.SetActive(true);
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2}));

    // A canvas that joins the panel takes its subtree for the interface; gone, the subtree is the world's again.
    Canvas& canvas = panel.AddComponent<Canvas>();
    EXPECT_EQ(Drawn(), (std::vector<int>{1}));
    canvas.Destroy();
    loop.RunFrame();
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2}));
}

TEST_F(WorldView, TheCameraIsFoundWhereverItJoins) {
    GameObject& early = Active().CreateObject("Early");
    early.AddComponent<Plain>();
    GameObject& rig = Active().CreateObject("Rig");
    rig.CreateChild("Arm").AddComponent<Tile>(1);
    EXPECT_EQ(FindWorldCamera(world), nullptr);
    EXPECT_EQ(Drawn(), (std::vector<int>{})) << "no camera, nothing drawn";

    Eye& eye = rig.Child(0).CreateChild("Head").AddComponent<Eye>();
    EXPECT_EQ(FindWorldCamera(world), &eye.camera);
    EXPECT_EQ(Drawn(), (std::vector<int>{1}));

    eye.SetEnabled(false);
    EXPECT_EQ(FindWorldCamera(world), nullptr);
    Eye& spare = Active().CreateObject("Spare").AddComponent<Eye>();
    EXPECT_EQ(FindWorldCamera(world), &spare.camera);
    eye.SetEnabled(true);
    EXPECT_EQ(FindWorldCamera(world), &eye.camera) << "the first in the tree";
    rig.DestroyNow();
    EXPECT_EQ(FindWorldCamera(world), &spare.camera);

    Eye& first = early.AddComponent<Eye>();  // on an object the search had passed by
    EXPECT_EQ(FindWorldCamera(world), &first.camera);
    early.SetActive(false);
    EXPECT_EQ(FindWorldCamera(world), &spare.camera);
    early.SetActive(true);
    EXPECT_EQ(FindWorldCamera(world), &first.camera);
}

}  // namespace
}  // namespace Vorn::Engine
