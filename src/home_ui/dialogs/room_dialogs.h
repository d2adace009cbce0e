#pragma once
/// The room action bar and the room dialogs as a scene uses them: their components named for the templates, the
/// dialogs bound to their templates for one scene, and the bar made on a canvas of the scene.

#include <string>

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class RoomDockerButtonManager;

void RegisterRoomDialogComponents(Engine::ComponentRegistry& registry);
/// The room dialogs of `scene`, made with the services of `container`.
void BindRoomDialogs(DialogManager& dialogs, const std::string& scene, Engine::Container* container);
/// The bar, hidden, at the foot of the canvas; `container` serves its buttons.
RoomDockerButtonManager& MakeRoomDockerButtonManager(Engine::TemplateLibrary& templates, Engine::GameObject& canvas,
                                                     Engine::Container& container);

}  // namespace Vorn
