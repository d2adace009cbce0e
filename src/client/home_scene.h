#pragma once
/// The home scene "HomeScene": the castle on screen, the player's own or a visited one. Its one step builds the
/// scene's objects from content/templates/castle/home_scene.xml (the camera, the shell, the rooms' and the markers'
/// parents, the touch input), makes the scene's container over the project's with the installer's bindings, starts
/// its services and hands the input its chain of touch listeners. The container ends with the scene.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "home_ui/input/home_input_controller.h"

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
class GameObject;
class TemplateLibrary;
class World;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class HomeSceneCamera;
class RoomViewManager;

inline constexpr const char* HomeSceneName = "HomeScene";

/// What the scene's objects are, once its template is built.
struct HomeSceneObjects {
    Engine::GameObject& root;
    HomeSceneCamera& camera;
    HomeInputController& input;
    Engine::GameObject& rooms;
    Engine::GameObject& indicators;
};

/// The scene's bindings, in the order their services start. Each feature of the home scene adds its services here.
class HomeSceneInstaller {
public:
    HomeSceneInstaller(HomeSceneObjects& objects, const std::filesystem::path& contentFolder)
        : objects(objects), contentFolder(contentFolder) {}

    void InstallBindings(Engine::Container& scene);
    /// Hands the scene's objects to the services that place things under them, before the services initialise.
    void ConnectObjects(Engine::Container& scene);
    /// Binds the scene's dialogs to its container; run at the scene's first frame.
    static void BindDialogs(DialogManager& dialogs, Engine::Container& scene);
    /// The touch listeners of the player's own castle, by kind; the chain takes those its castle offers.
    std::map<HomeTouch::ListenerKind, std::function<std::unique_ptr<HomeInputController::ITouchListener>()>>
    TouchListeners(Engine::Container& scene);

private:
    HomeSceneObjects& objects;
    const std::filesystem::path& contentFolder;
};

/// The container of the home scene on screen; null while another scene is active.
Engine::Container* HomeSceneContainer(const Engine::World& world);

/// The components that only the home scene's own template names: its camera and input.
void RegisterHomeSceneComponents(Engine::ComponentRegistry& registry);

/// Registers the scene with the world. The world, templates and project container must outlive every load of the
/// scene.
void DefineHomeScene(Engine::World& world, Engine::TemplateLibrary& templates, Engine::Container& project,
                     std::filesystem::path contentFolder);

}  // namespace Vorn
