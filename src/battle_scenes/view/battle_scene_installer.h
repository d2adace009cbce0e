#pragma once
/// The battle scene's bindings, run before any of its objects start and after the preparer's own: the scene's
/// presentation option (a default one when the scene was loaded without a preparer), its background (the default
/// battle background when the option names none) and the animation table, read from the content for each battle.

#include <filesystem>
#include <memory>

#include "engine/inject/inject.h"

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
}  // namespace Vorn::Engine

namespace Vorn {

class BattleViewOption;
class SpriteSettings;

class BattleSceneInstaller {
public:
    explicit BattleSceneInstaller(std::filesystem::path contentFolder) : _contentFolder(std::move(contentFolder)) {}

    void InstallBindings(Engine::Container& scene);

private:
    std::filesystem::path _contentFolder;
};

/// The components that the battle scene's templates name.
void RegisterBattleSceneComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
