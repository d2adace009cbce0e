#pragma once
/// Every component that the game's templates may name, from every layer, registered once for the whole game.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterGameComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
