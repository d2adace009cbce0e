#pragma once
/// A stack of full-screen panels, apart from the dialogs (which the dialog manager keeps). The panel list
/// (`content/templates/app/ui_panel_types.json`, the resource "UIPanelTypeJson") names the template of each panel
/// type:
///
///     {"panelInfoList": [{"panelType": "MainMenu", "path": "menus/main_menu"}]}
///
/// A panel is made the first time its type is asked for, under the object "Canvas" of the scenes, and kept: pushing
/// it again shows the same one. Pushing pauses the panel on top; popping exits the top and resumes the one under it.
/// A type that the list lacks, or a template without a `BasePanel`, is refused with one error in the log and leaves
/// the stack as it was.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class TemplateLibrary;
class World;
}  // namespace Vorn::Engine

namespace Vorn {

/// The panel types that the stack knows by name.
struct UIPanelType {
    static constexpr const char* MainMenu = "MainMenu";
    static constexpr const char* Knapsack = "Knapsack";
    static constexpr const char* ItemMessage = "ItemMessage";
    static constexpr const char* Shop = "Shop";
    static constexpr const char* Skill = "Skill";
    static constexpr const char* System = "System";
    static constexpr const char* Task = "Task";
};

/// One entry of the panel list: a type and the template it is made from.
struct UIPanelInfo {
    std::string panelType;
    std::string path;
};

struct UIPanelInfoList {
    std::vector<UIPanelInfo> panelInfoList;

    /// The list of the file; an unreadable file, or one that is not such a list, is an error in the log and no
    /// entry. An entry without a type or a path is left out with an error of its own.
    static UIPanelInfoList Read(const std::filesystem::path& file);
};

/// The root component of a panel's template. The stack calls these in turn; a panel decides what each means on
/// screen.
class BasePanel : public Engine::Component {
public:
    /// Pushed on the stack: the panel is now on top.
    virtual void OnEnter() = 0;
    /// Another panel was pushed over it.
    virtual void OnPause() = 0;
    /// The panel over it was popped: it is on top again.
    virtual void OnResume() = 0;
    /// Popped off the stack.
    virtual void OnExit() = 0;
};

class UIPanelManager {
public:
    /// Panels are made with `templates` under the world's "Canvas", with the project's services in scope when
    /// `project` is given; the list is read from `panelList` on first need. Everything given must outlive the
    /// manager.
    UIPanelManager(Engine::World& world, Engine::TemplateLibrary& templates, std::filesystem::path panelList,
                   Engine::Container* project = nullptr);

    /// Pauses the top and puts the panel of that type over it; answers it, or null when it cannot be had (and then
    /// nothing is paused).
    BasePanel* PushPanel(std::string_view panelType);
    /// Exits the top panel and resumes the one under it; nothing on an empty stack.
    void PopPanel();
    /// The panel of that type, made now if it was not yet; null when it cannot be had.
    BasePanel* GetPanel(std::string_view panelType);

    /// The panel on top; null on an empty stack.
    BasePanel* Top();
    std::size_t Depth() const { return panelStack.size(); }

private:
    void ReadPanelList();
    Engine::GameObject* CanvasTransform();
    BasePanel* MakePanel(const std::string& panelType, const std::string& path);
    void DropDeadPanels();

    Engine::World& world;
    Engine::TemplateLibrary& templates;
    std::filesystem::path panelListFile;
    Engine::Container* project;
    bool listRead = false;
    std::map<std::string, std::string, std::less<>> panelPathDict;
    std::map<std::string, Engine::Ref<BasePanel>, std::less<>> panelDict;
    std::vector<Engine::Ref<BasePanel>> panelStack;
    Engine::Ref<Engine::GameObject> canvasTransform;
};

/// Starts the panel stack: when it starts, it pushes the main menu.
class GameRoot : public Engine::Component {
protected:
    void OnStart() override;

private:
    Engine::Inject<UIPanelManager> _panels;
};

}  // namespace Vorn
