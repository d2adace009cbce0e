// The atlas's pages: a picture that finds no room on the pages an atlas is meant to fill opens a page only as large as
// it needs, and is drawn from it exactly as it would be from a full page; a page opened ahead of need takes the
// pictures that would have opened it, where they would have gone.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"

namespace Vorn::Engine {
namespace {

constexpr glm::ivec2 Surface{96, 96};

// Every pixel of its own colour, so that a change in where a pixel is sampled shows in the drawing.
Image Gradient(glm::ivec2 size) {
    Image image{size, std::vector<std::uint8_t>(std::size_t(size.x) * std::size_t(size.y) * 4)};
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            std::uint8_t* pixel = &image.rgba[std::size_t(y * size.x + x) * 4];
            pixel[0] = std::uint8_t(x * 7);
            pixel[1] = std::uint8_t(y * 3);
            pixel[2] = std::uint8_t((x * y) % 251);
            pixel[3] = std::uint8_t(128 + (x + y) % 128);
        }
    }
    return image;
}

// Drawn smaller than its pixels and off the pixel grid, so that smooth sampling mixes neighbours: here a texture of
// the picture's own size, without the page's scale, samples a few pixels differently.
Image Drawn(Renderer& renderer, const TextureRegion& region) {
    Quad quad;
    quad.world = glm::translate(glm::mat4(1.0f), {3.47f, 2.59f, 0.0f});
    quad.size = {21.13f, 60.71f};
    quad.pivot = {0.0f, 0.0f};
    quad.colour = glm::vec4(1.0f);
    quad.region = region;
    const Quad quads[] = {quad};
    Camera camera = Camera::Interface(Surface);
    camera.clearColour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    renderer.Render(camera, quads, Surface);
    return ReadPixels(nullptr, Surface);
}

TEST(RenderAtlas, APictureWithoutRoomOnTheFullPagesGetsAPageOfItsSizeAndDrawsAsFromAFullOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window(WindowOptions{.width = Surface.x, .height = Surface.y, .hidden = true});
    Renderer renderer;

    TextureAtlas onePage({256, 256}, 1);
    TextureAtlas anyPages({256, 256});
    const TextureRegion filler = onePage.Add(Gradient({250, 250}));
    anyPages.Add(Gradient({250, 250}));

    const TextureRegion spilled = onePage.Add(Gradient({37, 90}));
    const TextureRegion onAFullPage = anyPages.Add(Gradient({37, 90}));
    ASSERT_NE(spilled.texture, nullptr);
    EXPECT_NE(spilled.texture, filler.texture);
    // With its border, 39 x 92 pixels: the next powers of two.
    EXPECT_EQ(spilled.texture->Size(), glm::ivec2(64, 128));
    EXPECT_EQ(onAFullPage.texture->Size(), glm::ivec2(256, 256));
    EXPECT_EQ(spilled.PixelSize(), glm::vec2(37, 90));

    const Image fromItsOwn = Drawn(renderer, spilled);
    const Image fromAFullPage = Drawn(renderer, onAFullPage);
    ASSERT_EQ(fromItsOwn.size, fromAFullPage.size);
    const glm::u8vec4 inside = fromItsOwn.At(12, 45);
    EXPECT_GT(inside.r + inside.g + inside.b, 0) << "the picture is drawn over the black";
    int differing = 0;
    for (std::size_t at = 0; at < fromItsOwn.rgba.size(); ++at)
        differing += fromItsOwn.rgba[at] != fromAFullPage.rgba[at];
    EXPECT_EQ(differing, 0);

    // A picture that fits goes on the full page still, not on the small one.
    EXPECT_EQ(onePage.Add(Gradient({2, 2})).texture, filler.texture);
    EXPECT_EQ(onePage.PageCount(), 2);
}

TEST(RenderAtlas, APageOpenedAheadTakesThePicturesWhereTheyWouldHaveGone) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window(WindowOptions{.width = Surface.x, .height = Surface.y, .hidden = true});

    TextureAtlas ahead({256, 256});
    TextureAtlas onTheSpot({256, 256});
    EXPECT_FALSE(ahead.OpenPageAhead(0.5f)) << "no page to fill yet";
    const glm::ivec2 sizes[] = {{120, 60}, {100, 60}, {30, 90}, {200, 100}, {60, 60}, {250, 120}, {10, 10}, {90, 100}};
    std::vector<TextureRegion> placedAhead, placedOnTheSpot;
    std::vector<int> opened;
    for (std::size_t at = 0; at < std::size(sizes); ++at) {
        placedAhead.push_back(ahead.Add(Gradient(sizes[at])));
        placedOnTheSpot.push_back(onTheSpot.Add(Gradient(sizes[at])));
        const int pages = ahead.PageCount();
        if (ahead.OpenPageAhead(0.5f)) {
            EXPECT_EQ(ahead.PageCount(), pages + 1);
            opened.push_back(int(at));
        }
    }
    // The first page passes half its height with the third picture; the spare waits, empty, while the next two
    // still fit on the first, takes the sixth, and opens the next once the last picture fills it past half.
    EXPECT_EQ(opened, (std::vector<int>{2, 7}));
    EXPECT_FALSE(ahead.OpenPageAhead(0.5f)) << "a page stands empty";
    EXPECT_EQ(ahead.PageCount(), onTheSpot.PageCount() + 1);

    // The same page, in order, and the same place on it.
    const auto pageOf = [](const std::vector<TextureRegion>& placed, std::size_t at) {
        std::vector<const Texture*> pages;
        for (std::size_t before = 0; before <= at; ++before) {
            if (std::find(pages.begin(), pages.end(), placed[before].texture) == pages.end())
                pages.push_back(placed[before].texture);
        }
        return std::find(pages.begin(), pages.end(), placed[at].texture) - pages.begin();
    };
    for (std::size_t at = 0; at < std::size(sizes); ++at) {
        EXPECT_EQ(pageOf(placedAhead, at), pageOf(placedOnTheSpot, at)) << at;
        EXPECT_EQ(placedAhead[at].uvMin, placedOnTheSpot[at].uvMin) << at;
        EXPECT_EQ(placedAhead[at].uvMax, placedOnTheSpot[at].uvMax) << at;
    }

    // Past the pages it is meant to fill, each picture sizes its own page: none can be opened ahead.
    TextureAtlas onePage({256, 256}, 1);
    onePage.Add(Gradient({250, 200}));
    EXPECT_FALSE(onePage.OpenPageAhead(0.5f));
    EXPECT_EQ(onePage.PageCount(), 1);
}

}  // namespace
}  // namespace Vorn::Engine
