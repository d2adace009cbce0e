#pragma once
// The device as the app's services see it in tests: preferences in a file of their own that goes with the test.

#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/preferences.h"

namespace Vorn::Testing {

inline std::filesystem::path TestFile(const std::string& what) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / (std::string("vorn_") + test->test_suite_name() + "_" +
                                                     test->name() + "_" + what + "_" + std::to_string(getpid()));
}

/// Preferences that start empty and leave nothing behind. The store reads its file as it is made and writes it again
/// as it goes, so the file is removed before the one and after the other: a file left by an earlier program of the
/// same process id must not be read, and this one must not be left for a later one.
class TempPreferences {
    struct RemovedFile {
        explicit RemovedFile(std::filesystem::path path) : path(std::move(path)) {
            std::filesystem::remove(this->path);
        }
        ~RemovedFile() { std::filesystem::remove(path); }
        std::filesystem::path path;
    };
    RemovedFile removed{TestFile("prefs")};

public:
    const std::filesystem::path& file = removed.path;
    Engine::Preferences preferences{file};
};

}  // namespace Vorn::Testing
