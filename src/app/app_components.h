#pragma once
/// Names the app's own components for templates: the dialogs, their frames, the toasts and the localized label.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

class DialogManager;

void RegisterAppComponents(Engine::ComponentRegistry& registry);
/// Binds the dialogs that the app itself shows, in the project: the connection's notices and the quit
/// question. The loading notice is the home scene's: its installer binds `LoadingDialog` to "app/loading_dialog".
void BindAppDialogs(DialogManager& dialogs);

}  // namespace Vorn
