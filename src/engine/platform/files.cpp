/*
 * Keeps one process-wide data folder behind a mutex and wraps file operations, with Fail as the
 * one place that throws FileError. InDataFolder checks a relative path and joins it to DataFolder,
 * which picks the default at first need. WriteAtomically fills a temporary file through WriteAll,
 * syncs it and renames it over the target. The functions that take a full path use it as given,
 * inside the data folder or not.
 */
#include "engine/platform/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace Vorn::Engine::Files {

namespace {

struct Folder {
    std::mutex mutex;
    std::filesystem::path chosen;
};

// A local static is built once, at first use, so other statics may call in during start-up.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

std::filesystem::path DefaultDataFolder() {
    char* path = SDL_GetPrefPath("Vorn", "Vorn");
    // SDL gives null when it has no folder to offer; otherwise the string must be freed, after the
    // copy into a path.
    if (path == nullptr) return std::filesystem::temp_directory_path() / "vorn";
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

[[noreturn]] void Fail(std::string_view what, const std::filesystem::path& path, std::string_view reason) {
    throw FileError(std::string(what) + " " + path.string() + ": " + std::string(reason));
}

void WriteAll(int descriptor, std::string_view contents, const std::filesystem::path& path) {
    // One write may take only part: of 10 bytes it may take 4, and the loop goes on with the last
    // 6. A call interrupted by a signal before any byte is simply repeated.
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail("Cannot write", path, std::strerror(errno));
        contents.remove_prefix(std::size_t(written));
    }
}

}  // namespace

std::filesystem::path DataFolder() {
    Folder& folder = TheFolder();
    std::lock_guard lock(folder.mutex);
    if (folder.chosen.empty()) folder.chosen = DefaultDataFolder();
    std::error_code failure;
    // A failure is dropped here: the path is still returned, and the operation that uses it meets
    // the error. Running at each call, this also makes a folder again that was removed meanwhile.
    std::filesystem::create_directories(folder.chosen, failure);
    return folder.chosen;
}

void SetDataFolder(std::filesystem::path chosen) {
    Folder& folder = TheFolder();
    std::lock_guard lock(folder.mutex);
    folder.chosen = std::move(chosen);
}

std::filesystem::path InDataFolder(std::string_view relative) {
    const std::filesystem::path path(relative);
    if (path.is_absolute() || path.has_root_name()) Fail("Refusing the path", path, "it is not inside the data folder");
    // Normalising first folds "a/../b" to "b", which passes, while "a/../../b" becomes "../b" and
    // is refused.
    for (const auto& part : path.lexically_normal()) {
        if (part == "..") Fail("Refusing the path", path, "it leads out of the data folder");
    }
    return DataFolder() / path.lexically_normal();
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail("Cannot read", path, std::strerror(errno));
    std::ostringstream contents;
    // An empty file inserts nothing, which marks contents as failed but not file, so the answer is
    // an empty string.
    contents << file.rdbuf();
    if (file.bad()) Fail("Cannot read", path, "the read failed");
    return std::move(contents).str();
}

void WriteAtomically(const std::filesystem::path& path, std::string_view contents) {
    // Beside the target, because rename works only within one file system.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) Fail("Cannot write", temporary, std::strerror(errno));
    try {
        WriteAll(descriptor, contents, temporary);
        // The bytes must be on the disk before the rename makes them the file, or a crash could leave it empty.
        if (::fsync(descriptor) != 0) Fail("Cannot write", temporary, std::strerror(errno));
    } catch (...) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(descriptor);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Copied before unlink, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        Fail("Cannot replace", path, reason);
    }
}

std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder) {
    std::error_code failure;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        if (entry->is_regular_file()) files.push_back(entry->path());
    }
    // A failed step ends the loop with the error set, so a partial list is not returned. The sort
    // is needed because directories are read in no fixed order.
    if (failure) Fail("Cannot list", folder, failure.message());
    std::sort(files.begin(), files.end());
    return files;
}

void CreateFolders(const std::filesystem::path& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) Fail("Cannot create", folder, failure.message());
}

void Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code failure;
    // On its own, rename would silently replace an existing file.
    if (std::filesystem::exists(to, failure)) Fail("Cannot move", from, to.string() + " is already there");
    std::filesystem::rename(from, to, failure);
    if (failure) Fail("Cannot move", from, failure.message());
}

std::filesystem::path UnusedPathBeside(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path candidate = path;
    candidate += "." + std::string(suffix);
    std::error_code failure;
    for (int number = 1; std::filesystem::exists(candidate, failure); ++number) {
        // Rebuilt from path each time, so "a.bak.1" is followed by "a.bak.2" and not "a.bak.1.2".
        candidate = path;
        candidate += "." + std::string(suffix) + "." + std::to_string(number);
    }
    return candidate;
}

}  // namespace Vorn::Engine::Files
