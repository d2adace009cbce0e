/*
 * Chooses in two passes over the same list, first for the player's language, then for the
 * fallback.
 */
#include "records/localized_text.h"

#include "records/localization_string.h"

namespace Vorn {
namespace {

const LocalizationString* FirstIn(const std::vector<std::shared_ptr<LocalizationString>>& texts,
                                  std::string_view language) {
    // Null entries and entries without a language are skipped; a later duplicate of the language
    // is never looked at.
    for (const auto& text : texts)
        if (text && text->HasLang() && text->lang() == language) return text.get();
    return nullptr;
}

std::optional<std::string> TextOf(const LocalizationString& entry) {
    if (!entry.HasText()) return std::nullopt;
    return entry.text();
}

}  // namespace

std::optional<std::string> ChooseLocalizedText(const std::vector<std::shared_ptr<LocalizationString>>& texts,
                                               std::string_view language) {
    const LocalizationString* own = FirstIn(texts, language);
    // An entry without text counts as missing here, but a present, empty text is returned.
    if (own && own->HasText()) return own->text();
    const LocalizationString* fallback = FirstIn(texts, FallbackLanguage);
    return fallback ? TextOf(*fallback) : std::nullopt;
}

}  // namespace Vorn
