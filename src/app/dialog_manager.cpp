/*
 * Turns dialog names into live dialogs and keeps one list of them per layer. A request looks
 * through the lists first, then through the bindings, and only then instantiates the template,
 * moves it under its layer's canvas and records it. Fading, status and callbacks stay with the
 * dialog; the manager decides which ones to show, hide or destroy. Since callbacks can come back
 * here and change a list, the walks that hide or destroy at once go over a copy. `Configure` has
 * to come before project dialogs are bound and before any dialog is made.
 */
#include "app/dialog_manager.h"

#include <set>

#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace Vorn {
namespace {

using DialogType = Dialog::DialogType;

// Fixed, Normal, PopUp, Message, System: the order every search of the layers takes.
constexpr DialogType AllLayers[] = {DialogType::Fixed, DialogType::Normal, DialogType::PopUp, DialogType::Message,
                                    DialogType::System};
// Topmost first; Fixed dialogs are part of the screen and never count as "up".
constexpr DialogType UpperLayers[] = {DialogType::System, DialogType::Message, DialogType::PopUp, DialogType::Normal};

bool IsIn(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void DialogManager::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("canvas_Fixed", canvas_Fixed);
    fields.Link("canvas_Normal", canvas_Normal);
    fields.Link("canvas_PopUp", canvas_PopUp);
    fields.Link("canvas_Message", canvas_Message);
    fields.Link("canvas_System", canvas_System);
}

void DialogManager::Configure(Engine::TemplateLibrary& templates, Publisher& bus, Engine::Container* project) {
    _templates = &templates;
    _publisher = &bus;
    container_project = project;
}

// The project container is copied into the binding here, so a name bound before `Configure` keeps
// a null container and its dialog is made without an injection scope. Binding a name again
// replaces the template for later dialogs; one already live stays as it is.
void DialogManager::BindProjectDialog(std::string name, std::string templatePath) {
    _projectBindings[std::move(name)] = Binding{std::move(templatePath), container_project};
}

void DialogManager::BindSceneDialog(std::string scene, std::string name, std::string templatePath,
                                    Engine::Container* container) {
    // The scene string must equal the active scene's `Name()`, as `FindBinding` looks it up by
    // that.
    _sceneBindings[std::move(scene)][std::move(name)] = Binding{std::move(templatePath), container};
}

std::vector<std::string> DialogManager::BoundNames() const {
    std::set<std::string> names;
    for (const auto& entry : _projectBindings) names.insert(entry.first);
    for (const auto& scene : _sceneBindings) {
        for (const auto& entry : scene.second) names.insert(entry.first);
    }
    return {names.begin(), names.end()};
}

std::string DialogManager::TemplateOf(std::string_view name) const {
    const Binding* binding = FindBinding(name);
    return binding ? binding->templatePath : std::string();
}

DialogManager::Layer* DialogManager::LayerOf(DialogType type) {
    // The cast only takes back the const added on this line: this overload runs on a non-const
    // manager, whose lists may be changed.
    return const_cast<Layer*>(std::as_const(*this).LayerOf(type));
}

const DialogManager::Layer* DialogManager::LayerOf(DialogType type) const {
    switch (type) {
        case DialogType::Fixed: return &dialog_fixedDic;
        case DialogType::Normal: return &dialog_normalDic;
        case DialogType::PopUp: return &dialog_popupDic;
        case DialogType::Message: return &dialog_messageDic;
        case DialogType::System: return &dialog_systemDic;
        // `None` has no list. `Make` checks for null because a dialog's layer comes from its
        // template; loops over `AllLayers` and `UpperLayers` dereference directly, as each value
        // there has a case above.
        default: return nullptr;
    }
}

Engine::Canvas* DialogManager::GetCanvas(DialogType layer) const {
    switch (layer) {
        case DialogType::Fixed: return canvas_Fixed.Get();
        case DialogType::Normal: return canvas_Normal.Get();
        case DialogType::PopUp: return canvas_PopUp.Get();
        case DialogType::Message: return canvas_Message.Get();
        case DialogType::System: return canvas_System.Get();
        default: return nullptr;
    }
}

Dialog* DialogManager::HasDialogByName(std::string_view name) {
    for (DialogType type : AllLayers) {
        Layer& layer = *LayerOf(type);
        const auto found =
            std::find_if(layer.begin(), layer.end(), [&](const Entry& entry) { return entry.name == name; });
        if (found == layer.end()) continue;
        // A dialog due to go at the frame's end counts as gone already, so `GetDialog` can make
        // its successor within the same frame.
        if (Dialog* dialog = found->dialog.Get(); dialog && !dialog->Object().IsDestroying()) return dialog;
        // Destroyed by other means: forget it and make a new one.
        layer.erase(found);
        return nullptr;
    }
    return nullptr;
}

// A name bound nowhere is no dialog of this game, or none of this scene: nothing to make and nothing to report.
Dialog* DialogManager::GetDialog(std::string_view name) {
    // A live dialog is returned even when its binding has been dropped, as can happen to a scene's
    // System dialog after `DeleteAllDialog`.
    if (Dialog* live = HasDialogByName(name)) return live;
    const Binding* binding = FindBinding(name);
    return binding ? Make(std::string(name), *binding) : nullptr;
}

const DialogManager::Binding* DialogManager::FindBinding(std::string_view name) const {
    // A project binding hides a scene's binding of the same name. The pointer returned leads into
    // the map: binding more names leaves it valid, erasing that scene's bindings does not.
    if (const auto found = _projectBindings.find(name); found != _projectBindings.end()) return &found->second;
    const auto bindings = _sceneBindings.find(World().ActiveScene().Name());
    if (bindings == _sceneBindings.end()) return nullptr;
    const auto found = bindings->second.find(name);
    return found != bindings->second.end() ? &found->second : nullptr;
}

Dialog* DialogManager::Make(const std::string& name, const Binding& binding) {
    Dialog* dialog = _templates ? Instantiate(name, binding) : nullptr;
    if (!dialog) {
        Engine::Log::Error("创建实例失败。。{}", name);
        return nullptr;
    }
    Layer* layer = LayerOf(dialog->Layer());
    Engine::Canvas* canvas = GetCanvas(dialog->Layer());
    if (!layer || !canvas) {
        Engine::Log::Error("窗口显示失败 dialogname = {}", name);
        // No list holds this dialog yet, so no later clean-up here would reach it.
        dialog->Object().DestroyNow();
        return nullptr;
    }
    dialog->Object().SetParent(&canvas->Object(), false);
    // Must precede the first `Show`: it also marks the dialog as being on a layer, without which
    // showing would not bring it in front of its siblings.
    dialog->SetPublisher(_publisher);
    layer->push_back({name, Engine::Ref<Dialog>(dialog), binding.container});
    return dialog;
}

Dialog* DialogManager::Instantiate(const std::string& name, const Binding& binding) {
    // The scope has to stay open while the template is instantiated, so it is declared outside the
    // `try` and ends with the function.
    std::optional<Engine::InjectionScope> scope;
    if (binding.container) scope.emplace(*binding.container);
    Engine::GameObject* object = nullptr;
    try {
        // The layer can be read only from the finished dialog, so the object starts with the
        // manager's own and `Make` moves it to the right canvas.
        object = &_templates->Instantiate(binding.templatePath, Object());
    } catch (const Engine::TemplateError& error) {
        Engine::Log::Error("{}", error.what());
        return nullptr;
    }
    auto* dialog = object->GetComponent<Dialog>();
    if (!dialog) {
        Engine::Log::Error("The template {} of dialog {} has no dialog at its root.", binding.templatePath, name);
        object->DestroyNow();
    }
    return dialog;
}

// Compares addresses, not names or layer types. A dialog that was never registered here gives
// null, and `ShowDialog` then shows it without closing any other.
DialogManager::Layer* DialogManager::LayerHolding(const Dialog& dialog) {
    for (DialogType type : AllLayers) {
        Layer& layer = *LayerOf(type);
        for (const auto& entry : layer) {
            if (entry.dialog.Get() == &dialog) return &layer;
        }
    }
    return nullptr;
}

Dialog* DialogManager::ShowDialog(Dialog* dialog) {
    if (!dialog) return nullptr;
    if (Layer* layer = LayerHolding(*dialog)) {
        // Closing one may change the list (a callback may open another), so walk a copy.
        const Layer others = *layer;
        for (const auto& other : others) {
            // The copied entries are still references, so a dialog destroyed by an earlier
            // callback reads as null and is passed over. System dialogs are exempt, so several can
            // be up together.
            if (Dialog* live = other.dialog.Get(); live && live != dialog && live->Layer() != DialogType::System)
                live->Close();
        }
    }
    dialog->Show();
    return dialog;
}

// Fixed and System dialogs are included. `Hide` acts only on a dialog that is fully shown, so one
// still fading in stays up.
void DialogManager::HideAllDialog() {
    for (DialogType type : AllLayers) {
        const Layer layer = *LayerOf(type);
        for (const auto& entry : layer) {
            if (Dialog* dialog = entry.dialog.Get()) dialog->Hide();
        }
    }
}

void DialogManager::Destroy(bool systemToo) {
    for (DialogType type : AllLayers) {
        if (type == DialogType::System && !systemToo) continue;
        Layer& layer = *LayerOf(type);
        // Destroyed at the frame's end, a dialog stops now: the container it was made with may end before that.
        for (const auto& entry : layer) {
            if (Dialog* dialog = entry.dialog.Get()) {
                dialog->Object().SetActive(false);
                dialog->Object().Destroy();
            }
        }
        // Emptying the list frees the names at once, though the objects last until the frame's
        // end.
        layer.clear();
    }
}

// Now, not at the frame's end: the dialogs' components use the services until they are gone, and the services end
// as soon as this returns.
void DialogManager::DestroyDialogsOf(const Engine::Container& container) {
    for (DialogType type : AllLayers) {
        Layer& layer = *LayerOf(type);
        const Layer made = layer;
        // Entries leave the list before their dialogs are destroyed, so a lookup made during the
        // teardown cannot find them. The copy `made` still holds the references needed below.
        // Dialogs made without a container never match.
        std::erase_if(layer, [&](const Entry& entry) { return entry.container == &container; });
        for (const auto& entry : made) {
            if (Dialog* dialog = entry.dialog.Get(); dialog && entry.container == &container)
                dialog->Object().DestroyNow();
        }
    }
}

void DialogManager::DeleteAllDialog(std::string_view newScene) {
    Destroy(false);
    // The scenes' containers end with them; their installers bind again when they load, which for the scene taking
    // over has already happened.
    std::erase_if(_sceneBindings, [newScene](const auto& bindings) { return bindings.first != newScene; });
}

// Bindings are kept, so the same names can be made again afterwards.
void DialogManager::Reset() { Destroy(true); }

// The highest layer that shows a dialog decides; within it the dialog registered first wins, whichever is drawn
// over the other.
Dialog* DialogManager::GetShowPopMaxDialog() const {
    for (DialogType type : UpperLayers) {
        for (const auto& entry : *LayerOf(type)) {
            Dialog* dialog = entry.dialog.Get();
            // A dialog that is fading out no longer counts here, while `HasActiveDialogs` counts
            // it until its object is made inactive.
            if (!dialog || !dialog->Object().ActiveSelf() || !(dialog->IsShowing() || dialog->IsShown())) continue;
            if (IsIn(entry.name, {"ResourcesGetDialog", "WeakConnectionDialog", "MessageConfirmDialog"})) continue;
            return dialog;
        }
    }
    return nullptr;
}

bool DialogManager::HasActiveDialogs() const {
    for (DialogType type : UpperLayers) {
        for (const auto& entry : *LayerOf(type)) {
            Dialog* dialog = entry.dialog.Get();
            // `MessageConfirmDialog` is not exempt here: when it alone is up, this answers true
            // while `GetShowPopMaxDialog` gives null.
            if (dialog && dialog->Object().ActiveSelf() &&
                !IsIn(entry.name, {"ResourcesGetDialog", "WeakConnectionDialog"})) {
                return true;
            }
        }
    }
    return false;
}

bool DialogManager::HidTopOf(DialogType layer, bool& handled) {
    Engine::Canvas* canvas = GetCanvas(layer);
    if (!canvas) return false;
    Engine::GameObject& parent = canvas->Object();
    // Walks the canvas children, not the layer's list, because showing a dialog makes it the last
    // sibling: the last visible child is the one on top. The index is tested before it is lowered,
    // so three children are visited as 2, 1, 0 and an empty canvas ends at once without the
    // unsigned index wrapping.
    for (std::size_t i = parent.ChildCount(); i-- > 0;) {
        auto* dialog = parent.Child(i).GetComponent<Dialog>();
        if (!dialog || dialog->IsHidden()) continue;
        // A dialog still fading, or one without a close button, is left alone but still uses up
        // the key press, so nothing beneath it is hidden instead.
        if (dialog->IsShown() && dialog->DismissOnBackKey()) dialog->Hide();
        handled = true;
        return true;
    }
    return false;
}

bool DialogManager::OnBackPressed() {
    bool handled = false;
    // Normal is tried only when no PopUp is up. With a PopUp that has no close button over a shown
    // Normal dialog, neither is hidden and the answer is true. The other three layers are not
    // looked at, so a notice there alone gives false.
    if (!HidTopOf(DialogType::PopUp, handled)) HidTopOf(DialogType::Normal, handled);
    return handled;
}

}  // namespace Vorn
