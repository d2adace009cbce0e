#include "support/base/test_data.h"

namespace Vorn::Testing {

std::filesystem::path DataPath(std::string_view relative) {
    // The build links tests/ as test_data beside the test programs.
    const auto programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return programs / "test_data" / relative;
}

}  // namespace Vorn::Testing
