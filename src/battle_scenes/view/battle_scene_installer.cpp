/*
 * Prepares a battle scene's container and names the component classes its templates may use.
 * InstallBindings completes the presentation option first, then leaves a factory that reads the
 * animation table when it is asked for.
 */
#include "battle_scenes/view/battle_scene_installer.h"

#include "app/settings.h"
#include "battle/fighter_animation.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/view/battle_controller.h"
#include "battle_scenes/view/battle_view_manager.h"
#include "battle_scenes/view/fighter_script.h"
#include "engine/inject/container.h"
#include "engine/scene/template_library.h"

namespace Vorn {

// The option has to be bound before it is resolved below. One that is already bound is kept, and
// only an empty background is filled in.
void BattleSceneInstaller::InstallBindings(Engine::Container& scene) {
    scene.Bind<Engine::Container>().FromInstance(scene);
    if (!scene.IsBound<BattleViewOption>()) {
        scene.Bind<BattleViewOption>().FromInstance(std::make_shared<BattleViewOption>());
    }
    BattleViewOption& option = scene.Resolve<BattleViewOption>();
    if (option.background().empty()) {
        option.SetBackground(scene.Resolve<SpriteSettings>().BattleBackground.defaultBackground);
    }
    // The provider sorts the table it answers from, so each battle reads one of its own.
    scene.Bind<UnitAnimInfoSettings>().FromFactory(
        [table = _contentFolder / "battle" / "animations.txt"](Engine::Container&) {
            // The factory holds its own copy of the path, so it does not need this installer to be
            // alive when it runs.
            return std::make_shared<UnitAnimInfoSettings>(UnitAnimInfoSettings::Load(table.string()));
        });
}

// Each string is the name that a template gives the component, so renaming a class must leave its
// string alone.
void RegisterBattleSceneComponents(Engine::ComponentRegistry& registry) {
    registry.Add<BattleController>("BattleController");
    registry.Add<BattleViewManager>("BattleViewManager");
    registry.Add<BattleCamera>("BattleCamera");
    registry.Add<BattleBackground>("BattleBackground");
    registry.Add<IndicatorSortingLayer>("IndicatorSortingLayer");
    registry.Add<BattleSprite>("BattleSprite");
    registry.Add<ParticleSprite>("ParticleSprite");
    registry.Add<HealthBar>("HealthBar");
    registry.Add<FighterShadow>("FighterShadow");
    registry.Add<BulletScript>("BulletScript");
}

}  // namespace Vorn
