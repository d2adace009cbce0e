/*
 * Draws small scenes into a hidden window or a RenderTarget and checks the pixels read back,
 * mostly at spots where a wrong order, clip, mask or texture would show another colour. The
 * fixture keeps one window and one renderer for the whole suite, and its helpers build squares, a
 * fixed orthographic camera and the round trip from quads to picture. Other tests check the
 * camera's mapping between world and screen, and what BatchPlan makes of a list of quads before
 * anything is drawn. Rows of a picture count upwards from the bottom, as the camera's screen
 * coordinates do.
 */
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/batch_plan.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"

namespace Vorn::Engine {
namespace {

// With the orthographic view 12 units high, 120 pixels give 10 pixels to a unit and a view 16
// units wide. The pixel offsets in the tests rest on this.
constexpr glm::ivec2 Surface{160, 120};

// Window and renderer are static, made once before the first test and shared by the tests after
// it, so whatever a test leaves in the renderer is there for the next one.
class Drawing : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument, 0, keeps a video driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = std::make_unique<Window>(WindowOptions{.width = Surface.x, .height = Surface.y, .hidden = true});
        renderer = std::make_unique<Renderer>();
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the window it was made after still stands.
        renderer.reset();
        window.reset();
    }

    // The position is the square's centre, and a larger z lies farther from the camera.
    static Quad Square(glm::vec3 at, float side, glm::vec4 colour, bool opaque) {
        Quad quad;
        quad.world = glm::translate(glm::mat4(1.0f), at);
        quad.size = {side, side};
        quad.colour = colour;
        quad.opaque = opaque;
        return quad;
    }

    static Camera Orthographic() {
        Camera camera;
        camera.projection = Projection::Orthographic;
        // Half the height of the view: 6 makes it reach from -6 to 6.
        camera.orthographicSize = 6.0f;
        camera.clearColour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        return camera;
    }

    static Image Draw(const Camera& camera, std::span<const Quad> quads) {
        renderer->Render(camera, quads, window->DrawableSize());
        // Reads from the camera's target, or from the window when it has none. The size passed is
        // the window's in both cases, yet a target's picture comes back in the target's own size.
        return ReadPixels(camera.target, window->DrawableSize());
    }

    static glm::ivec2 Centre() { return Surface / 2; }

    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<Renderer> renderer;
};

constexpr glm::vec4 Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

TEST_F(Drawing, AnOpaqueQuadHidesWhatLiesBehindItWhateverTheOrder) {
    const Quad nearRed = Square({0, 0, 1}, 4, Red, true);
    const Quad farGreen = Square({0, 0, 5}, 6, Green, true);
    // The green square is larger and covers the centre too, so red shows there in both orders only
    // if depth decides and not the place in the list.
    for (const auto& quads : {std::vector{nearRed, farGreen}, std::vector{farGreen, nearRed}}) {
        const Image picture = Draw(Orthographic(), quads);
        EXPECT_EQ(picture.At(Centre().x, Centre().y), glm::u8vec4(255, 0, 0, 255));
    }
}

TEST_F(Drawing, BlendedQuadsDrawFarToNearAndLayersOverrule) {
    Quad nearRed = Square({0, 0, 1}, 4, Red, false);
    Quad farBlue = Square({0, 0, 5}, 4, Blue, false);
    // Given near first, the far one must still be drawn first, so the near one shows.
    EXPECT_EQ(Draw(Orthographic(), std::vector{nearRed, farBlue}).At(Centre().x, Centre().y).r, 255);
    // A higher sorting layer draws later whatever the depth, so the far blue square now covers the
    // near red one.
    farBlue.sortingLayer = 1;
    EXPECT_EQ(Draw(Orthographic(), std::vector{nearRed, farBlue}).At(Centre().x, Centre().y).b, 255);
}

