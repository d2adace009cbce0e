#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/texture_atlas.h"
#include "engine/ui/sprite_library.h"
#include "support/base/log_capture.h"
#include "support/base/test_data.h"
#include "support/base/wave_file.h"

namespace Vorn::Engine {
namespace {

// Programs find their content beside themselves, where the shots folder is too.
std::filesystem::path GameArt() { return ShotsFolder().parent_path() / "content" / "art"; }

// The room cards of the build menu: enough pictures that the worker is still busy when the test asks for them.
std::vector<std::string> RoomCards() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GameArt())) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("room_", 0) == 0 && entry.path().extension() == ".svg") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// A folder of the game's pictures that a test may take files away from, two libraries over it at a scale that
/// rasterises twice (once for the size, once at the size shown): one that prefetches and one that only loads on
/// use, to compare against.
class SpritePrefetching : public ::testing::Test {
protected:
    static constexpr float Scale = 1.5f;

    SpritePrefetching() {
        for (const std::string& name : names) {
            std::filesystem::copy_file(GameArt() / (name + ".svg"), folder / (name + ".svg"));
        }
        for (const char* other : {"button_green.svg", "bg_home_sky.svg"}) {
            std::filesystem::copy_file(GameArt() / other, folder / other);
        }
    }

    ~SpritePrefetching() override {
        library.reset();
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << log.Messages(LogLevel::Error).front();
    }

    /// Waits until the worker has made every one of `wanted`, or a few seconds have passed.
    bool WaitUntilMadeAhead(const std::vector<std::string>& wanted) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto made = [&] {
            return std::all_of(wanted.begin(), wanted.end(),
                               [this](const auto& name) { return library->IsMadeAhead(name); });
        };
        while (!made() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return made();
    }

    void ExpectAsOnTheSpot(const std::string& name, const Sprite* sprite) {
        ASSERT_NE(sprite, nullptr) << name;
        const Sprite* reference = onTheSpot.Find(name);
        ASSERT_NE(reference, nullptr) << name;
        EXPECT_EQ(sprite->size, reference->size) << name;
        EXPECT_EQ(sprite->border, reference->border) << name;
        EXPECT_EQ(sprite->region.PixelSize(), reference->region.PixelSize()) << name;
    }

    Testing::LogCapture log;
    std::unique_ptr<Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return std::make_unique<Window>(WindowOptions{.width = 32, .height = 32, .hidden = true});
    }();
    std::vector<std::string> names = RoomCards();
    std::filesystem::path folder = Testing::FreshTestFolder("sprite-prefetch");
    TextureAtlas atlas;
    std::unique_ptr<SpriteLibrary> library = std::make_unique<SpriteLibrary>(folder, atlas, Scale);
    SpriteLibrary onTheSpot{GameArt(), Scale};
};

TEST_F(SpritePrefetching, APictureMadeAheadIsUsedAsItIsAndLandsWhereItWouldOnTheSpot) {
    ASSERT_GE(names.size(), 10u);
    names.push_back("button_green");  // sliced: its margins come from its text
    // Made ahead in the opposite order to their use, and ahead of a picture that is not made ahead.
    const std::vector<std::string> backwards(names.rbegin(), names.rend());
    SpritePrefetch prefetch = library->Prefetch(backwards);
    ASSERT_TRUE(WaitUntilMadeAhead(names)) << "the worker makes every picture";
    EXPECT_FALSE(library->IsLoaded(names.front())) << "nothing is packed before its use";

    // Without their files, the pictures can only come from what was made ahead.
    for (const std::string& name : names) std::filesystem::remove(folder / (name + ".svg"));
    TextureAtlas spotAtlas;
    SpriteLibrary spot(GameArt(), spotAtlas, Scale);
    for (const std::string& name : names) {
        const Sprite* sprite = library->Find(name);
        ExpectAsOnTheSpot(name, sprite);
        const Sprite* reference = spot.Find(name);
        ASSERT_NE(reference, nullptr) << name;
        EXPECT_EQ(sprite->region.uvMin, reference->region.uvMin) << name << " lands where its use puts it";
        EXPECT_FALSE(library->IsMadeAhead(name)) << "taken by its use";
    }
    EXPECT_EQ(library->Find("button_green")->border, glm::vec4(20, 20, 20, 24)) << "left, bottom, right, top";
    EXPECT_EQ(atlas.PageCount(), spotAtlas.PageCount());
}

