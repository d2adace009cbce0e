#pragma once
/// Names the app's own components for templates: the dialogs, their frames, the toasts and the localized label.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterAppComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
