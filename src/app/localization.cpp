/*
 * Loads the language tables and answers text lookups from them. Load builds the list of languages,
 * which LocalizationImpl then owns; its current and fallback pointers refer into that list, so the
 * list must stay unchanged for as long as they are used. A lookup tries the current table, then
 * the fallback, and replaces named placeholders by other texts of the same table before numbered
 * ones receive arguments. A language change moves the pointer first, then runs the handlers, then
 * stores the code. TimeLocalization picks a key and values for a duration and goes through the
 * same lookup.
 */
#include "app/localization.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/localization_keys.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace Vorn {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are in the file, without newline translation on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// True only if the whole text is one number: "12a" fails because parsing stops before the end, and
// a number too large for long long fails with an error. A leading minus is accepted, a plus or a
// space is not.
bool IsInteger(std::string_view text) {
    if (text.empty()) return false;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Works byte by byte; the lambda takes unsigned char because tolower is undefined for negative
// char values.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

/// Replaces each "{n}" by argument n; other braces stay as they are.
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args) {
    // One pass from left to right, so braces inside an inserted argument are not looked at again.
    // "{0}/{1} {x}" with the arguments 3 and 10 gives "3/10 {x}".
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('{', at);
        if (open == std::string::npos) break;
        const auto close = text.find('}', open + 1);
        if (close == std::string::npos) break;
        const std::string_view inside(text.data() + open + 1, close - open - 1);
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        out.append(text, at, open - at);
        // The number must fill the braces completely and have an argument; "{ 0 }", "{}" and an
        // index past the end are copied unchanged.
        if (!inside.empty() && error == std::errc() && end == inside.data() + inside.size() && index < args.size()) {
            out += args[index];
        } else {
            out.append(text, open, close - open + 1);
        }
        at = close + 1;
    }
    out.append(text, at, std::string::npos);
    return out;
}

}  // namespace

const LangData* LocalizationData::Find(std::string_view code) const {
    // The first entry with the code wins. The pointer refers into langs and becomes invalid when
    // that vector reallocates.
    for (const auto& lang : langs) {
        if (lang.code == code) return &lang;
    }
    return nullptr;
}

LangDictionary LocalizationData::ParseTable(std::string_view json) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is no object
    // either, so one check covers both cases.
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) throw std::runtime_error("a language table is a JSON object of key and text");
    LangDictionary table;
    for (const auto& [key, text] : parsed.items()) {
        if (!text.is_string()) throw std::runtime_error(fmt::format("the text of '{}' is not a string", key));
        table[key] = text.get<std::string>();
    }
    return table;
}

LocalizationData LocalizationData::Load(const std::filesystem::path& settingsFile,
                                        const std::filesystem::path& textFolder) {
    const auto settings = nlohmann::json::parse(ReadFile(settingsFile), nullptr, false);
    if (!settings.is_object() || !settings.contains("langs") || !settings["langs"].is_array()) {
        throw std::runtime_error(fmt::format("{} holds no list of languages", settingsFile.string()));
    }
    LocalizationData data;
    for (const auto& entry : settings["langs"]) {
        LangData lang;
        lang.code = entry.value("code", "");
        lang.font = entry.value("font", "");
        if (entry.contains("richTextFont")) {
            const auto& rich = entry["richTextFont"];
            lang.richTextFont = FontAssetSet{rich.value("font", ""), rich.value("uiMaterial", ""),
                                             rich.value("uiNoOutlineMaterial", ""), rich.value("nonUIMaterial", ""),
                                             rich.value("nonUIOverlayMaterial", "")};
        }
        // The try covers a single language, so one missing or broken table does not cost the
        // others theirs.
        try {
            lang.dict = ParseTable(ReadFile(textFolder / (lang.code + ".json")));
        } catch (const std::exception& error) {
            Engine::Log::Error("The texts of language '{}' cannot be read: {}", lang.code, error.what());
            continue;
        }
        data.langs.push_back(std::move(lang));
    }
    return data;
}

LocalizationImpl::LocalizationImpl(LocalizationData data, Engine::Preferences& preferences,
                                   std::string_view deviceLanguage)
    : data(std::move(data)), preferences(preferences) {
    // The parameter of the same name has been moved from by now; this->data is the member, and the
    // pointers must refer to that one.
    fallback = this->data.Find(DEFAULT_LANG);
    // A stored choice wins over the device's language.
    std::string code = preferences.HasKey(USER_SET_LANG) ? preferences.GetString(USER_SET_LANG)
                                                         : CodeForDeviceLanguage(deviceLanguage);
    // A stored language that this build no longer carries would leave no table at all; English serves instead.
    if (!this->data.Find(code)) {
        Engine::Log::Warning("The language '{}' is not available; English is used.", code);
        code = std::string(DEFAULT_LANG);
    }
    // As current is still null, this call gets past the early return and also stores the code, so
    // a code replaced by English above is overwritten in the preferences.
    SetLang(code);
    // Reached when the data lacks English too. The first language then serves, without being
    // stored.
    if (!current && !this->data.langs.empty()) MakeCurrent(this->data.langs.front());
}

LocalizationImpl::~LocalizationImpl() = default;

std::string LocalizationImpl::CodeForDeviceLanguage(std::string_view language) {
    const std::string lower = Lowercase(language);
    // The separator is part of the prefix, so "vi-VN" matches but a longer word that merely begins
    // with "vi" does not.
    if (lower == "vietnamese" || lower == "vi" || lower.starts_with("vi-") || lower.starts_with("vi_")) return "vi";
    if (lower.starts_with("chinese") || lower == "zh" || lower.starts_with("zh-") || lower.starts_with("zh_")) {
        return "zh_cn";
    }
    return std::string(DEFAULT_LANG);
}

