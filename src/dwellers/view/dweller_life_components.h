#pragma once
/// Names the markers, the living and training room behaviours, the pregnant and child behaviours, the life-event
/// dialogs and the dweller card for the home scene's templates.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterDwellerLifeComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
