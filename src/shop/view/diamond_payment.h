#pragma once
/// The diamond payment dialogs as a scene uses them: their components named for the templates and the dialogs
/// bound to their templates for one scene.

#include <string>

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;

void RegisterDiamondPaymentComponents(Engine::ComponentRegistry& registry);
void BindDiamondPaymentDialogs(DialogManager& dialogs, const std::string& scene, Engine::Container* container);

}  // namespace Vorn
