#pragma once
// The device as the app's services see it in tests: preferences in a file of their own that goes with the test.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/preferences.h"

namespace Vorn::Testing {

inline std::filesystem::path TestFile(const std::string& what) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / (std::string("vorn_") + test->test_suite_name() + "_" +
                                                     test->name() + "_" + what + "_" + std::to_string(getpid()));
}

/// Preferences that start empty and leave nothing behind.
class TempPreferences {
public:
    TempPreferences() : file(TestFile("prefs")) { std::filesystem::remove(file); }
    ~TempPreferences() { std::filesystem::remove(file); }

    std::filesystem::path file;
    Engine::Preferences preferences{file};
};

}  // namespace Vorn::Testing
