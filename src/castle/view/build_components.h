#pragma once
/// Names the build menu's, the placement's and the layout editor's components for templates, and binds their
/// dialogs to the home scene.

#include <string>

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;

void RegisterBuildComponents(Engine::ComponentRegistry& registry);
void BindBuildDialogs(DialogManager& dialogs, const std::string& scene, Engine::Container* container);

}  // namespace Vorn
