/*
 * Looks through the list once for each language tried and hands back a copy of the text, so the
 * result does not depend on the records staying alive.
 */
#include "social/rules/mail_text.h"

#include "records/localization_string.h"

namespace Vorn {

namespace {

std::shared_ptr<LocalizationString> First(const std::vector<std::shared_ptr<LocalizationString>>& entries,
                                          std::string_view lang) {
    for (const auto& entry : entries) {
        // Null entries are passed over. The first entry of a language decides: if it has no text,
        // a second one is not tried.
        if (entry && entry->lang() == lang) return entry;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> GetTextByLang(const std::vector<std::shared_ptr<LocalizationString>>* localization,
                                         std::string_view lang) {
    if (!localization) return std::nullopt;
    if (const auto own = First(*localization, lang); own && own->HasText()) return own->text();
    if (const auto english = First(*localization, "en_us"); english && english->HasText()) return english->text();
    return std::nullopt;
}

}  // namespace Vorn
