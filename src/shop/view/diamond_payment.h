#pragma once
/// The diamond payment dialogs' components, named for the templates.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterDiamondPaymentComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
