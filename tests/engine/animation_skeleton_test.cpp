/*
 * Checks skeleton files, posing, animation tracks, skins and the quads a figure is drawn with,
 * without opening a window. Most tests use one skeleton and one set of tracks over the same shared
 * data and advance them through Step. They then compare local poses, world positions, attachment
 * images or quads with values worked out from the keys in the figure file. Other tests parse small
 * skeletons written in the code, and the last runs figure and particle components inside a world's
 * frame loop.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/animation/particles.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/core/clock.h"
#include "engine/core/xml.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/base/test_data.h"

namespace Vorn::Engine {
namespace {

// The file is loaded on the first call and the same data is handed out from then on. A test that
// changed it would change it for later tests in the same process.
std::shared_ptr<SkeletonData> Figure() {
    static const auto data = SkeletonData::Load(Testing::DataPath("engine/data/skeletons/figure.skeleton"));
    return data;
}

// Compares both axes within 1e-4, enough for float error in chained bone transforms. The label
// tells which point failed.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class Figures : public testing::Test {
protected:
    // Skeleton and tracks are built from the same data, so the tracks' bones and slots match the
    // skeleton's.
    Figures() : skeleton(Figure()), state(Figure()) {}

    /// One frame as the skeleton component runs it.
    void Step(float seconds) {
        // Time moves first, then the pose is reset, keyed and turned into world transforms.
        // Without the reset, a bone whose animation has ended would keep its last keyed value.
        // Without the world update, positions would still be those of the frame before.
        state.Update(seconds);
        skeleton.SetBonesToSetupPose();
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    // Reads the local rotation in degrees, setup angle included, not the world angle. The bone
    // must exist.
    float Rotation(const char* bone) { return skeleton.FindBone(bone)->pose.rotation; }
    // Tells which picture a slot shows. The placeholder is static because a reference is returned,
    // and it has to outlive the call.
    const std::string& Shown(const char* slot) {
        static const std::string none = "(none)";
        const Attachment* attachment = skeleton.FindSlot(slot)->attachment;
        return attachment ? attachment->image : none;
    }

    Skeleton skeleton;
    SkeletonTracks state;
};

TEST(SkeletonFiles, FaultsNameTheirLine) {
    const struct {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"<skeleton>\n<bone name='a'/>\n<bone name='b' parent='c'/>\n</skeleton>", 3, "parent c"},
        {"<skeleton>\n<bone name='a'/>\n<bone name='b'/>\n</skeleton>", 3, "no parent"},
        {"<skeleton>\n<bone name='a'/>\n<slot name='s' bone='x'/>\n</skeleton>", 3, "no bone named x"},
        {"<skeleton>\n<bone name='a'/>\n<slot name='s' bone='a' colour='red'/>\n</skeleton>", 3, "colour"},
        {"<skeleton>\n<bone name='a'/>\n<skin name='k'>\n<attachment slot='s' name='n'/>\n</skin>\n</skeleton>", 4,
         "no slot named s"},
        {"<skeleton>\n<bone name='a' length='long'/>\n</skeleton>", 2, "not a number"},
        {"<skeleton>\n<bone name='a'/>\n<slot name='s' bone='a'/>\n<skin name='k'>\n<attachment slot='s' name='n'/>\n"
         "</skin>\n</skeleton>",
         5, "needs a width and a height"},
        {"<skeleton>\n<bone name='a'/>\n<animation name='m'>\n<bone name='a'>\n<rotate time='0.5'/>\n"
         "<rotate time='0.2'/>\n</bone>\n</animation>\n</skeleton>",
         6, "order of time"},
        {"<skeleton>\n<bone name='a'/>\n<animation name='m'>\n<bone name='a'>\n<rotate time='0' curve='bezier'/>\n"
         "</bone>\n</animation>\n</skeleton>",
         5, "neither linear"},
        {"<skeleton>\n</skeleton>", 1, "at least one bone"},
    };
    for (const auto& c : cases) {
        try {
            SkeletonData::Parse(c.text, "bad.skeleton");
            // Reached only if Parse accepts the text. An exception of another type isn't caught
            // here and fails the test by itself.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const XmlError& error) {
            EXPECT_EQ(error.Line(), c.line) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

TEST_F(Figures, BonesStandInTheSkeletonsSpaceAndFlipMirrorsThem) {
    const Bone& head = *skeleton.FindBone("head");
    // The torso bone starts at 0.95 and is 0.6 long, so the head stands at 1.55. Its rotation of
    // 90 degrees means that its own x axis points up.
    ExpectNear(head.WorldPosition(), {0, 1.55f}, "the head sits on the torso");
    EXPECT_NEAR(head.WorldRotation(), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(head.Length(), 0.36f);
    const Bone& hand = *skeleton.FindBone("arm_lower_r");
    // The right upper arm hangs from the shoulder at (0.27, 1.47): the elbow is 0.33 below.
    ExpectNear(hand.WorldPosition(), {0.27f, 1.47f - 0.33f}, "elbow");
    ExpectNear(hand.LocalToWorld({0.3f, 0}), {0.27f, 1.47f - 0.63f}, "wrist");

    skeleton.flipX = true;
    // World positions are worked out here, so a change to flipX or to a local pose needs this call
    // before they are read.
    skeleton.UpdateWorldTransform();
    ExpectNear(hand.WorldPosition(), {-0.27f, 1.47f - 0.33f}, "mirrored elbow");

    skeleton.FindBone("root")->pose.scaleY = 2;
    skeleton.flipX = false;
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(hand.WorldScaleX(), 2.0f, 1e-4f) << "a hanging arm's own x runs along the root's y, stretched";
}

TEST_F(Figures, SkinsMergeInOrderAndMissingOnesAreReported) {
    EXPECT_EQ(Shown("torso"), "torso_blue.svg");
    EXPECT_EQ(Shown("hat"), "(none)") << "the default skin has no hat";

    const std::vector<std::string> dressed = {"clothes_red", "hat", "cape"};
    // The missing cape is returned, yet the two known skins are still put on, as the next checks
    // show.
    EXPECT_EQ(skeleton.SetSkins(dressed), std::vector<std::string>{"cape"});
    EXPECT_EQ(Shown("torso"), "torso_red.svg");
    EXPECT_EQ(Shown("hat"), "hat.svg");
    EXPECT_EQ(Shown("head"), "head.svg") << "what the worn skins leave empty comes from the default skin";

    // Later skins override earlier ones slot by slot.
    Skin plain("plain");
    // Both skins fill the torso slot. The default one is added last, so its blue tunic replaces
    // the red one.
    plain.AddFrom(*Figure()->FindSkin("clothes_red"));
    plain.AddFrom(Figure()->skins.front());
    skeleton.SetSkin(plain);
    EXPECT_EQ(Shown("torso"), "torso_blue.svg");
}

TEST_F(Figures, TracksTellEventsAndCompletionsEveryLoop) {
    std::vector<std::string> heard;
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    ASSERT_NE(walk, nullptr);
    walk->onEvent = [&](const std::string& name) { heard.push_back(name); };
    walk->onComplete = [&] { heard.push_back("loop"); };
    // Two full loops with two steps each, and one step of the third loop. The order also shows
    // that a loop's own events are told before its completion.
    for (int frame = 0; frame < 125; ++frame) Step(0.02f);  // 2.5 s
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "step", "loop", "step", "step", "loop", "step"}));
    // An unknown name gives null, so callers have to check before they set listeners on the
    // result.
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.Current(0)->Name(), "walk") << "an unknown animation leaves the track as it was";

    // A listener that starts another animation replaces the entry that tells it.
    heard.clear();
    // The walk goes on playing on track 0, and its listeners would otherwise keep adding to the
    // list.
    walk->onEvent = nullptr;
    walk->onComplete = nullptr;
    TrackEntry* hurt = state.SetAnimation(1, "hurt", false);
    // This replaces the very entry whose listener is running, so the tracks must cope with that in
    // the middle of an update. The wave's new entry has no listener, so just one word is heard.
    hurt->onEvent = [&](const std::string& name) {
        heard.push_back(name);
        state.SetAnimation(1, "wave", true);
    };
    for (int frame = 0; frame < 30; ++frame) Step(0.02f);
    EXPECT_EQ(heard, std::vector<std::string>{"recovered"});
    EXPECT_EQ(state.Current(1)->Name(), "wave");
}

TEST_F(Figures, KeysAreLinearOrSteppedAndAHigherTrackWinsItsBones) {
    state.SetAnimation(0, "walk", true);
    state.SetAnimation(1, "wave", true);
    // Rotation keys are added to the bone's setup angle. The upper leg's is -90, and half way
    // between keys of 30 and -30 it gets 0 on top. The lower arm's is 0, so a quarter second into
    // its 0.3 s key gap it stands at -30 + 50 = 20.
    Step(0.25f);
    EXPECT_NEAR(Rotation("leg_upper_l"), -90.0f + 0.0f, 1e-3f) << "half way from 30 to -30";
    EXPECT_NEAR(Rotation("arm_upper_r"), 180.0f + 150.0f, 1e-3f) << "stepped: still the first key";
    EXPECT_NEAR(Rotation("arm_lower_r"), -30.0f + 60.0f * (0.25f / 0.3f), 1e-3f);
    Step(0.05f);
    EXPECT_NEAR(Rotation("arm_upper_r"), 180.0f + 170.0f, 1e-3f) << "stepped: the next key at its time";
    // At 0.3 s the hips are 0.05 s past their peak of 0.04 and sink back over 0.25 s: 0.95 + 0.04
    // * 0.8 = 0.982.
    EXPECT_NEAR(skeleton.FindBone("hips")->pose.y, 0.95f + 0.04f * (1 - 0.05f / 0.25f), 1e-4f);
}

TEST_F(Figures, ANewAnimationMixesInOverTheOldOne) {
    // Set before the change of animation, since it holds for this pair in this direction: from
    // wave to walk.
    state.SetMix("wave", "walk", 0.2f);
    state.SetAnimation(0, "wave", true);
    Step(0.1f);  // the lower arm at -30 + 60 * (0.1 / 0.3) = -10
    const float waving = Rotation("arm_lower_r");
    EXPECT_NEAR(waving, -10.0f, 1e-3f);
    // The wave keeps running while it fades over 0.2 s. After 0.1 s the weight is one half, so the
    // upper arm goes from 330 towards 159 and stands at 330 - 85.5 = 244.5.
    state.SetAnimation(0, "walk", true);
    Step(0.1f);  // wave at 0.2 s gives +10; walk leaves the lower arm alone; half mixed
    EXPECT_NEAR(Rotation("arm_lower_r"), 10.0f, 1e-3f) << "a bone the new animation leaves alone keeps the old one's";
    // Half way from the wave's 330 to the walk's 180 - 21, the short way round.
    EXPECT_NEAR(Rotation("arm_upper_r"), 330.0f - 171.0f * 0.5f, 1e-3f);
    // The mix is now 0.25 s old, longer than its 0.2 s, so the wave no longer has a part in the
    // pose.
    Step(0.15f);
    EXPECT_NEAR(Rotation("arm_lower_r"), 0.0f, 1e-3f) << "mixed out: the setup pose";
}

TEST_F(Figures, SlotKeysHideShowAndColourAndTheHookBendsBeforeTheWorldUpdate) {
    state.SetAnimation(0, "hurt", false);
    Step(0.1f);
    EXPECT_EQ(Shown("head"), "(none)");
    // Green climbs from 0.25 back to 1 and is a quarter of the way: 0.25 + 0.1875 = 0.4375.
    EXPECT_NEAR(skeleton.FindSlot("torso")->colour.g, 0.25f + 0.75f * 0.25f, 1e-3f);
    Step(0.15f);
    EXPECT_EQ(Shown("head"), "head.svg");

    // Adding 90 doesn't pile up over frames, because Step resets the pose before the hook runs.
    // The returned number is needed to remove the hook again.
    const int hook = skeleton.AddLocalUpdateHook([](Skeleton& s) { s.FindBone("torso")->pose.rotation += 90; });
    Step(0.02f);
    // The torso turns about its start at height 0.95, so the head, 0.6 along it, ends up 0.6 to
    // the left at that same height.
    ExpectNear(skeleton.FindBone("head")->WorldPosition(), {-0.6f, 0.95f}, "bent over to the left");
    skeleton.RemoveLocalUpdateHook(hook);
    Step(0.02f);
    ExpectNear(skeleton.FindBone("head")->WorldPosition(), {0, 1.55f}, "upright again");
}

TEST_F(Figures, DrawingGivesOneQuadASlotTintedWithTheOutlineBehind) {
    std::vector<Quad> quads;
    skeleton.tint = {1, 1, 1, 0.5f};
    AppendSkeletonQuads(skeleton, glm::mat4(1.0f), {}, quads);
    ASSERT_EQ(quads.size(), 10u) << "eleven slots, the hat empty";
    EXPECT_FLOAT_EQ(quads[0].colour.a, 0.5f);
    EXPECT_EQ(quads[7].size, glm::vec2(0.36f, 0.36f)) << "the head, after the limbs and the torso";
    // The head's picture is 0.36 high and centred half of that above its bone.
    EXPECT_NEAR(quads[7].world[3].y, 1.55f + 0.18f, 1e-4f);

    quads.clear();
    SkeletonLook outlined;
    outlined.outlineWidth = 0.02f;
    outlined.outlineColour = {1, 1, 0, 1};
    AppendSkeletonQuads(skeleton, glm::mat4(1.0f), outlined, quads);
    // The outline adds eight copies of each of the 10 parts before the figure: 8 * 10 + 10 = 90.
    // The figure's own quads therefore start at index 80.
    ASSERT_EQ(quads.size(), 90u);
    // The outline colour is multiplied by the tint as well, so its alpha of 1 becomes 0.5 and it
    // fades with the figure.
    EXPECT_EQ(quads[0].colour, glm::vec4(1, 1, 0, 0.5f));
    EXPECT_EQ(quads[80].colour, glm::vec4(1, 1, 1, 0.5f)) << "the figure itself comes last";

    // After what the list already holds, which stays as it was, the same figure and outline in the same order.
    std::vector<Quad> after(1);
    after[0].colour = {0, 0, 1, 1};
    AppendSkeletonQuads(skeleton, glm::mat4(1.0f), outlined, after);
    ASSERT_EQ(after.size(), 91u);
    EXPECT_EQ(after[0].colour, glm::vec4(0, 0, 1, 1));
    // Everything is shifted by the one quad already there, so entry i + 1 has to match entry i of
    // the list that started empty.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        EXPECT_EQ(after[i + 1].world, quads[i].world) << i;
        EXPECT_EQ(after[i + 1].colour, quads[i].colour) << i;
        EXPECT_EQ(after[i + 1].region.uvMin, quads[i].region.uvMin) << i;
    }
}

// A part's turn and stretch on its bone are worked out when its skin takes it: each attachment keeps its own, and a
// slot shown with another one draws with that one's at once.
TEST(FigureParts, ATurnedAndStretchedPartSitsWhereTheFullProductsPutIt) {
    const auto data = SkeletonData::Parse(
        "<skeleton>\n<bone name='root' x='1' y='2' rotation='30'/>\n"
        "<bone name='arm' parent='root' x='0.5' rotation='-20' scale-x='1.5'/>\n"
        "<slot name='hand' bone='arm' attachment='glove'/>\n<skin name='default'>\n"
        "<attachment slot='hand' name='glove' width='0.4' height='0.2' x='0.3' y='0.1' rotation='45' scale-x='2' "
        "scale-y='0.5'/>\n"
        "<attachment slot='hand' name='mitten' width='0.4' height='0.2' x='-0.2' rotation='-120' scale-y='3'/>\n"
        "</skin>\n</skeleton>",
        "arm.skeleton");
    Skeleton skeleton(data);
    // A placement with its own shift, depth and scale, so that a product taken in the wrong order
    // shows up in the result.
    const glm::mat4 world = glm::scale(glm::translate(glm::mat4(1.0f), {4, -1, 2}), {0.5f, 0.5f, 1});
    // Builds the reference matrix step by step. Read from right to left, the part is stretched,
    // turned, moved on its bone, and then carried by the bone and the world.
    const auto expected = [&](glm::vec2 at, float degrees, glm::vec2 scale) {
        glm::mat4 part = glm::translate(glm::mat4(1.0f), {at, 0});
        part = glm::rotate(part, glm::radians(degrees), {0, 0, 1});
        return world * skeleton.FindBone("arm")->Matrix() * glm::scale(part, {scale, 1});
    };
    // Compares element by element. In glm the first index is the column, so column 3 holds the
    // position.
    const auto expectPlaced = [](const glm::mat4& actual, const glm::mat4& wanted, const char* part) {
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(actual[column][row], wanted[column][row], 1e-5f)
                    << part << " [" << column << "][" << row << "]";
    };

    std::vector<Quad> quads;
    AppendSkeletonQuads(skeleton, world, {}, quads);
    ASSERT_EQ(quads.size(), 1u);
    expectPlaced(quads[0].world, expected({0.3f, 0.1f}, 45, {2, 0.5f}), "glove");

    // No world update follows. The bone hasn't moved, and the new attachment brings its own turn
    // and stretch.
    ASSERT_TRUE(skeleton.SetAttachment(data->FindSlot("hand"), "mitten"));
    // AppendSkeletonQuads adds to the list, so the glove's quad has to go first.
    quads.clear();
    AppendSkeletonQuads(skeleton, world, {}, quads);
    ASSERT_EQ(quads.size(), 1u);
    // The file gives no y and no scale-x for the mitten, so they stay at 0 and 1.
    expectPlaced(quads[0].world, expected({-0.2f, 0}, -120, {1, 3}), "mitten");
}

TEST(AnimationComponents, FiguresAndEmittersMoveWithTheFrameAndDrawWhereTheirObjectIs) {
    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
    GameObject& dweller = world.ActiveScene().CreateObject("Dweller");
    dweller.Transform().SetLocalPosition({5, 0, 0});
    SkeletonAnimation& figure = dweller.AddComponent<SkeletonAnimation>();
    figure.Initialise(Figure());
    figure.Tracks().SetAnimation(0, "walk", true);
    bool facingLeft = true;
    // The hook captures the flag by reference and sets flipX at each world update, so the variable
    // has to live as long as frames are run.
    figure.Skeleton().AddLocalUpdateHook([&](Skeleton& skeleton) { skeleton.flipX = facingLeft; });
    ParticleSystem& dust = dweller.AddComponent<ParticleSystem>();
    dust.emitter = ParticleEmitter(ParticleSettings{.rate = 30, .lifetimeMin = 5, .lifetimeMax = 5});

    world.SetTimeScale(0.5f);
    // Thirty frames of 1/60 s at half speed are 0.25 s of world time. The emitter makes 30 * 0.25
    // = 7.5 particles in that time, and none dies, as each lives 5 s.
    for (int frame = 0; frame < 30; ++frame) loop.RunFrame();
    EXPECT_NEAR(figure.Tracks().Current(0)->time, 0.25f, 0.02f) << "half a second at half speed";
    EXPECT_NEAR(figure.Skeleton().FindBone("leg_upper_l")->pose.rotation, -90.0f, 2.0f);
    EXPECT_NEAR(float(dust.emitter.Count()), 30 * 0.25f, 1.5f);
    std::vector<Quad> quads;
    // The figure is added before the dust, so index 7 below is still the head.
    figure.AppendQuads(quads);
    dust.AppendQuads(quads);
    ASSERT_EQ(quads.size(), 10u + dust.emitter.Count());
    EXPECT_NEAR(quads[7].world[3].x, 5.0f, 1e-3f) << "the head above the object";
    EXPECT_LT(figure.Skeleton().FindBone("arm_lower_r")->WorldPosition().x, 0.0f) << "facing left";

    // With this set the figure ignores the world's time scale and the next frame counts as a full
    // 1/60 s, not half of it.
    figure.unscaledTime = true;
    loop.RunFrame();
    EXPECT_NEAR(figure.Tracks().Current(0)->time, 0.25f + 1.0f / 60, 0.02f);
    figure.Initialise(Figure(), true);
    EXPECT_EQ(figure.Tracks().Current(0)->Name(), "walk") << "initialised again keeping its state";
    // Without the second argument the tracks start empty again.
    figure.Initialise(Figure());
    EXPECT_EQ(figure.Tracks().Current(0), nullptr);
}

}  // namespace
}  // namespace Vorn::Engine
