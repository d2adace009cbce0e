/*
 * Draws skeleton figures into an offscreen window and checks the pixels read back, the number of
 * draw calls and the loading of part images. The fixture builds window, renderer, skeleton data
 * and camera for each test. Figures become quads through AppendSkeletonQuads or InterfaceSkeleton,
 * the renderer draws them, and ReadPixels returns the picture to sample. Colour checks compare
 * channels with a margin instead of exact values where the colour comes from the part images.
 */
#include <cstdlib>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_library.h"
#include "engine/core/xml.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/base/test_data.h"

namespace Vorn::Engine {
namespace {

constexpr glm::ivec2 Surface{480, 270};

class SkeletonPictures : public testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. This has to come
        // before the Window is made, which is when the driver matters.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = std::make_unique<Window>(WindowOptions{.width = Surface.x, .height = Surface.y, .hidden = true});
        renderer = std::make_unique<Renderer>();
        data = SkeletonData::Load(Testing::DataPath("engine/data/skeletons/figure.skeleton"));
        // The part images go into the fixture's atlas, so a test that draws data needs no loading
        // of its own.
        data->LoadImages(atlas, data->ImageFolder());
        camera.projection = Projection::Orthographic;
        camera.orthographicSize = 1.2f;
        camera.position = {0, 1.05f, -10};
        camera.clearColour = glm::vec4(0.55f, 0.78f, 0.95f, 1.0f);
    }

    // Moves a figure by one step. The bones go back to the setup pose before the tracks are
    // applied, so a bone without keys doesn't keep a value from an earlier pose. The world
    // transforms come last because they are built from the local poses.
    static void Pose(Skeleton& skeleton, SkeletonTracks& state, float seconds) {
        state.Update(seconds);
        skeleton.SetBonesToSetupPose();
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }

    // Members are destroyed in reverse order, so the data, atlas and renderer go before the window
    // they draw with.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    // Constructed with the fixture, before SetUp makes the window. Its pictures are added only
    // afterwards, in LoadImages.
    TextureAtlas atlas{{512, 512}};
    std::shared_ptr<SkeletonData> data;
    Camera camera;
};

TEST_F(SkeletonPictures, AFigureInTwoPosesDrawsItsPartsInPlace) {
    // Left: standing in its setup pose. Right: dressed in red with a hat, mid-stride, facing left, outlined.
    Skeleton standing(data);
    Skeleton walking(data);
    SkeletonTracks walk(data);
    const std::vector<std::string> dressed = {"clothes_red", "hat"};
    // SetSkins returns the names it could not find, so an empty list means both skins are worn.
    EXPECT_TRUE(walking.SetSkins(dressed).empty());
    walk.SetAnimation(0, "walk", true);
    // Track 1 plays over track 0, so the wave takes the arm while the walk keeps the legs.
    walk.SetAnimation(1, "wave", true);
    // Set before Pose, whose world update mirrors the bones.
    walking.flipX = true;
    Pose(walking, walk, 0.2f);

    const glm::mat4 left = glm::translate(glm::mat4(1.0f), {-0.9f, 0, 0});
    const glm::mat4 right = glm::translate(glm::mat4(1.0f), {0.9f, 0, 0});
    SkeletonLook outlined;
    outlined.outlineWidth = 0.015f;
    outlined.outlineColour = {1.0f, 0.95f, 0.35f, 1.0f};
    std::vector<Quad> quads;
    // This figure was never posed or updated: a new skeleton can be drawn at once in its setup
    // pose.
    AppendSkeletonQuads(standing, left, {}, quads);
    AppendSkeletonQuads(walking, right, outlined, quads);

    // Clears the counters so that drawCalls covers just the next Render.
    renderer->ResetStats();
    renderer->Render(camera, quads, Surface);
    EXPECT_EQ(renderer->Stats().drawCalls, 1) << "every part shares the atlas page";
    const Image picture = ReadPixels(nullptr, Surface);
    EXPECT_FALSE(SaveScreenshot("skeleton_sample", picture).empty());

    // Finds the pixel under a point given in a bone's own space: bone to skeleton, then place to
    // world, then camera to screen. The bone must exist, since its index is used directly, and the
    // point must fall inside the picture.
    const auto pixelOf = [&](const Skeleton& figure, const glm::mat4& place, const char* bone, glm::vec2 local) {
        const glm::vec2 at = figure.Bones()[std::size_t(figure.Data().FindBone(bone))].LocalToWorld(local);
        const glm::vec3 screen = camera.WorldToScreen(glm::vec3(place * glm::vec4(at, 0, 1)), Surface);
        return picture.At(int(screen.x), int(screen.y));
    };
    const glm::u8vec4 face = pixelOf(standing, left, "head", {0.12f, 0.1f});
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.r, face.b + 40) << "skin tone on the face";
    const glm::u8vec4 blue = pixelOf(standing, left, "torso", {0.15f, 0.12f});
    EXPECT_GT(blue.b, blue.r + 60) << "the default tunic is blue";
    const glm::u8vec4 red = pixelOf(walking, right, "torso", {0.45f, 0.1f});
    EXPECT_GT(red.r, red.b + 60) << "the red clothes override the tunic";
    const glm::u8vec4 hat = pixelOf(walking, right, "hat", {0.1f, 0.0f});
    EXPECT_GT(hat.g, hat.r + 40) << "the hat skin adds a green hat";
    // The clear colour's blue is 0.95, about 242 of 255, so a value above 200 fits bare
    // background.
    const glm::u8vec4 sky = pixelOf(standing, left, "hips", {0.5f, 0.9f});
    EXPECT_GT(sky.b, 200) << "nothing beside the figure";
}

