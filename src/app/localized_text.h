#pragma once
/// A label's text bound to a localization key, or a raw text, following language changes. Exactly one of the two is
/// in force: binding a key drops the raw text, setting a raw text drops the key and its arguments. The interface's
/// label component drives it through the small ITextLabel view of the label.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "app/settings.h"
#include "engine/core/ref.h"

namespace Vorn::Engine {
class Tween;
}

namespace Vorn {

class ILocalization;

/// What a localized text needs of the label that shows it.
class ITextLabel {
public:
    virtual ~ITextLabel() = default;
    virtual void SetText(const std::string& text) = 0;
    /// Text shown exactly as given, tags and all; a label that cannot tell the two shows it as any other.
    virtual void SetPlainText(const std::string& text) { SetText(text); }
    virtual void SetFont(const std::string& font) = 0;
    virtual void SetColor(glm::vec4 color) = 0;
    virtual glm::vec4 Color() const = 0;
};

class LocalizedText {
public:
    /// Without a localization the static one serves, with a warning each time. The label must outlive this.
    LocalizedText(ITextLabel& label, ILocalization* localization, const ColorSettings* colorSettings);
    ~LocalizedText();
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;

    /// The label's first frame: font, text and colour, then language changes are followed.
    void Start();
    /// The label's end: language changes are no longer followed.
    void Stop();

    void SetTextByKey(std::string key, std::vector<std::string> args = {});
    template <typename... Args>
    void SetTextByKeyWith(std::string key, const Args&... args) {
        SetTextByKey(std::move(key), std::vector<std::string>{fmt::format("{}", args)...});
    }
    /// A text put together from several keys, such as a room's name and its level: `compose` is asked again at each
    /// language change, so no part of it stays in the old language. It drops a bound key or raw text.
    void SetComposedText(std::function<std::string(const ILocalization&)> compose);
    /// Shows the raw text; an empty one clears the label.
    void SetText(std::string text);
    /// Shows the raw text exactly as given, never read as tags: what a player typed, such as a dweller's name.
    void SetPlainText(std::string text);
    /// The raw text when set, else the composed text, else the key's text, else nothing.
    std::optional<std::string> text() const;
    /// Binds a duration: days and hours from a day on, else hours and minutes, minutes and seconds, or seconds.
    void SetTime(std::int64_t seconds);
    /// Applies the bound key, or the stored raw text when no key is bound.
    void TrySetTextValue();

    void SetColor(glm::vec4 color);
    glm::vec4 color() const;
    void SetColorType(ColorSettings::ColorType type) { _color = type; }
    /// A tween of the label's colour, from the colour it shows when the tween starts; it dies with `target`. The
    /// colour is the label's own: a language change puts the bound colour back.
    std::unique_ptr<Engine::Tween> TweenColor(Engine::Ref<Engine::Referent> target, glm::vec4 colour, float duration);
    const std::string& GetKey() const { return _key; }

    bool _uiNoOutline = false;
    bool _3dOverlay = false;

private:
    ILocalization* Localization() const;
    void ApplyText();
    void ApplyFont();
    void ApplyColor();

    ITextLabel& label;
    ILocalization* _localization;
    const ColorSettings* _colorSettings;
    std::string _key;
    ColorSettings::ColorType _color = ColorSettings::ColorType::None;
    std::optional<glm::vec4> _customColorValue;
    std::optional<std::string> _setValue;
    bool _plain = false;
    std::vector<std::string> _textKeyParams;
    std::function<std::string(const ILocalization&)> _compose;
    int handler = 0;
};

}  // namespace Vorn
