#pragma once
/// Picks the text of a list of texts in several languages, such as a mail's subject, for the player's language.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

class LocalizationString;

/// The language that every text list is expected to hold.
inline constexpr std::string_view FallbackLanguage = "en_us";

/// The text of the first entry in `language` when it has one; otherwise the text of the first "en_us" entry, which
/// may have none; otherwise none. A caller that gets none keeps what it showed.
std::optional<std::string> ChooseLocalizedText(const std::vector<std::shared_ptr<LocalizationString>>& texts,
                                               std::string_view language);

}  // namespace Vorn
