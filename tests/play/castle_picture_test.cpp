// The largest castle with 60 dwellers at work, as the program's own screen draws it, on a fixed clock and fixed seeds,
// held pixel for pixel to the picture kept beside this test: whatever makes the frame cheaper must not change the
// look. The picture is Mesa's software rasteriser's; set VORN_WRITE_PICTURES=1 to keep a new one after a change of
// look that is meant.

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "dwellers/view/unit_movement_ai.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/image.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"
#include "support/game/largest_castle.h"

namespace Vorn {
namespace {

// The moment of the picture on the server's clock, so that every timer and every production is where it was when the
// picture was kept.
constexpr std::int64_t ServerSecond = 1'900'000'000;
constexpr std::uint32_t Seed = 26;

TEST(CastlePicture, TheLargestCastleLooksAsItDid) {
    Engine::FixRandomSeed(Seed);
    DwellerRandom().seed(Seed);
    const auto folder = Testing::FreshTestFolder("castle-picture");
    Testing::LargestCastle::WriteAccount(Testing::ContentPath(), folder / "content", 60);
    // The server and the game's timers both read this clock, and nothing moves it: however many frames the start-up
    // takes (many more in a sanitised build), the timers read the moment of the picture.
    const Engine::VirtualClock moment;
    Engine::Image picture;
    {
        Testing::LargestCastle::Game game(
            Testing::ContentPath(), folder / "content", folder / "data",
            [&moment] { return ServerSecond + static_cast<std::int64_t>(moment.Now()); }, &moment);
        ASSERT_TRUE(game.ReachCastle());
        game.Settle(3.0);
        picture = game.screen.Picture();
    }
    Engine::FixRandomSeed(std::nullopt);
    std::filesystem::remove_all(folder);
    Engine::SaveScreenshot("largest_castle", picture);

    const auto kept = Testing::DataPath("play/data/largest_castle.png");
    if (std::getenv("VORN_WRITE_PICTURES")) {
        ASSERT_TRUE(Engine::SavePng(picture, kept));
    }
    const auto expected = Engine::LoadImage(kept);
    ASSERT_TRUE(expected) << "no picture kept at " << kept;
    ASSERT_EQ(expected->size, picture.size);
    int differing = 0;
    for (std::size_t at = 0; at < picture.rgba.size(); at += 4) {
        for (std::size_t channel = 0; channel < 4; ++channel) {
            if (picture.rgba[at + channel] != expected->rgba[at + channel]) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "pixels differ from " << kept << "; the new picture is in build/shots";
}

}  // namespace
}  // namespace Vorn
