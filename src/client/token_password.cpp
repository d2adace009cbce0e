#include "client/token_password.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Vorn {

std::string ReadTokenPassword(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / "sandbox" / "login.json";
    std::ifstream in(file);
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || settings.is_discarded() || !settings.contains("tokenPassword") ||
        !settings["tokenPassword"].is_string()) {
        throw std::runtime_error(file.string() + " holds no tokenPassword text");
    }
    return settings["tokenPassword"].get<std::string>();
}

}  // namespace Vorn
