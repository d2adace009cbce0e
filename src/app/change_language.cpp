/*
 * Builds the language buttons by cloning one hidden template button per language that has a name,
 * and wires each to switch the localization. The set-up runs once in OnStart and needs both the
 * template library and the localization; without either, it does nothing.
 */
#include "app/change_language.h"

#include <optional>

#include "app/localization.h"
#include "app/localized_label.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Vorn {

void ChangeLanguage::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_title", _title);
    fields.Link("_language", _language);
    fields.Link("_loadButtonPosition", _loadButtonPosition);
    fields.Link("_closeButton", _closeButton);
}

void ChangeLanguage::HideTemplate() { Object().SetActive(false); }

void ChangeLanguage::OnPointerClick(const Engine::PointerEvent&) { HideTemplate(); }

void ChangeLanguage::OnStart() {
    auto* localization = _loalization.Get();
    if (!localization || !_templates.Get()) return;
    // The template only serves as a model, so it is hidden here and each clone is switched on
    // separately.
    _language->SetActive(false);
    _closeButton->OnClick().Add([this] { HideTemplate(); });
    // The name of the language in use, also after a switch.
    _title->Text().SetComposedText(
        [](const ILocalization& texts) { return texts.Get(texts.Lang()).value_or(texts.Lang()); });
    // A language the current table has no name for cannot be offered: the player could not read which it is.
    for (const std::string& code : localization->AvailableLangs()) {
        if (localization->Has(code)) AddButton(code);
    }
}

void ChangeLanguage::AddButton(const std::string& code) {
    // The scope stays open until the function returns, so components created by Clone can take
    // their services from the chooser's own container.
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container);
    Engine::GameObject& button = _templates->Clone(*_language, *_loadButtonPosition);
    button.SetName(code);
    button.SetActive(true);
    if (auto* label = button.GetComponentInChildren<Engine::Label>(true)) {
        label->SetText(_loalization->Get(code).value_or(code));
    }
    // The code is captured by value because the click comes long after the reference passed in has
    // ended.
    if (auto* control = button.GetComponent<Engine::Button>()) control->OnClick().Add([this, code] { Choose(code); });
}

void ChangeLanguage::Choose(const std::string& code) {
    HideTemplate();
    _loalization->SetLang(code);
}

}  // namespace Vorn
