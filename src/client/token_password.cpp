/*
 * Reads single text values out of the sandbox's JSON settings, opening and parsing the file anew
 * on each call and turning every failure into one exception.
 */
#include "client/token_password.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Vorn {

namespace {

std::string ReadText(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file);
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    // The order matters: contains must pass before settings[name], because indexing a const JSON
    // object by a missing key is undefined.
    if (!in.is_open() || settings.is_discarded() || !settings.is_object() || !settings.contains(name) ||
        !settings[name].is_string()) {
        throw std::runtime_error(file.string() + " holds no " + name + " text");
    }
    return settings[name].get<std::string>();
}

}  // namespace

std::string ReadTokenPassword(const std::filesystem::path& contentFolder) {
    return ReadText(contentFolder / "sandbox" / "login.json", "tokenPassword");
}

std::string ReadReceiptKey(const std::filesystem::path& contentFolder) {
    return ReadText(contentFolder / "sandbox" / "shop" / "store.json", "receiptKey");
}

}  // namespace Vorn
