#pragma once
/// Where the tests' fixture files are, wherever the test program runs from, and where a test may write its own.

#include <filesystem>
#include <string_view>

namespace Vorn::Testing {

/// A path under tests/, such as DataPath("engine/data/templates").
std::filesystem::path DataPath(std::string_view relative);

/// A new empty folder under the system's temporary one for the running test, named after `kind`, the process and
/// the test so that test programs running side by side never share one.
std::filesystem::path FreshTestFolder(std::string_view kind);

}  // namespace Vorn::Testing
