/*
 * Pins the client's version values and checks the parser that reads major and minor from a text,
 * including what it leaves in its outputs when it fails.
 */
#include "protocol/game_version.h"

#include <gtest/gtest.h>

namespace Vorn {
namespace {

TEST(GameVersion, NamesTheClientsVersion) {
    EXPECT_EQ(GameVersion::VersionFull, "0.7.10423291");
    EXPECT_EQ(GameVersion::Major(), 0);
    EXPECT_EQ(GameVersion::Minor(), 7);
    EXPECT_EQ(GameVersion::VersionMain(), "0.7");
}

TEST(GameVersion, ReadsMajorAndMinorAndKeepsWhatItCouldRead) {
    struct Case {
        std::string_view text;
        bool ok;
        int major, minor;
    };
    // Text after the second dot is not judged, so "12.34.x.y" passes as 12 and 34. A bad minor
    // fails but keeps the major already read: "1.y" gives false with 1 and 0.
    const Case cases[] = {
        {"0.7.10423291", true, 0, 7},
        {"0.8.5", true, 0, 8},
        {"1", true, 1, 0},
        {"1.0", true, 1, 0},
        {"12.34.x.y", true, 12, 34},
        {"x.1", false, 0, 0},
        {"1.y", false, 1, 0},
        {"1.", false, 1, 0},
        {".5", false, 0, 0},
        {"", false, 0, 0},
        {"99999999999.1", false, 0, 0},  // beyond 32 bits
        {"1x.2", false, 0, 0},
    };
    for (const auto& [text, ok, major, minor] : cases) {
        // Both start at -1, which no case expects, so a failed parse that leaves its outputs
        // unwritten shows up: "x.1" must still set both to 0.
        int readMajor = -1, readMinor = -1;
        EXPECT_EQ(GameVersion::ParseVersionMain(text, readMajor, readMinor), ok) << text;
        EXPECT_EQ(readMajor, major) << text;
        EXPECT_EQ(readMinor, minor) << text;
    }
}

}  // namespace
}  // namespace Vorn
