#pragma once
/// The client's version. The server checks it at start-up, error reports carry it, and a recorded fight can be
/// replayed only by a client of the same major and minor version.

#include <string>
#include <string_view>

namespace Vorn {

class GameVersion {
public:
    static constexpr std::string_view VersionFull = "0.7.10423291";

    /// The numbers before the first dot and between the first and the second dot of VersionFull.
    static int Major();
    static int Minor();

    /// "major.minor" of VersionFull: "0.7".
    static std::string VersionMain();

    /// Reads the first two dot-separated numbers of a version text such as "0.8.5". Both numbers start at 0 and keep
    /// what could be read, so "1.y" answers false with major 1. True when the first part is a number and the second
    /// is either missing or a number as well; the parts after the second are not looked at. An empty text is false.
    static bool ParseVersionMain(std::string_view version, int& major, int& minor);
};

}  // namespace Vorn
