#pragma once
/// The names the sandbox gives new accounts: a first and a second part joined, such as "Ravenmoor", chosen by the
/// account's id, so that an account is given the same name however often it is asked for. Every name that can come
/// out keeps the rename rule, so a player may type it back unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Sandbox {

struct AccountNames {
    std::vector<std::string> first, second;

    /// Reads the parts from a JSON file of two lists, "first" and "second". Throws std::runtime_error naming the file
    /// when a list is missing or empty, or when a name joined from them would break the rename rule.
    static AccountNames Load(const std::string& path);

    std::string For(std::string_view accountId) const;
};

}  // namespace Vorn::Sandbox
