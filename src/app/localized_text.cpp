/*
 * Holds what a label should show, as a key with arguments, a composing function or a raw text, and
 * applies it through ITextLabel. Every setter replaces the previous source and applies the result
 * at once, while Start also applies font and colour and registers for language changes. The source
 * is kept rather than the finished text, so a change of language can work it out anew. Stop ends
 * the registration and has to run while the localization still exists.
 */
#include "app/localized_text.h"

#include "app/localization.h"
#include "engine/animation/tween.h"
#include "engine/core/log.h"

namespace Vorn {

LocalizedText::LocalizedText(ITextLabel& label, ILocalization* localization, const ColorSettings* colorSettings)
    : label(label), _localization(localization), _colorSettings(colorSettings) {}

LocalizedText::~LocalizedText() { Stop(); }

void LocalizedText::Stop() {
    // Leaving early without a registration makes repeated calls harmless: the destructor's call
    // after an earlier Stop does not touch the localization, which may be gone by then.
    if (handler == 0) return;
    if (auto* localization = Localization()) localization->RemoveLangChangedHandler(handler);
    handler = 0;
}

ILocalization* LocalizedText::Localization() const {
    // Each game has its own texts: a label made outside every game's container has none to show.
    if (!_localization) Engine::Log::Warning("LocalizedText: not injected!");
    return _localization;
}

void LocalizedText::Start() {
    ApplyFont();
    ApplyText();
    ApplyColor();
    // The check of handler keeps a second Start from registering twice. The callback captures
    // this, so it must be removed before the object goes, which the destructor sees to.
    if (auto* localization = Localization(); localization && handler == 0) {
        handler = localization->AddLangChangedHandler([this] {
            ApplyText();
            ApplyFont();
        });
    }
}

void LocalizedText::SetTextByKey(std::string key, std::vector<std::string> args) {
    _key = std::move(key);
    _textKeyParams = std::move(args);
    // A leftover raw text would win over the key in text(), so the setters clear every source but
    // their own.
    _setValue.reset();
    _compose = nullptr;
    _plain = false;
    ApplyText();
}

void LocalizedText::SetComposedText(std::function<std::string(const ILocalization&)> compose) {
    _key.clear();
    _textKeyParams.clear();
    _setValue.reset();
    _compose = std::move(compose);
    _plain = false;
    ApplyText();
}

void LocalizedText::SetText(std::string raw) {
    _key.clear();
    _textKeyParams.clear();
    _setValue = std::move(raw);
    _compose = nullptr;
    _plain = false;
    ApplyText();
}

void LocalizedText::SetPlainText(std::string raw) {
    _key.clear();
    _textKeyParams.clear();
    _setValue = std::move(raw);
    _compose = nullptr;
    _plain = true;
    ApplyText();
}

std::optional<std::string> LocalizedText::text() const {
    // A raw text needs no localization and is answered first. With nothing bound the answer is
    // none, before Localization() could log a warning.
    if (_setValue) return _setValue;
    if (_key.empty() && !_compose) return std::nullopt;
    auto* localization = Localization();
    if (!localization) return std::nullopt;
    if (_compose) return _compose(*localization);
    if (!_textKeyParams.empty()) return localization->Get(_key, _textKeyParams);
    return localization->Get(_key);
}

void LocalizedText::SetTime(std::int64_t s) {
    // Each part is what the larger units leave over: 93784 seconds are 1 day, 2 hours, 3 minutes
    // and 4 seconds. Only the two largest are passed on here, 1 and 2 with the day format.
    const std::int64_t days = s / 86400;
    const std::int64_t hours = (s / 3600) % 24;
    const std::int64_t minutes = (s / 60) % 60;
    const std::int64_t seconds = s % 60;
    if (s >= 86400) {
        SetTextByKeyWith("time_fmt_dh", days, hours);
    } else if (hours > 0) {
        SetTextByKeyWith("time_fmt_hm", hours, minutes);
    } else if (minutes > 0) {
        SetTextByKeyWith("time_fmt_ms", minutes, seconds);
    } else {
        SetTextByKeyWith("time_fmt_s", seconds);
    }
}

void LocalizedText::TrySetTextValue() { ApplyText(); }

void LocalizedText::ApplyText() {
    // A raw text that was set is shown even when empty: an empty text clears the label rather than leaving the
    // last one on screen. A key that has no text anywhere leaves the label as it was.
    const auto shown = text();
    // SetPlainText sets the flag and the other setters clear it, so tags in a raw text are read or
    // shown literally depending on the setter used last.
    if (shown && _plain) label.SetPlainText(*shown);
    if (shown && !_plain) label.SetText(*shown);
}

void LocalizedText::ApplyFont() {
    auto* localization = Localization();
    if (!localization) return;
    // The rich-text font goes before the language's plain font.
    if (const auto rich = localization->LangFontAsset()) {
        label.SetFont(rich->font);
    } else {
        label.SetFont(localization->LangFont());
    }
}

void LocalizedText::ApplyColor() {
    // A custom colour wins over a colour type; with neither, the label keeps the colour it has.
    if (_customColorValue) {
        label.SetColor(*_customColorValue);
    } else if (_color != ColorSettings::ColorType::None && _colorSettings) {
        label.SetColor(_colorSettings->Get(_color));
    }
}

void LocalizedText::SetColor(glm::vec4 value) {
    _customColorValue = value;
    // Drops the colour type, so that the custom value is the only colour on record.
    _color = ColorSettings::ColorType::None;
    ApplyColor();
}

glm::vec4 LocalizedText::color() const {
    if (_customColorValue) return *_customColorValue;
    if (_color != ColorSettings::ColorType::None && _colorSettings) return _colorSettings->Get(_color);
    return label.Color();
}

std::unique_ptr<Engine::Tween> LocalizedText::TweenColor(Engine::Ref<Engine::Referent> target, glm::vec4 colour,
                                                         float duration) {
    // The tween writes to the label directly and leaves the recorded colour alone: color() goes on
    // answering a custom or typed colour if there is one, and the next ApplyColor puts it back.
    return Engine::Tweens::To<glm::vec4>(
        std::move(target), [this] { return label.Color(); }, [this](const glm::vec4& value) { label.SetColor(value); },
        colour, duration);
}

}  // namespace Vorn
