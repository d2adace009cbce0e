#pragma once
/// Names the home screen's components for templates, and binds its dialogs to the home scene. The screen's own
/// controller registers apart (`HomeUIController::Register`), since it needs the home scene's services.

#include <string>

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;

void RegisterHomeScreenComponents(Engine::ComponentRegistry& registry);
/// The settings, rename and gain-flight dialogs of the scene, made inside its container.
void BindHomeScreenDialogs(DialogManager& dialogs, const std::string& scene, Engine::Container* sceneContainer);

}  // namespace Vorn
