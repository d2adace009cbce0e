#pragma once
/// The room action bar and the room dialogs as a scene uses them: their components named for the templates, and the
/// bar made on a canvas of the scene.

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class RoomDockerButtonManager;

void RegisterRoomDialogComponents(Engine::ComponentRegistry& registry);
/// The bar, hidden, at the foot of the canvas; `container` serves its buttons.
RoomDockerButtonManager& MakeRoomDockerButtonManager(Engine::TemplateLibrary& templates, Engine::GameObject& canvas,
                                                     Engine::Container& container);

}  // namespace Vorn
