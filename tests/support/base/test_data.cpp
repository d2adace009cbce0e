#include "support/base/test_data.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace Vorn::Testing {

std::filesystem::path DataPath(std::string_view relative) {
    // The build links tests/ as test_data beside the test programs.
    const auto programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return programs / "test_data" / relative;
}

std::filesystem::path FreshTestFolder(std::string_view kind) {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A test of a parameter table is named "Name/3": one folder, not a folder in a folder that would outlive it.
    std::replace(test.begin(), test.end(), '/', '-');
    auto folder = std::filesystem::temp_directory_path() /
                  ("vorn-" + std::string(kind) + "-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace Vorn::Testing
