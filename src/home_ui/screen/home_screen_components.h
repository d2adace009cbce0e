#pragma once
/// Names the home screen's components for templates. The screen's own controller registers apart
/// (`HomeUIController::Register`), since it needs the home scene's services.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterHomeScreenComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
