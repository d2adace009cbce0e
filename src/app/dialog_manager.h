#pragma once
/// Makes the app's dialogs on demand, one per type, from the templates they are bound to, and keeps them on five
/// layer canvases until the scene changes. System dialogs live until a full reload.
///
/// A dialog type names itself through a static `DialogName`. The installers bind every dialog, the project's and
/// each scene's, from one table a scene; a template lies in its scene's folder under the templates folder:
///
///     dialogs.BindProjectDialog("MessageConfirmDialog", "Common/MessageConfirmDialog");
///     dialogs.BindSceneDialog("HomeScene", "RoomInfoDialog", "HomeScene/RoomInfoDialog", &sceneContainer);
///
/// A dialog is made only where it is bound: in the project, or in the scene on screen. Asking for any other is
/// answered with null and logs nothing.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Canvas;
class Container;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class Publisher;

class DialogManager : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// What the manager needs of the app; `project` may be null where no service is injected into dialogs.
    void Configure(Engine::TemplateLibrary& templates, Publisher& bus, Engine::Container* project);

    /// A dialog of the app's whole life, made with the project's services.
    void BindProjectDialog(std::string name, std::string templatePath);
    /// A dialog of one scene, made with the services of `container` (null: none) while that scene is on screen.
    void BindSceneDialog(std::string scene, std::string name, std::string templatePath, Engine::Container* container);
    template <typename T>
    void BindScene(std::string scene, std::string templatePath, Engine::Container* container) {
        BindSceneDialog(std::move(scene), std::string(T::DialogName), std::move(templatePath), container);
    }

    /// The live dialog of that name, made on demand; null when it cannot be had.
    Dialog* GetDialog(std::string_view name);
    template <typename T>
    T* GetDialog() {
        return dynamic_cast<T*>(GetDialog(T::DialogName));
    }
    /// Closes the others of the dialog's layer (System ones stay), then shows it.
    Dialog* ShowDialog(Dialog* dialog);
    Dialog* ShowDialog(std::string_view name) { return ShowDialog(GetDialog(name)); }
    template <typename T>
    T* ShowDialog() {
        T* dialog = GetDialog<T>();
        ShowDialog(dialog);
        return dialog;
    }
    /// Closes the live dialog of that type, when there is one; never makes one.
    template <typename T>
    T* CloseDialog() {
        T* dialog = dynamic_cast<T*>(HasDialogByName(T::DialogName));
        if (dialog) dialog->Close();
        return dialog;
    }
    /// The live dialog of that name or null; never makes one.
    Dialog* HasDialogByName(std::string_view name);

    void HideAllDialog();
    /// Destroys every dialog but the System ones and forgets the scenes' bindings: the scene is changing. The
    /// scene that takes over keeps its own, which its installer made while it was being built.
    void DeleteAllDialog(std::string_view newScene = {});
    /// Destroys every dialog, System ones too, before a full reload.
    void Reset();
    /// Destroys at once every dialog made with the services of `container`, System ones too: the container is
    /// about to end, and nothing it made may outlive it.
    void DestroyDialogsOf(const Engine::Container& container);

    Engine::Canvas* GetCanvas(Dialog::DialogType layer) const;
    /// The topmost dialog that shows (Fixed never counts, nor the notices that sit over everything).
    Dialog* GetShowPopMaxDialog() const;
    /// Whether any dialog above the Fixed layer is up, notices about the connection and rewards left out.
    bool HasActiveDialogs() const;
    /// Hides the topmost PopUp, else Normal, dialog when it may be dismissed; answers whether one was up.
    bool OnBackPressed();

    /// Every name bound so far, in the project and in any scene, once each.
    std::vector<std::string> BoundNames() const;
    /// The template a bound name is made of, in the project or in the scene on screen; empty when it is unbound.
    std::string TemplateOf(std::string_view name) const;

private:
    struct Binding {
        std::string templatePath;
        Engine::Container* container = nullptr;
    };
    struct Entry {
        std::string name;
        Engine::Ref<Dialog> dialog;
        /// The container whose services the dialog was made with; null for none.
        const Engine::Container* container = nullptr;
    };
    using Layer = std::vector<Entry>;

    Dialog* Make(const std::string& name, const Binding& binding);
    Dialog* Instantiate(const std::string& name, const Binding& binding);
    /// The project's binding of the name, else the scene on screen's; null when neither binds it.
    const Binding* FindBinding(std::string_view name) const;
    Layer* LayerOf(Dialog::DialogType type);
    const Layer* LayerOf(Dialog::DialogType type) const;
    Layer* LayerHolding(const Dialog& dialog);
    bool HidTopOf(Dialog::DialogType layer, bool& handled);
    void Destroy(bool systemToo);

    Engine::Ref<Engine::Canvas> canvas_Fixed, canvas_Normal, canvas_PopUp, canvas_Message, canvas_System;
    Layer dialog_fixedDic, dialog_normalDic, dialog_popupDic, dialog_messageDic, dialog_systemDic;
    std::map<std::string, Binding, std::less<>> _projectBindings;
    std::map<std::string, std::map<std::string, Binding, std::less<>>, std::less<>> _sceneBindings;
    Engine::TemplateLibrary* _templates = nullptr;
    Publisher* _publisher = nullptr;
    Engine::Container* container_project = nullptr;
};

}  // namespace Vorn