TEST_F(Drawing, TheClearSideOfAPicturesEdgeAddsNoColourOfItsOwn) {
    // White beside clear black, magnified: halfway across, half the white covers the red behind.
    const std::uint8_t pixels[] = {255, 255, 255, 255, 0, 0, 0, 0};
    const Texture edge({2, 1}, pixels);
    Quad picture = Square({0, 0, 1}, 8, {1, 1, 1, 1}, false);
    // The region runs from the middle of the white pixel to the middle of the clear one, so the
    // centre of the square samples an even mix of the two.
    picture.region = {&edge, {0.25f, 0.0f}, {0.75f, 1.0f}};
    Camera camera = Orthographic();
    camera.clearColour = Red;
    const glm::u8vec4 halfway = Draw(camera, std::vector{picture}).At(Centre().x, Centre().y);
    // Half of white plus half of the red behind gives 255, 128, 128. Were the clear pixel's black
    // mixed in as a colour, red would fall to about 191 and green to about 64. The tolerance
    // covers the sampled pixel lying slightly off the exact middle.
    EXPECT_NEAR(halfway.r, 255, 3);
    EXPECT_NEAR(halfway.g, 128, 6);
    EXPECT_NEAR(halfway.b, 128, 6);
}

TEST_F(Drawing, ARepeatingTextureTilesAcrossAQuad) {
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    // Without smoothing, each pixel keeps its pure colour up to the border of its band, so the
    // checks below can ask for exact values.
    const Texture tile({2, 1}, pixels, {.smooth = false, .repeat = true});
    // Four tiles across twelve units: red and blue alternate every 1.5 units, 15 pixels.
    Quad wall = Square({0, 0, 1}, 12, {1, 1, 1, 1}, true);
    wall.size = {12, 4};
    // Texture coordinates up to 4 go past the picture's edge at 1 and so repeat it four times.
    wall.region = {&tile, {0, 0}, {4, 1}};
    const Image picture = Draw(Orthographic(), std::vector{wall});
    // The wall is 120 pixels wide and begins at 80 - 60 = 20. Each band is sampled 7 pixels in,
    // near its middle: band 0 at 27, band 7 at 132.
    const int left = Centre().x - 60;
    for (int band = 0; band < 8; ++band) {
        const glm::u8vec4 seen = picture.At(left + band * 15 + 7, Centre().y);
        EXPECT_EQ(seen, band % 2 == 0 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255)) << band;
    }
}

