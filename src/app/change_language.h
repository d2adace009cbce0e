#pragma once
/// The language chooser: one button per language that the game has a name for, in the order of the languages. A
/// choice closes the chooser, names the language in the title and switches every text of the game.

#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class ILocalization;
class LocalizedLabel;

class ChangeLanguage : public Engine::Component, public Engine::PointerHandler {
public:
    void Bind(Engine::Fields& fields) override;
    void HideTemplate();
    /// A tap beside the buttons closes the chooser.
    void OnPointerClick(const Engine::PointerEvent& event) override;

protected:
    void OnStart() override;

private:
    void AddButton(const std::string& code);
    void Choose(const std::string& code);

    Engine::Ref<LocalizedLabel> _title;
    Engine::Ref<Engine::GameObject> _language;
    Engine::Ref<Engine::GameObject> _loadButtonPosition;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::InjectOptional<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<ILocalization> _loalization;
};

}  // namespace Vorn