TEST_F(SkeletonPictures, ALibraryLoadsEachFileOnceAndNamesTheOnesItLacks) {
    TextureAtlas pages({512, 512});
    SkeletonLibrary library(Testing::DataPath("engine/data/skeletons"), pages);
    const auto figure = library.Get("figure");
    // The second Get returns the same pointer, so the file was not loaded into a second object.
    EXPECT_EQ(library.Get("figure"), figure);
    EXPECT_TRUE(library.Exists("figure"));
    EXPECT_FALSE(library.Exists("dragon"));
    EXPECT_THROW(library.Get("dragon"), XmlError);
    const Attachment* head = figure->skins.front().Find(figure->FindSlot("head"), "head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->region.PixelSize(), glm::vec2(36, 36)) << "drawn at 100 pixels a unit";
    EXPECT_EQ(head->region.texture, head->silhouette.texture) << "the silhouette shares the page";
    // Both lie on one page but at different places, so an outline can be drawn without changing
    // texture.
    EXPECT_NE(head->region.uvMin, head->silhouette.uvMin);

    // A part without a size takes its picture's own, and hangs from its pivot.
    const auto hanging = SkeletonData::Parse(R"(<skeleton pixels-per-unit="50"><bone name="root"/>
        <slot name="s" bone="root" attachment="a"/>
        <skin name="default"><attachment slot="s" name="a" image="head.svg" pivot-x="0" pivot-y="1"/></skin>
        </skeleton>)",
                                             "hanging.skeleton");
    hanging->LoadImages(pages, Testing::DataPath("engine/data/skeletons/parts"));
    Skeleton skeleton(hanging);
    std::vector<Quad> quads;
    AppendSkeletonQuads(skeleton, glm::mat4(1.0f), {}, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].size, glm::vec2(0.72f, 0.72f)) << "36 pixels at 50 a unit";
    EXPECT_EQ(quads[0].pivot, glm::vec2(0, 1));
}

TEST_F(SkeletonPictures, AHundredFiguresStayAFewDrawCalls) {
    std::vector<std::unique_ptr<Skeleton>> crowd;
    std::vector<Quad> quads;
    for (int i = 0; i < 100; ++i) {
        crowd.push_back(std::make_unique<Skeleton>(data));
        // Twenty figures to a row, five rows, each at its own depth. Figure 57 is in column 17 of
        // row 2, at x = -2 + 3.4 = 1.4, y = 0.9 and z = 0.57.
        const glm::mat4 place = glm::scale(
            glm::translate(glm::mat4(1.0f), {-2.0f + float(i % 20) * 0.2f, float(i / 20) * 0.45f, float(i) * 0.01f}),
            glm::vec3(0.2f));
        AppendSkeletonQuads(*crowd.back(), place, {}, quads);
    }
    // Each figure gives 10 quads, as the hat slot is empty without the hat skin.
    EXPECT_EQ(quads.size(), 1000u);
    renderer->ResetStats();
    renderer->Render(camera, quads, Surface);
    EXPECT_LE(renderer->Stats().drawCalls, 2);
}

TEST_F(SkeletonPictures, TheInterfaceVariantDrawsInTheCanvasPixelsAndCanTakeAnotherTexture) {
    World world;
    GameObject& portrait = world.ActiveScene().CreateObject("Portrait");
    InterfaceSkeleton& graphic = portrait.AddComponent<InterfaceSkeleton>();
    graphic.Initialise(data);
    // Puts the skeleton's origin, between the feet, at canvas pixel (240, 20). The sample points
    // below count from there.
    graphic.canvasMatrix = glm::translate(glm::mat4(1.0f), {240, 20, 0});
    graphic.look.layer = 5;
    // These bytes are all zero, so the texture starts out transparent black. The Upload below
    // turns it opaque red by setting the first and fourth byte of each pixel to 255.
    const std::vector<std::uint8_t> red(16 * 16 * 4, 0);
    Texture plain({16, 16}, red.data());
    std::vector<std::uint8_t> pixels(16 * 16 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
    plain.Upload({0, 0}, {16, 16}, pixels.data());

    Camera interface = Camera::Interface(Surface);
    interface.clearColour = glm::vec4(0, 0, 0, 1);
    for (bool overridden : {false, true}) {
        // Null gives the parts their own atlas pictures again.
        graphic.look.overrideTexture = overridden ? &plain : nullptr;
        std::vector<Quad> quads;
        graphic.AppendQuads(quads);
        renderer->Render(interface, quads, Surface);
        const Image picture = ReadPixels(nullptr, Surface);
        // 100 pixels a unit: the face is 173 pixels above the feet's line, the blue tunic at 130.
        const glm::u8vec4 face = picture.At(240 + 5, 20 + 173);
        const glm::u8vec4 tunic = picture.At(240 - 12, 20 + 130);
        if (overridden) {
            EXPECT_EQ(face, glm::u8vec4(255, 0, 0, 255)) << "every part takes the other texture";
            EXPECT_EQ(tunic, glm::u8vec4(255, 0, 0, 255));
        } else {
            EXPECT_GT(face.r, face.b + 40);
            EXPECT_GT(tunic.b, tunic.r + 60);
        }
        // Shows that the override recolours the parts only and doesn't fill the space around them.
        EXPECT_EQ(picture.At(240 + 60, 20 + 173), glm::u8vec4(0, 0, 0, 255)) << "nothing beside the head";
    }
}

}  // namespace
}  // namespace Vorn::Engine