// Replaces "{name}" by the text that the same table holds under that name, spaces around the name
// ignored. If "gem" is "Gems", then "{0} { gem }" becomes "{0} Gems".
std::string LocalizationImpl::Expand(const std::string& text, const LangDictionary& table) {
    std::string out = text;
    std::size_t at = 0;
    while (true) {
        const auto open = out.find('{', at);
        if (open == std::string::npos) break;
        const auto close = out.find('}', open + 1);
        if (close == std::string::npos) break;
        const std::string name = Trim(std::string_view(out).substr(open + 1, close - open - 1));
        // Integer names are never looked up, even if the table has such a key: they are left for
        // FillPlaceholders. Unknown names stay in the text as well.
        const auto found = IsInteger(name) ? table.end() : table.find(name);
        if (found == table.end()) {
            at = close + 1;
            continue;
        }
        out.replace(open, close - open + 1, found->second);
        // Inserted texts are not expanded again.
        at = open + found->second.size();
    }
    return out;
}

// Each text is expanded with the table it was found in, so an English fallback does not mix in
// words of the current language. With no languages at all both pointers are null, thus equal, and
// the answer is an empty text.
std::optional<std::string> LocalizationImpl::Get(std::string_view key) const {
    const std::string name(key);
    if (current) {
        if (auto found = current->dict.find(name); found != current->dict.end()) {
            return Expand(found->second, current->dict);
        }
    }
    if (current != fallback) {
        if (!fallback) return std::nullopt;
        auto found = fallback->dict.find(name);
        if (found == fallback->dict.end()) return std::nullopt;
        return Expand(found->second, fallback->dict);
    }
    return std::string();
}

std::string LocalizationImpl::Get(std::string_view key, const std::vector<std::string>& args) const {
    const auto text = Get(key);
    if (!text || text->empty()) {
        Engine::Log::Error("国际化失败 key = {}", key);
        return {};
    }
    // Arguments go in after the expansion, so a "{name}" inside an argument is not taken for a
    // key.
    return FillPlaceholders(*text, args);
}

// Looks in the current table only; Get may still find an English text for a key that is denied
// here.
bool LocalizationImpl::Has(std::string_view key) const { return current && current->dict.contains(std::string(key)); }

void LocalizationImpl::SetLang(std::string_view code) {
    if (current && code == currentLang) return;
    const LangData* lang = data.Find(code);
    if (!lang) {
        Engine::Log::Error("++> ERROR: Localization doesn't support language '{}'.", code);
        return;
    }
    MakeCurrent(*lang);
    // A handler may remove itself or others; walk a copy.
    const auto running = handlers;
    // The new language is already current here, so handlers that read texts get the new ones.
    for (const auto& [handle, handler] : running) handler();
    // Stores currentLang rather than code: if a handler switched the language again, the newer
    // choice is the one kept.
    preferences.SetString(USER_SET_LANG, currentLang);
}

// Sets pointer and code together, without running handlers or touching the preferences.
void LocalizationImpl::MakeCurrent(const LangData& lang) {
    current = &lang;
    currentLang = lang.code;
}

std::vector<std::string> LocalizationImpl::AvailableLangs() const {
    std::vector<std::string> codes;
    for (const auto& lang : data.langs) codes.push_back(lang.code);
    return codes;
}

std::string LocalizationImpl::LangFont() const { return current ? current->font : std::string(); }

std::optional<FontAssetSet> LocalizationImpl::LangFontAsset() const {
    return current ? current->richTextFont : std::nullopt;
}

int LocalizationImpl::AddLangChangedHandler(LangChangedHandler handler) {
    // Handles count up from 1, so 0 is never given out and LocalizedText can use it for "not
    // registered".
    handlers.emplace_back(nextHandler, std::move(handler));
    return nextHandler++;
}

void LocalizationImpl::RemoveLangChangedHandler(int handle) {
    std::erase_if(handlers, [handle](const auto& entry) { return entry.first == handle; });
}

TimeLocalization::Format TimeLocalization::Choose(std::int64_t s) {
    // Each part is what the larger units leave over: 3725 seconds are 0 days, 1 hour, 2 minutes
    // and 5 seconds, which gives the hour format with 1 and 2. The tests are against 0 rather than
    // for greater than 0 so that negative durations pick a format by size too: -90 gives minutes
    // -1 and seconds -30.
    const std::int64_t days = s / 86400;
    const std::int64_t hours = (s / 3600) % 24;
    const std::int64_t minutes = (s / 60) % 60;
    const std::int64_t seconds = s % 60;
    if (days != 0) return {LocalizationKeys::time_fmt_dh, {days, hours}};
    if (hours != 0) return {LocalizationKeys::time_fmt_hm, {hours, minutes}};
    if (minutes != 0) return {LocalizationKeys::time_fmt_ms, {minutes, seconds}};
    return {LocalizationKeys::time_fmt_s, {seconds}};
}

std::string TimeLocalization::Get(std::int64_t s) const {
    const auto format = Choose(s);
    std::vector<std::string> args;
    // The order of the values decides the placeholder: the larger unit fills "{0}", the smaller
    // "{1}".
    for (const auto value : format.values) args.push_back(std::to_string(value));
    return localization.Get(format.key, args);
}

}  // namespace Vorn
