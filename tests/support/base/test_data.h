#pragma once
/// Where the tests' fixture files are, wherever the test program runs from.

#include <filesystem>
#include <string_view>

namespace Vorn::Testing {

/// A path under tests/, such as DataPath("engine/data/templates").
std::filesystem::path DataPath(std::string_view relative);

}  // namespace Vorn::Testing
