#pragma once
/// Names the markers, the living and training room behaviours, the pregnant and child behaviours, the life-event
/// dialogs and the dweller card for the home scene's templates, and binds those dialogs to the scene.

#include <string>

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;

void RegisterDwellerLifeComponents(Engine::ComponentRegistry& registry);
void BindDwellerLifeDialogs(DialogManager& dialogs, const std::string& scene, Engine::Container* container);

}  // namespace Vorn
