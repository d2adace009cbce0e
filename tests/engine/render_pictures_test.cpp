#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/texture_atlas.h"

namespace Vorn::Engine {
namespace {

// Programs find their content beside themselves, where the shots folder is too.
std::filesystem::path ArtFolder() { return ShotsFolder().parent_path() / "content" / "art"; }

TEST(RenderPictures, EveryPictureOfTheGameDecodesWithInk) {
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(ArtFolder())) {
        if (entry.path().extension() == ".svg") pictures.push_back(entry.path());
    }
    ASSERT_FALSE(pictures.empty()) << ArtFolder();
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    });
    for (const std::filesystem::path& path : pictures) {
        const std::optional<Image> image = LoadImage(path, {64, 64});
        ASSERT_TRUE(image) << path;
        bool inked = false;
        for (std::size_t alpha = 3; alpha < image->rgba.size() && !inked; alpha += 4) inked = image->rgba[alpha] != 0;
        EXPECT_TRUE(inked) << path << " draws nothing";
    }
    Log::RemoveListener(listener);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST(RenderPictures, ATilingPictureBecomesARepeatingTextureAtTheSizeShown) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window(WindowOptions{.width = 32, .height = 32, .hidden = true});
    const std::unique_ptr<Texture> planks =
        Texture::Load(ArtFolder() / "texture_floor_planks.svg", {256, 64}, {.repeat = true});
    ASSERT_NE(planks, nullptr);
    EXPECT_EQ(planks->Size(), glm::ivec2(256, 64));
    EXPECT_EQ(Texture::Load(ArtFolder() / "no_such_picture.svg"), nullptr);
}

}  // namespace
}  // namespace Vorn::Engine