TEST_F(SpritePrefetching, APictureNeededBeforeItIsReadyIsMadeOnTheSpotOrAwaited) {
    const SpritePrefetch prefetch = library->Prefetch(names);
    // Asked for at once, last first: some are still queued, one is being made, perhaps one is finished.
    std::vector<const Sprite*> found;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        found.push_back(library->Find(*name));
        ExpectAsOnTheSpot(*name, found.back());
    }
    const Sprite* unasked = library->Find("button_green");
    ExpectAsOnTheSpot("button_green", unasked);

    for (const std::string& name : names) EXPECT_FALSE(library->IsMadeAhead(name)) << name << " was taken by its use";
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(library->Find(names[names.size() - 1 - index]), found[index]) << "loaded once";
    }
}

TEST_F(SpritePrefetching, WorkGivenUpWithItsSceneIsNeverPackedAndSharedWorkGoesOn) {
    const std::vector<std::string> first(names.begin(), names.begin() + 6);
    const std::vector<std::string> second(names.begin() + 4, names.begin() + 8);
    std::optional<SpritePrefetch> leaving = library->Prefetch(first);
    const SpritePrefetch staying = library->Prefetch(second);
    leaving.reset();

    ASSERT_TRUE(WaitUntilMadeAhead(second));
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_FALSE(library->IsMadeAhead(first[index])) << first[index] << " was given up";
    }
    const std::string kept = second.back();
    std::filesystem::remove(folder / (kept + ".svg"));
    ExpectAsOnTheSpot(kept, library->Find(kept));

    // The library goes with work queued and made; its handle outlives it harmlessly.
    auto handle = library->Prefetch(names);
    library.reset();
    handle.Cancel();
}

TEST_F(SpritePrefetching, NamesThatCannotBePicturesAreLeftToTheirUse) {
    const SpritePrefetch prefetch = library->Prefetch({"../art/room_barracks", "no_such_picture", ""});
    EXPECT_FALSE(library->IsMadeAhead("no_such_picture"));
    EXPECT_EQ(library->Find("no_such_picture"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "there is no sprite \"no_such_picture\""));
    log.Clear();
}

TEST_F(SpritePrefetching, ABackdropSetApartIsGivenBackWhileSmallPicturesStayPacked) {
    library = std::make_unique<SpriteLibrary>(folder, atlas);
    library->SetApart({"bg_home_sky", "button_green"});
    ASSERT_NE(library->Find("bg_home_sky"), nullptr);
    ASSERT_NE(library->Find("button_green"), nullptr);
    EXPECT_EQ(atlas.AloneCount(), 1) << "only the backdrop is worth a texture and a draw call of its own";

    EXPECT_EQ(library->Release({"bg_home_sky", "button_green"}), 1);
    EXPECT_EQ(atlas.AloneCount(), 0);
    EXPECT_FALSE(library->IsLoaded("bg_home_sky"));
    EXPECT_TRUE(library->IsLoaded("button_green")) << "a page gives nothing back";
    const Sprite* again = library->Find("bg_home_sky");
    ASSERT_NE(again, nullptr) << "shown again, it is loaded again";
    EXPECT_EQ(again->size, glm::vec2(1600, 720));
    EXPECT_EQ(atlas.AloneCount(), 0) << "no longer set apart";
}

// The worker's first picture and the main thread's first sound each need SDL's view of the processor, which SDL works
// out on first use without a lock; at the same moment in a fresh process that could leave every sound unloadable.
// Each child is such a fresh start, with the sound a little later in each, so that the two meet in some of them.
TEST(SpritePrefetchBesideSound, SoundsLoadWhileTheWorkerMakesItsFirstPicture) {
    const std::filesystem::path folder = Testing::FreshTestFolder("prefetch-sounds");
    Testing::WriteWave(folder / "click.wav", 0.05f);
    std::ofstream(folder / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2">)"
                                      << R"(<rect width="2" height="2" fill="#fff"/></svg>)";
    constexpr int Children = 400;
    constexpr int AtOnce = 8;
    int failed = 0;
    std::vector<pid_t> running;
    const auto reap = [&] {
        int status = 0;
        waitpid(running.front(), &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        running.erase(running.begin());
    };
    for (int child = 0; child < Children; ++child) {
        if (running.size() == AtOnce) reap();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            Log::SetEcho(false);
            AudioMixer mixer(folder);
            SpriteLibrary library(folder);
            const SpritePrefetch ahead = library.Prefetch({"dot"});
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(child * 5);
            while (std::chrono::steady_clock::now() < until) {
            }
            // Mono at 22050 to the mixer's stereo at 44100 goes through SDL's converters.
            const bool loaded = mixer.HasDevice() && mixer.Clip("click") != nullptr;
            _exit(loaded ? 0 : 1);
        }
        running.push_back(pid);
    }
    while (!running.empty()) reap();
    EXPECT_EQ(failed, 0) << failed << " of " << Children << " fresh starts could not load a sound";
}

}  // namespace
}  // namespace Vorn::Engine
