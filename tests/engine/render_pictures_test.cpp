/*
 * Decodes the game's own art and checks the pixels that come out, both directly and through an
 * ImagesAhead handle that decodes asked pictures beforehand. LoadImage is not passed the handle,
 * yet it takes a finished picture from it when file and size match, so the handle's lifetime
 * decides what a later load finds. The last test goes one step further and turns a picture into a
 * texture, which is why it opens a hidden window first.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/texture_atlas.h"
#include "support/base/log_capture.h"
#include "support/base/test_data.h"

namespace Vorn::Engine {
namespace {

// Programs find their content beside themselves, where the shots folder is too.
std::filesystem::path ArtFolder() { return ShotsFolder().parent_path() / "content" / "art"; }

TEST(RenderPictures, EveryPictureOfTheGameDecodesWithInk) {
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ArtFolder())) {
        if (entry.path().extension() == ".svg") pictures.push_back(entry.path());
    }
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(pictures.empty()) << ArtFolder();
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    });
    for (const std::filesystem::path& path : pictures) {
        const std::optional<Image> image = LoadImage(path, {64, 64});
        ASSERT_TRUE(image) << path;
        bool inked = false;
        // Pixels are four bytes with alpha last, so the walk visits bytes 3, 7, 11 and so on. It
        // stops at the first alpha that is not zero; a blank 64 by 64 picture costs all 4096
        // steps.
        for (std::size_t alpha = 3; alpha < image->rgba.size() && !inked; alpha += 4) inked = image->rgba[alpha] != 0;
        EXPECT_TRUE(inked) << path << " draws nothing";
    }
    Log::RemoveListener(listener);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

bool MadeWithin20Seconds(const ImagesAhead& ahead, const std::filesystem::path& file, glm::ivec2 size) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ahead.IsMade(file, size) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more after the loop, so a picture finished just as the deadline passed still
    // counts.
    return ahead.IsMade(file, size);
}

// A picture made ahead is the one its use would decode, taken by the use that names its file and size and by no
// other; a broken one is logged once, where it was decoded; what is not taken goes with the handle.
TEST(RenderPictures, APictureMadeAheadIsTheOneItsUseWouldDecode) {
    Testing::LogCapture log;
    const std::filesystem::path folder = Testing::FreshTestFolder("images-ahead");
    const std::filesystem::path sky = ArtFolder() / "bg_home_sky.svg";
    // Broken as a PNG: the SVG decoder keeps a few bytes of a malformed file it gives up on, whichever thread asks.
    const std::filesystem::path broken = folder / "broken.png";
    std::ofstream(broken) << "\x89PNG this is not";
    const glm::ivec2 shown{320, 144};
    // Decoded before the handle exists, so this copy cannot have been made ahead and can serve as
    // the measure for the others.
    const std::optional<Image> onTheSpot = LoadImage(sky, shown);
    ASSERT_TRUE(onTheSpot);

    {
        ImagesAhead ahead;
        ahead.Ask(sky, shown);
        // The same file is asked for at a second size, {0, 0}, which stands for the picture's own
        // size. The two requests are kept apart: taking the first below must leave this one in
        // place.
        ahead.Ask(sky, {0, 0});
        ahead.Ask(broken, {0, 0});
        ASSERT_TRUE(MadeWithin20Seconds(ahead, sky, shown));
        // The own-size sky gets no wait of its own. It was asked for before the broken file, and
        // the check at the end of this block counts on it being finished by now.
        ASSERT_TRUE(MadeWithin20Seconds(ahead, broken, {0, 0}));
        EXPECT_FALSE(ahead.IsMade(sky, {640, 288})) << "only the size asked for is made";

        const std::optional<Image> made = LoadImage(sky, shown);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->size, onTheSpot->size);
        EXPECT_TRUE(made->rgba == onTheSpot->rgba) << "a picture made ahead differs from one decoded on its use";
        EXPECT_FALSE(ahead.IsMade(sky, shown)) << "taken by its use";
        const std::optional<Image> again = LoadImage(sky, shown);
        ASSERT_TRUE(again) << "a second use decodes it anew";
        EXPECT_TRUE(again->rgba == onTheSpot->rgba);

        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u) << "the broken picture is logged as it is made";
        // The failure is held like a picture and handed over here, so the load comes back empty
        // and the error count stays at one.
        EXPECT_FALSE(LoadImage(broken));
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u) << "and not again when its use takes it";
        EXPECT_TRUE(ahead.IsMade(sky, {0, 0}));
    }
    // The handle was destroyed at the brace above with the own-size sky still in it. The result is
    // 1600 by 720, five times the 320 by 144 used earlier.
    const std::optional<Image> ownSize = LoadImage(sky);
    ASSERT_TRUE(ownSize) << "what the handle left goes with it, and the picture is decoded on its use";
    EXPECT_EQ(ownSize->size, glm::ivec2(1600, 720));
}

TEST(RenderPictures, ATilingPictureBecomesARepeatingTextureAtTheSizeShown) {
    // The last argument, 0, keeps a driver already set in the environment. It has to be set before
    // the window starts SDL's video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window(WindowOptions{.width = 32, .height = 32, .hidden = true});
    // Declared after the window, so the texture is destroyed before it.
    const std::unique_ptr<Texture> planks =
        Texture::Load(ArtFolder() / "texture_floor_planks.svg", {256, 64}, {.repeat = true});
    ASSERT_NE(planks, nullptr);
    EXPECT_EQ(planks->Size(), glm::ivec2(256, 64));
    EXPECT_EQ(Texture::Load(ArtFolder() / "no_such_picture.svg"), nullptr);
}

}  // namespace
}  // namespace Vorn::Engine
