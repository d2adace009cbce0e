/*
 * Joins account names from two lists of parts, picked by a hash of the account id. Load checks the
 * lists and each possible name up front; For relies on that, since an empty list would make it
 * divide by zero. The name also depends on the lists, so changing their length or order can give
 * an id another name.
 */
#include "sandbox/account_names.h"

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "home_ui/rules/home_screen_rules.h"
#include "sandbox/handlers.h"

namespace Vorn::Sandbox {

namespace {

// FNV-1a: the same number for the same id on every machine and in every run, unlike std::hash.
std::uint32_t Fingerprint(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // char may be signed; without the cast, a byte above 127 would be sign-extended and alter
        // the upper bits too.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::vector<std::string> Parts(const nlohmann::json& file, const char* list, const std::string& path) {
    auto parts = file.at(list).get<std::vector<std::string>>();
    if (parts.empty()) throw std::runtime_error(path + ": the list \"" + list + "\" is empty");
    return parts;
}

}  // namespace

AccountNames AccountNames::Load(const std::string& path) {
    AccountNames names;
    try {
        const auto file = nlohmann::json::parse(ReadContentFile(path));
        names.first = Parts(file, "first", path);
        names.second = Parts(file, "second", path);
    } catch (const nlohmann::json::exception& error) {
        // Adds the path to JSON errors; the empty-list error from Parts is of another type and
        // passes through with its own.
        throw std::runtime_error(path + ": " + error.what());
    }
    for (const auto& first : names.first) {
        for (const auto& second : names.second) {
            const std::string name = first + second;
            const auto check = HomeScreenRules::CheckPlayerName(name);
            // A name that the check accepts only in a changed form is refused as well.
            if (!check.Accepted() || check.name != name) {
                throw std::runtime_error(path + ": \"" + name + "\" is no name a player could take");
            }
        }
    }
    return names;
}

std::string AccountNames::For(std::string_view accountId) const {
    const std::uint32_t print = Fingerprint(accountId);
    const auto firstCount = static_cast<std::uint32_t>(first.size());
    const auto secondCount = static_cast<std::uint32_t>(second.size());
    // Dividing by firstCount drops the part of the hash already used. With 10 first and 8 second
    // parts, 1234 picks first[4] and second[123 % 8 = 3].
    return first[print % firstCount] + second[(print / firstCount) % secondCount];
}

}  // namespace Vorn::Sandbox