TEST_F(Drawing, APartOfARegionIsCutFromItsTopLeft) {
    // Two by two pixels of an atlas page: red, green over blue, white.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Texture page({4, 4}, nullptr, {.smooth = false});
    // The sprite sits away from the page's corner, so a part that forgot its region's own offset
    // would sample the wrong pixels.
    page.Upload({2, 2}, {2, 2}, pixels);
    const TextureRegion sprite = TextureRegion::Pixels(page, {2, 2}, {2, 2});
    // Column 1 of row 0, counted from the top left of the sprite, is the green pixel; column 0 of
    // row 1, used further down, is the blue one.
    const TextureRegion topRight = sprite.Part({1, 0}, {1, 1});
    EXPECT_EQ(topRight.PixelSize(), glm::vec2(1, 1));
    Quad shown = Square({0, 0, 1}, 4, {1, 1, 1, 1}, true);
    shown.region = topRight;
    EXPECT_EQ(Draw(Orthographic(), std::vector{shown}).At(Centre().x, Centre().y), glm::u8vec4(0, 255, 0, 255));
    shown.region = sprite.Part({0, 1}, {1, 1});
    EXPECT_EQ(Draw(Orthographic(), std::vector{shown}).At(Centre().x, Centre().y), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(Drawing, FlatAndBackFacingQuadsStillDraw) {
    Quad flattened = Square({0, 0, 2}, 4, Green, true);
    // A depth scale of zero leaves a matrix without an inverse, though the quad still covers its
    // full width and height on the screen.
    flattened.world = glm::scale(flattened.world, glm::vec3(1, 1, 0));
    Quad mirrored = Square({0, 0, 2}, 4, Red, true);
    // Mirroring in x turns the corners' winding round, so dropping back faces would lose this
    // quad.
    mirrored.world = glm::scale(glm::translate(glm::mat4(1.0f), {3, 3, 2}), glm::vec3(-1, 1, 1));
    const Image picture = Draw(Orthographic(), std::vector{flattened, mirrored});
    EXPECT_EQ(picture.At(Centre().x, Centre().y).g, 255);
    // The mirrored square's centre falls on pixel 110, 90. The green square ends 20 pixels from
    // the middle of the view, so it cannot reach there.
    const glm::vec3 mirroredAt = Orthographic().WorldToScreen({3, 3, 2}, Surface);
    EXPECT_EQ(picture.At(int(mirroredAt.x), int(mirroredAt.y)).r, 255);
}

TEST_F(Drawing, CameraMasksChooseLayersAndTargetsKeepTheirOwnPicture) {
    Quad hidden = Square({0, 0, 1}, 4, Red, true);
    hidden.layer = 5;
    Camera camera = Orthographic();
    // Every layer but 5, the quad's own, so only the clear colour is left to see.
    camera.layerMask = ~(1u << 5);
    camera.clearColour = Blue;
    EXPECT_EQ(Draw(camera, std::vector{hidden}).At(Centre().x, Centre().y), glm::u8vec4(0, 0, 255, 255));

    RenderTarget target({32, 32});
    camera.layerMask = 1u << 5;
    camera.target = &target;
    const Image picture = Draw(camera, std::vector{hidden});
    EXPECT_EQ(picture.size, glm::ivec2(32, 32));
    // The target also shows 12 units from bottom to top, so the square of 4 is about 11 of its 32
    // pixels wide: it covers the middle and leaves the corner to the clear colour.
    EXPECT_EQ(picture.At(16, 16), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(0, 0), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(Drawing, AClippedQuadTouchesOnlyItsRectangle) {
    Quad masked = Square({0, 0, 1}, 10, Red, false);
    // The red square spans pixels 30 to 130 across, and the clip keeps what lies right of 80: 100
    // is red while 60 stays black.
    masked.clip = {Centre().x, 0, Surface.x, Surface.y};
    const Quad plain = Square({0, 0, 1}, 2, Green, false);
    const Image picture = Draw(Orthographic(), std::vector{masked, plain});
    EXPECT_EQ(picture.At(Centre().x + 20, Centre().y), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(Centre().x - 20, Centre().y), glm::u8vec4(0, 0, 0, 255));
    // The clip ends with its quad.
    EXPECT_EQ(picture.At(Centre().x - 2, Centre().y), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(Drawing, ACameraClearsAndDrawsOnlyItsViewport) {
    Camera whole = Orthographic();
    whole.clearColour = Blue;
    Camera rightHalf = Orthographic();
    // The viewport is given in fractions of the surface; this one is its right half.
    rightHalf.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    rightHalf.clearColour = Green;
    rightHalf.order = 1;
    const Quad wide = Square({0, 0, 1}, 40, Red, true);
    // Listed against their order: drawn as listed, the whole view would come last and clear the
    // right half to blue.
    const Camera* cameras[] = {&rightHalf, &whole};
    renderer->Render(cameras, std::vector{wide}, Surface);
    const Image picture = ReadPixels(nullptr, Surface);
    EXPECT_EQ(picture.At(10, Centre().y), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(Surface.x - 10, Centre().y), glm::u8vec4(255, 0, 0, 255));
    // Without quads only the clears remain, which shows how far each camera's own clear reaches.
    const std::vector<Quad> none;
    renderer->Render(cameras, none, Surface);
    const Image cleared = ReadPixels(nullptr, Surface);
    EXPECT_EQ(cleared.At(10, Centre().y), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(cleared.At(Surface.x - 10, Centre().y), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(Drawing, EachCameraDrawsItsOwnQuadsWhateverTheirCountFromFrameToFrame) {
    // The cameras' vertices share one store, one camera's after the other's, and the store grows when a frame needs
    // more room: each camera must still draw its own.
    Camera world = Orthographic();
    world.layerMask = 1u << 1;
    Camera screen = Orthographic();
    screen.layerMask = 1u << 2;
    // Without a clear colour this camera leaves standing what the world camera drew before it.
    screen.clearColour.reset();
    screen.order = 1;
    const Camera* cameras[] = {&screen, &world};
    // The counts go up and then down again, so a frame is drawn before the store grows, as it
    // grows, and after it, when far less is needed than it holds.
    for (const int crowd : {0, 40, 4000, 3}) {
        std::vector<Quad> quads;
        Quad left = Square({-4, 0, 1}, 2, Red, true);
        left.layer = 1;
        Quad right = Square({4, 0, 1}, 2, Green, false);
        right.layer = 2;
        // A crowd of the screen's, all beneath its green square, so that its own vertices come later in the store.
        for (int index = 0; index < crowd; ++index) {
            Quad under = Square({4, 0, 2}, 1, Blue, false);
            under.layer = 2;
            quads.push_back(under);
        }
        quads.push_back(left);
        quads.push_back(right);
        renderer->Render(cameras, quads, Surface);
        const Image picture = ReadPixels(nullptr, Surface);
        // A quarter of the width is 40 pixels, or 4 units: the centres of the two squares.
        const int across = Surface.x / 4;
        SCOPED_TRACE(crowd);
        EXPECT_EQ(picture.At(Centre().x - across, Centre().y), glm::u8vec4(255, 0, 0, 255));
        EXPECT_EQ(picture.At(Centre().x + across, Centre().y), glm::u8vec4(0, 255, 0, 255));
        // The squares reach only to 3 units from the middle, so a colour here would come from
        // vertices that belong elsewhere.
        EXPECT_EQ(picture.At(Centre().x, Centre().y), glm::u8vec4(0, 0, 0, 255));
    }
}

TEST_F(Drawing, FrameAfterFrameOfOneCameraLeavesNoPileOfFramesInTheDriver) {
    // A software rasteriser holds a frame's binned triangles until it has drawn them; frames handed over faster than
    // it draws, or never handed over at all, would hold ever more memory.
    std::vector<Quad> quads;
    // Sixty columns by fifty rows, 0.2 apart with sides of 0.3, so that neighbours overlap. Opaque
    // and blended quads alternate, to load both kinds of drawing.
    for (int index = 0; index < 3000; ++index) {
        quads.push_back(
            Square({float(index % 60) * 0.2f - 6.0f, float(index / 60) * 0.2f - 5.0f, 1}, 0.3f, Red, index % 2 == 0));
    }
    const Camera camera = Orthographic();
    // One frame goes ahead of the measurement, so that what is set up once for this scene is not
    // counted as growth.
    renderer->Render(camera, quads, Surface);
    const std::size_t before = mallinfo2().uordblks;
    for (int frame = 0; frame < 60; ++frame) renderer->Render(camera, quads, Surface);
    // Bytes that malloc counts as in use, before and after sixty more frames. The limit of 8 MiB
    // leaves each of them about 136 KiB. The message's subtraction is printed only on failure,
    // when the later figure is the larger one.
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 8u * 1024u * 1024u) << "the frames held " << (after - before) / 1024 << " KiB";
}

TEST_F(Drawing, AFrameHandedOverDrawsWhatItWasGivenThoughItsQuadsAndTexturesGoAtOnce) {
    // The render thread may not have drawn the frame when its caller frees the picture and reuses the quads' room.
    std::vector<Quad> quads{Square({0, 0, 1}, 4, {1, 1, 1, 1}, true)};
    {
        // The inner scope frees the texture as soon as Render returns, before any pixel is read
        // back.
        const std::uint8_t red[] = {255, 0, 0, 255};
        const Texture picture({1, 1}, red);
        quads[0].region = TextureRegion::Whole(picture);
        renderer->Render(Orthographic(), quads, Surface);
    }
    // Assigning one quad to a vector that already has room for one writes over the old quad in
    // place. A frame still reading the caller's memory would show blue.
    quads.assign(1, Square({0, 0, 1}, 8, Blue, true));
    EXPECT_EQ(ReadPixels(nullptr, Surface).At(Centre().x, Centre().y), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(Drawing, TexturesAreNamedAtOnceInTheOrderTheyAreMadeAndNoNameComesBack) {
    // Opaque batches go by their textures' names, so that ties draw alike from run to run.
    auto first = std::make_unique<Texture>(glm::ivec2(1, 1));
    // Kept as a number, because the texture it belongs to is gone by the time it is compared.
    const unsigned freed = first->Id();
    first.reset();
    const Texture second({1, 1});
    const Texture third({1, 1});
    // Strictly greater rules out handing the freed name to the next texture.
    EXPECT_GT(second.Id(), freed);
    EXPECT_GT(third.Id(), second.Id());
}

TEST_F(Drawing, AnErrorOfTheDriverIsLoggedOnceByTheThreadThatHandsTheFramesOver) {
    // Listeners of the log (a test's, the game's) hear the driver's errors on the game's thread, not the render
    // thread's.
    std::vector<std::thread::id> heard;
    // Other log entries are let pass, so the count further down is of driver errors alone.
    const int listener = Log::AddListener([&](const LogEntry& entry) {
        if (entry.message.find("graphics driver reported") != std::string::npos) {
            heard.push_back(std::this_thread::get_id());
        }
    });
    Renderer fresh;
    const std::vector<Quad> none;
    // Each frame comes with its own refused texture, yet a single log entry is expected from the
    // three.
    for (int frame = 0; frame < 3; ++frame) {
        // A size the driver refuses, left for the frame to find.
        const Texture refused({-1, -1});
        fresh.Render(Orthographic(), none, Surface);
    }
    (void)ReadPixels(nullptr, Surface);
    // Reading the pixels back above needs the frames drawn, so their errors have been found by
    // now. The listener is removed before the checks because it refers to a local vector and a
    // failing ASSERT leaves the test at once.
    Log::RemoveListener(listener);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::this_thread::get_id());
}

TEST_F(Drawing, APerspectiveCameraShrinksWhatIsFarther) {
    Camera camera;
    camera.position = {0, 0, -10};
    // From the camera at z = -10 the two points are 10 and 20 units away, so the farther one lands
    // nearer the centre though both have x = 1.
    const glm::vec3 nearEdge = camera.WorldToScreen({1, 0, 0}, Surface);
    const glm::vec3 farEdge = camera.WorldToScreen({1, 0, 10}, Surface);
    EXPECT_GT(nearEdge.x, farEdge.x);
    EXPECT_GT(farEdge.x, float(Centre().x));
    // The vertical field of view is 55 degrees: the edge of the view is tan(27.5) * distance above the centre.
    const glm::vec3 top = camera.WorldToScreen({0, std::tan(glm::radians(27.5f)) * 10.0f, 0}, Surface);
    // At distance 10 the edge is about 5.2 units up, which must fall on the surface's top row, at
    // 120.
    EXPECT_NEAR(top.y, float(Surface.y), 0.5f);
}

TEST_F(Drawing, ARayThroughAPixelPassesThroughWhatShowsThere) {
    Camera perspective;
    perspective.position = {1, 2, -10};
    Camera orthographic = Orthographic();
    // A viewport that does not begin at the left edge makes both directions account for its
    // offset.
    orthographic.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    const Camera interface = Camera::Interface(Surface);
    // The interface camera measures its world in pixels, so a point keeps its numbers on the
    // screen.
    EXPECT_NEAR(glm::distance(glm::vec2(interface.WorldToScreen({12, 34, 0}, Surface)), glm::vec2(12, 34)), 0.0f,
                1e-3f);
    for (const Camera& camera : {perspective, orthographic}) {
        for (const glm::vec3 point : {glm::vec3(0, 0, 0), glm::vec3(2, -1, 5), glm::vec3(-3, 2, 20)}) {
            const glm::vec3 pixel = camera.WorldToScreen(point, Surface);
            const Ray ray = camera.ScreenRay(glm::vec2(pixel), Surface);
            // How far along the ray the point lies nearest; what remains after subtracting that
            // spot is the ray's distance from the point. This holds for a direction of length one.
            const float along = glm::dot(point - ray.origin, ray.direction);
            // Rounding grows with distance, and so does the allowance: 30 units along, it is about
            // 0.03.
            EXPECT_LT(glm::length(ray.origin + ray.direction * along - point), 1e-3f * (1.0f + along));
        }
    }
}

TEST_F(Drawing, ATargetsPictureShowsTheRightWayUp) {
    RenderTarget target({32, 32});
    // The two squares drawn through this camera meet at mid-height, red filling the upper half of
    // the target and blue the lower.
    Camera into = Orthographic();
    into.target = &target;
    // Red above, blue below.
    Draw(into, std::vector{Square({0, 3, 1}, 6, Red, true), Square({0, -3, 1}, 6, Blue, true)});
    Quad shown = Square({0, 0, 1}, 10, {1, 1, 1, 1}, true);
    // The region decides which way up the target is sampled; upside down, the two colours checked
    // at the end would change places.
    shown.region = target.Region();
    const Image picture = Draw(Orthographic(), std::vector{shown});
    EXPECT_EQ(picture.At(Centre().x, Centre().y + 20), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(Centre().x, Centre().y - 20), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(Drawing, OpaqueQuadsGroupByTextureAndBlendedOnesOnlyWhereTheyMeet) {
    // These textures get no pixels because nothing is drawn: the plan is only asked how it groups
    // them.
    const Texture first({4, 4}), second({4, 4});
    std::vector<Quad> quads;
    for (int index = 0; index < 6; ++index) {
        Quad opaque = Square({float(index), 0, 1}, 1, Red, true);
        // Alternating textures would make six batches in the order given; grouped by texture they
        // make two of three quads.
        opaque.region.texture = index % 2 == 0 ? &first : &second;
        quads.push_back(opaque);
    }
    // Blended, far to near: first, first, second, first.
    for (const auto& [z, texture] : {std::pair{4.0f, &first}, {3.0f, &first}, {2.0f, &second}, {1.0f, &first}}) {
        Quad blended = Square({0, 0, z}, 1, Green, false);
        blended.region.texture = texture;
        quads.push_back(blended);
    }
    BatchPlan plan;
    plan.Build(Orthographic(), quads);
    // A set for the opaque batches, whose order among themselves is left open, and a vector for
    // the blended ones, where the order is part of what is checked.
    std::set<std::pair<const Texture*, int>> opaque;
    std::vector<std::pair<const Texture*, int>> blended;
    for (const Batch& batch : plan.Batches()) {
        if (batch.opaque) {
            opaque.emplace(batch.texture, batch.quadCount);
        } else {
            blended.emplace_back(batch.texture, batch.quadCount);
        }
    }
    // Two opaque batches and three blended ones. The nearest blended quad shares its texture with
    // the first two but may not join them, as it would then be drawn before the one between. Ten
    // quads of four corners give the 40 vertices.
    EXPECT_EQ(plan.Batches().size(), 5u);
    EXPECT_EQ(opaque, (std::set<std::pair<const Texture*, int>>{{&first, 3}, {&second, 3}}));
    EXPECT_EQ(blended, (std::vector<std::pair<const Texture*, int>>{{&first, 2}, {&second, 1}, {&first, 1}}));
    EXPECT_EQ(plan.Vertices().size(), 40u);
}

// What lies wholly outside the view never reaches the driver; what reaches into it by any amount does, and so does
// everything when the plan is not told the view's aspect.
TEST_F(Drawing, APlanLeavesOutOnlyTheQuadsWhollyOutsideTheView) {
    const float aspect = float(Surface.x) / float(Surface.y);
    // The orthographic view's right edge; the squares stand on their centres.
    const float right = 6.0f * aspect;
    Camera perspective = Orthographic();
    perspective.projection = Projection::Perspective;
    struct Case {
        const char* what;
        Camera camera;
        Quad quad;
        bool kept;
    };
    // The squares have half a side of 1, so the one at 8.9 still reaches in to 7.9 while the one
    // at 9.1 starts at 8.1. The wide one spans -16 to 16: its corners are all outside, yet it
    // fills the view.
    const std::vector<Case> cases = {
        {"inside", Orthographic(), Square({0, 0, 1}, 2, Red, true), true},
        {"reaching in over the right edge", Orthographic(), Square({right + 0.9f, 0, 1}, 2, Red, true), true},
        {"wholly right of the view", Orthographic(), Square({right + 1.1f, 0, 1}, 2, Red, true), false},
        {"wholly above, blended", Orthographic(), Square({0, 7.5f, 1}, 2, Red, false), false},
        {"wider than the view on both sides", Orthographic(), Square({0, 0, 1}, 4 * right, Red, true), true},
        {"past the far plane", Orthographic(), Square({0, 0, 1000}, 2, Red, true), false},
        {"in front of a perspective camera", perspective, Square({0, 0, 1}, 2, Red, true), true},
        {"behind a perspective camera", perspective, Square({0, 0, -12}, 2, Red, true), false},
    };
    for (const Case& tried : cases) {
        BatchPlan plan;
        // The small green square is in view in each case, so the plan holds two quads when the
        // tried one is kept and one when it is left out.
        const std::vector<Quad> quads{Square({0, 0, 1}, 1, Green, true), tried.quad};
        plan.Build(tried.camera, quads, aspect);
        EXPECT_EQ(plan.Order().size(), tried.kept ? 2u : 1u) << tried.what;
        plan.Build(tried.camera, quads);
        EXPECT_EQ(plan.Order().size(), 2u) << tried.what << ", without the aspect";
    }
}

// A plan kept from frame to frame keeps what it made of the quads that stand where they stood; whatever changes from
// one frame to the next, it plans what a plan made afresh would.
TEST_F(Drawing, APlanKeptFromFrameToFramePlansWhatAFreshOneWould) {
    const float aspect = float(Surface.x) / float(Surface.y);
    const float right = 6.0f * aspect;
    std::vector<Quad> quads;
    // Three opaque quads and five blended ones, at x from -4 to 3.
    for (int index = 0; index < 8; ++index) quads.push_back(Square({float(index) - 4.0f, 0, 4}, 1, Green, index < 3));
    Camera camera = Orthographic();
    using Change = std::function<void()>;
    // The changes add up, each working on what the earlier ones left in the quads and the camera,
    // so their order matters.
    const std::vector<std::pair<const char*, Change>> frames = {
        {"the first frame", [] {}},
        {"nothing changed", [] {}},
        {"moved out of the view",
         [&] {
             // At x = 10 the quad begins at 9.5, beyond the view's edge at 8; the next change puts
             // it back where it first stood.
             quads[1].world = glm::translate(glm::mat4(1.0f), {right + 2, 0, 4});
         }},
        {"moved back in",
         [&] {
             quads[1].world = glm::translate(glm::mat4(1.0f), {-3, 0, 4});
         }},
        {"moved nearer",
         [&] {
             // Only the depth changes, from 4 to 1, which moves this blended quad later in the
             // drawing order.
             quads[5].world = glm::translate(glm::mat4(1.0f), {1, 0, 1});
         }},
        {"made larger past the edge",
         [&] {
             quads[7].size = {30, 1};
         }},
        {"turned about its other pivot",
         [&] {
             quads[6].pivot = {0, 0};
         }},
        {"recoloured", [&] { quads[4].colour = Blue; }},
        {"retextured",
         [&] {
             quads[4].region.uvMax = {0.5f, 0.5f};
         }},
        {"no longer opaque", [&] { quads[0].opaque = false; }},
        {"on a layer the camera does not see", [&] { quads[2].layer = 3; }},
        {"seen again", [&] { quads[2].layer = 0; }},
        {"the camera moved", [&] { camera.position.x += 7.0f; }},
        {"the camera moved back", [&] { camera.position.x -= 7.0f; }},
        {"the camera masks a layer", [&] { camera.layerMask = ~1u; }},
        {"the camera shows it again", [&] { camera.layerMask = ~0u; }},
        {"the first quad gone, the rest moved up", [&] { quads.erase(quads.begin()); }},
        {"two more",
         [&] {
             // The same place and depth twice, once blended and once opaque, so the two differ
             // only in how they are drawn.
             quads.insert(quads.end(), {Square({0, 2, 3}, 1, Red, false), Square({0, 2, 3}, 1, Red, true)});
         }},
        {"fewer", [&] { quads.resize(4); }},
    };
    // Lives through all the frames and so carries its earlier work along, while the plan it is
    // compared with is built anew each time.
    BatchPlan kept;
    for (const auto& [what, change] : frames) {
        change();
        kept.Build(camera, quads, aspect);
        BatchPlan fresh;
        fresh.Build(camera, quads, aspect);
        ASSERT_EQ(std::vector(kept.Order().begin(), kept.Order().end()),
                  std::vector(fresh.Order().begin(), fresh.Order().end()))
            << what;
        ASSERT_EQ(kept.Vertices().size(), fresh.Vertices().size()) << what;
        // Compared byte by byte, so a kept vertex must match exactly and not merely come close.
        const std::span<const std::byte> keptBytes = std::as_bytes(kept.Vertices());
        const std::span<const std::byte> freshBytes = std::as_bytes(fresh.Vertices());
        EXPECT_TRUE(std::equal(keptBytes.begin(), keptBytes.end(), freshBytes.begin(), freshBytes.end())) << what;
        // The loop below reads both lists by the kept plan's count, so a difference in number has
        // to stop the test here.
        ASSERT_EQ(kept.Batches().size(), fresh.Batches().size()) << what;
        for (std::size_t index = 0; index < kept.Batches().size(); ++index) {
            EXPECT_EQ(kept.Batches()[index].texture, fresh.Batches()[index].texture) << what;
            EXPECT_EQ(kept.Batches()[index].opaque, fresh.Batches()[index].opaque) << what;
            EXPECT_EQ(kept.Batches()[index].quadCount, fresh.Batches()[index].quadCount) << what;
        }
    }
}

TEST_F(Drawing, AScreenshotLandsInTheShotsFolder) {
    const Image picture = Draw(Orthographic(), std::vector{Square({0, 0, 1}, 4, Green, true)});
    const std::filesystem::path path = SaveScreenshot("render_drawing_check", picture);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.parent_path().filename(), "shots");
    const std::optional<Image> again = LoadImage(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size, Surface);
    // The exact colour must survive writing and loading, so the file may not lose any of it.
    EXPECT_EQ(again->At(Centre().x, Centre().y), glm::u8vec4(0, 255, 0, 255));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace Vorn::Engine
