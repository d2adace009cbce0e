#pragma once
/// Every text the player reads, looked up by key in the table of the chosen language, with English as the fallback.
/// The choice is made once from the device's language and kept in the preferences from then on.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/core.h>

namespace Vorn {

namespace Engine {
class Preferences;
}

/// The fonts of one language, by the names of their files under content/fonts.
struct FontAssetSet {
    std::string font;
    std::string uiMaterial;
    std::string uiNoOutlineMaterial;
    std::string nonUIMaterial;
    std::string nonUIOverlayMaterial;
};

/// One language's texts by key.
using LangDictionary = std::unordered_map<std::string, std::string>;

struct LangData {
    std::string code;
    std::string font;
    std::optional<FontAssetSet> richTextFont;
    LangDictionary dict;
};

/// The available languages in their order, each with its table.
struct LocalizationData {
    std::vector<LangData> langs;

    const LangData* Find(std::string_view code) const;

    /// Reads the list of languages and their fonts from `settingsFile` and each language's table from
    /// `<textFolder>/<code>.json`, a JSON object of key and text. A language without its table is left out, with an
    /// error in the log. Throws std::runtime_error when the settings cannot be read.
    static LocalizationData Load(const std::filesystem::path& settingsFile, const std::filesystem::path& textFolder);
    /// One table from the JSON text of an object of key and text. Throws std::runtime_error for anything else.
    static LangDictionary ParseTable(std::string_view json);
};

class ILocalization {
public:
    using LangChangedHandler = std::function<void()>;

    virtual ~ILocalization() = default;

    /// The key's text in the current language, else in English; none when English lacks it too. With English
    /// current, a missing key gives an empty text, which clears a label rather than leaving it as it was.
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    /// The text with "{0}", "{1}"... replaced by the arguments; empty, with an error logged, for a missing key.
    virtual std::string Get(std::string_view key, const std::vector<std::string>& args) const = 0;
    virtual bool Has(std::string_view key) const = 0;
    virtual void SetLang(std::string_view code) = 0;
    virtual const std::string& Lang() const = 0;
    virtual std::vector<std::string> AvailableLangs() const = 0;
    virtual std::string LangFont() const = 0;
    virtual std::optional<FontAssetSet> LangFontAsset() const = 0;
    /// The rich-text materials of the current language; empty when it has no rich-text font.
    std::string LangFontAssetUIMaterial() const { return Material(&FontAssetSet::uiMaterial); }
    std::string LangFontAssetUINoOutlineMaterial() const { return Material(&FontAssetSet::uiNoOutlineMaterial); }
    std::string LangFontAssetNonUIMaterial() const { return Material(&FontAssetSet::nonUIMaterial); }
    std::string LangFontAssetNonUIOverlayMaterial() const { return Material(&FontAssetSet::nonUIOverlayMaterial); }
    /// Answers a number to remove the handler by.
    virtual int AddLangChangedHandler(LangChangedHandler handler) = 0;
    virtual void RemoveLangChangedHandler(int handle) = 0;

    template <typename... Args>
    std::string Format(std::string_view key, const Args&... args) const {
        return Get(key, std::vector<std::string>{fmt::format("{}", args)...});
    }

private:
    std::string Material(std::string FontAssetSet::*material) const {
        const auto asset = LangFontAsset();
        return asset ? (*asset).*material : std::string();
    }
};

class LocalizationImpl final : public ILocalization {
public:
    static constexpr std::string_view DEFAULT_LANG = "en_us";
    static constexpr std::string_view USER_SET_LANG = "user_set_lang";

    /// Takes the stored language, or one derived from the device's; falls back to English when the data lacks it.
    LocalizationImpl(LocalizationData data, Engine::Preferences& preferences, std::string_view deviceLanguage);
    ~LocalizationImpl() override;

    /// "vi", "zh_cn" or "en_us" for a device language such as "Vietnamese", "ChineseTraditional" or "zh-TW".
    static std::string CodeForDeviceLanguage(std::string_view language);

    std::optional<std::string> Get(std::string_view key) const override;
    std::string Get(std::string_view key, const std::vector<std::string>& args) const override;
    bool Has(std::string_view key) const override;
    void SetLang(std::string_view code) override;
    const std::string& Lang() const override { return currentLang; }
    std::vector<std::string> AvailableLangs() const override;
    std::string LangFont() const override;
    std::optional<FontAssetSet> LangFontAsset() const override;
    int AddLangChangedHandler(LangChangedHandler handler) override;
    void RemoveLangChangedHandler(int handle) override;

private:
    static std::string Expand(const std::string& text, const LangDictionary& table);
    void MakeCurrent(const LangData& lang);

    LocalizationData data;
    Engine::Preferences& preferences;
    const LangData* fallback = nullptr;
    const LangData* current = nullptr;
    std::string currentLang;
    std::vector<std::pair<int, LangChangedHandler>> handlers;
    int nextHandler = 1;
};

/// Durations in the player's language: days and hours, hours and minutes, minutes and seconds, or seconds.
class TimeLocalization {
public:
    explicit TimeLocalization(const ILocalization& localization) : localization(localization) {}

    std::string Get(std::int64_t seconds) const;

    struct Format {
        std::string_view key;
        std::vector<std::int64_t> values;
    };
    /// The key and values that Get formats. A negative duration keeps its sign in every part.
    static Format Choose(std::int64_t seconds);

private:
    const ILocalization& localization;
};

}  // namespace Vorn
