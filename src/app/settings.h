#pragma once
/// The project's settings objects: values that belong to the content, not to the code, read from
/// content/settings/ at start. Each builds its lookup tables once, right after it is read, and is read-only
/// afterwards, except the error-log address, which the server's configuration may replace.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "records/enums.h"

namespace Vorn {

struct BasicSettings {
    /// Login-server addresses, host and port joined by a colon.
    std::string DevLoginServer;
    std::string ProLoginServer;
    /// The error-log upload address; empty switches the upload off.
    std::string ErrorLogServer;
};

}  // namespace Vorn
