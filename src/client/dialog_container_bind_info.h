#pragma once
/// The one list of the dialogs the game can show: for each scene, the dialog types it binds and the template each is
/// made of, at "<scene folder>/<template name>" under the templates folder. A dialog that is not listed here is never
/// made. Each installer binds its scene's table into its container, whose `DialogManager` makes the dialogs with that
/// container's services; a scene that shows dialogs of its own adds a function of the same shape and a table.

namespace Vorn::Engine {
class Container;
class GameObject;
}  // namespace Vorn::Engine

namespace Vorn::DialogContainerBindInfo {

/// The dialogs of the app's whole life, from "Common/": the project installer binds them.
void CommonBindDialog(Engine::Container& project);
/// The home scene's dialogs, from "HomeScene/": its installer binds them once the scene is on screen.
void HomeSceneBindDialog(Engine::Container& scene);
/// The battle scene's dialogs, from "BattleScene/": its installer binds them once the scene is on screen.
void BattleSceneBindDialog(Engine::Container& scene);
/// The mission scene's dialogs, from "MissionScene/": its installer binds them once the scene is on screen.
void MissionSceneBindDialog(Engine::Container& scene);
void ClanLootSceneBindDialog(Engine::Container& scene);

/// Binds a scene's table at the scene's first frame, from a component on `root`: the change that makes the scene
/// current forgets the bindings of the scene before, and would forget these with them if they were made while the
/// scene was built. Nothing is bound where the app has no dialog manager.
void BindAtSceneStart(Engine::GameObject& root, Engine::Container& scene, void (*bindDialogs)(Engine::Container&));

}  // namespace Vorn::DialogContainerBindInfo
