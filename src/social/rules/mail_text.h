#pragma once
/// The text of a mail's subject or body for the player's language.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

class LocalizationString;

/// The entry of the language when it has a text, else the English one ("en_us"), which may have none; nothing for
/// a list that is absent or holds neither.
std::optional<std::string> GetTextByLang(const std::vector<std::shared_ptr<LocalizationString>>* localization,
                                         std::string_view lang);

}  // namespace Vorn
