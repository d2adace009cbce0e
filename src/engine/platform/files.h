#pragma once
/// Files of the game: the data folder where it keeps what it writes, and the few operations it needs on files.
/// Failures throw FileError, whose message names the file and the reason.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Engine {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Files {

/// Where the game keeps preferences, logs and the like: the user's data folder for the game, made when missing.
std::filesystem::path DataFolder();
/// Points DataFolder elsewhere, for tests or a second player on one machine; an empty path returns to the default.
void SetDataFolder(std::filesystem::path folder);
/// A path inside the data folder. Throws for a path that would lead out of it (absolute, or through "..").
std::filesystem::path InDataFolder(std::string_view relative);

std::string ReadText(const std::filesystem::path& path);
/// Writes through a temporary file beside the target and renames it over, so the file is the old or the new one,
/// never half of either, even when the game dies meanwhile.
void WriteAtomically(const std::filesystem::path& path, std::string_view contents);
/// The files (not folders) directly inside a folder, by name.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);
void CreateFolders(const std::filesystem::path& folder);
/// Moves a file, replacing nothing: a file already at the destination makes it fail.
void Move(const std::filesystem::path& from, const std::filesystem::path& to);
/// A path beside `path` that nothing uses yet: NAME.SUFFIX, then NAME.SUFFIX.1 and on.
std::filesystem::path UnusedPathBeside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace Files
}  // namespace Vorn::Engine
