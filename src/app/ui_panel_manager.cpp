/*
 * Reads the panel list, makes panels from their templates on demand, and runs the stack that tells
 * each panel when it is entered, paused, resumed or exited. PushPanel gets its panel from
 * GetPanel, which answers from panelDict or falls back to the list and MakePanel. Stack, cache and
 * canvas are held as Refs that test false once their object is gone, so each is checked before
 * use.
 */
#include "app/ui_panel_manager.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"

namespace Vorn {

UIPanelInfoList UIPanelInfoList::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    UIPanelInfoList list;
    // The text was read through the stream's buffer, so a failed state here means the file did not
    // open. The key is tested before it is indexed because a const JSON object must not be indexed
    // by a missing key.
    if (!in || !json.is_object() || !json.contains("panelInfoList") || !json["panelInfoList"].is_array()) {
        Engine::Log::Error("The panel list {} is not a list of panels", file.string());
        return list;
    }
    for (const auto& entry : json["panelInfoList"]) {
        // Calling value on anything but an object throws, so such an entry is turned into empty
        // strings and refused below with the incomplete ones.
        const auto type = entry.is_object() ? entry.value("panelType", std::string()) : std::string();
        const auto path = entry.is_object() ? entry.value("path", std::string()) : std::string();
        if (type.empty() || path.empty()) {
            Engine::Log::Error("The panel list {} has an entry without a type or a path: {}", file.string(),
                               entry.dump());
            continue;
        }
        list.panelInfoList.push_back({type, path});
    }
    return list;
}

UIPanelManager::UIPanelManager(Engine::World& world, Engine::TemplateLibrary& templates,
                               std::filesystem::path panelList, Engine::Container* project)
    : world(world), templates(templates), panelListFile(std::move(panelList)), project(project) {}

void UIPanelManager::ReadPanelList() {
    // The file is tried once, even if it turns out unreadable; later lookups then find no path and
    // log that instead.
    listRead = true;
    for (auto& info : UIPanelInfoList::Read(panelListFile).panelInfoList) {
        // A type listed twice keeps its last path.
        panelPathDict[info.panelType] = std::move(info.path);
    }
}

BasePanel* UIPanelManager::PushPanel(std::string_view panelType) {
    // The panel is had first: a type that cannot be shown must not leave the top paused under nothing.
    BasePanel* panel = GetPanel(panelType);
    if (!panel) return nullptr;
    if (BasePanel* top = Top()) top->OnPause();
    panelStack.emplace_back(panel);
    panel->OnEnter();
    return panel;
}

void UIPanelManager::PopPanel() {
    // Dead entries go first, so the back of the stack is a live panel and can be called without a
    // null check.
    DropDeadPanels();
    if (panelStack.empty()) return;
    BasePanel* popped = panelStack.back().Get();
    panelStack.pop_back();
    // The panel is off the stack before it hears of it, so code run from OnExit already sees the
    // stack without it.
    popped->OnExit();
    if (BasePanel* top = Top()) top->OnResume();
}

BasePanel* UIPanelManager::GetPanel(std::string_view panelType) {
    // Finding the key is not enough: a panel that ended with its scene leaves a dead Ref behind,
    // and a new panel then replaces it below.
    if (const auto made = panelDict.find(panelType); made != panelDict.end() && made->second) {
        return made->second.Get();
    }
    if (!listRead) ReadPanelList();
    const auto path = panelPathDict.find(panelType);
    if (path == panelPathDict.end()) {
        Engine::Log::Error("No panel of type {} is in the panel list {}", panelType, panelListFile.string());
        return nullptr;
    }
    BasePanel* panel = MakePanel(path->first, path->second);
    // A failure is not remembered, so the next request tries to make the panel again.
    if (panel) panelDict[path->first] = panel;
    return panel;
}

BasePanel* UIPanelManager::Top() {
    DropDeadPanels();
    return panelStack.empty() ? nullptr : panelStack.back().Get();
}

// A panel made in a scene that has since ended is gone; the stack forgets it rather than call it.
void UIPanelManager::DropDeadPanels() {
    std::erase_if(panelStack, [](const Engine::Ref<BasePanel>& panel) { return !panel; });
}

// Looked up again once the scene that held it has ended.
Engine::GameObject* UIPanelManager::CanvasTransform() {
    if (!canvasTransform) canvasTransform = world.Find("Canvas");
    return canvasTransform.Get();
}

BasePanel* UIPanelManager::MakePanel(const std::string& panelType, const std::string& path) {
    Engine::GameObject* canvas = CanvasTransform();
    if (!canvas) {
        Engine::Log::Error("There is no Canvas to show the panel {} on", panelType);
        return nullptr;
    }
    std::optional<Engine::InjectionScope> scope;
    // The scope lasts until the function returns, so it covers the instantiation below. Without a
    // project it stays empty.
    if (project) scope.emplace(*project);
    Engine::GameObject* object = nullptr;
    try {
        object = &templates.Instantiate(path, *canvas);
    } catch (const Engine::TemplateError& error) {
        Engine::Log::Error("{}", error.what());
        return nullptr;
    }
    auto* panel = object->GetComponent<BasePanel>();
    if (!panel) {
        Engine::Log::Error("The template {} of panel {} has no panel at its root", path, panelType);
        // The object already hangs under the canvas, so it is removed before the null panel is
        // returned.
        object->DestroyNow();
    }
    return panel;
}

// A refused push has already been logged, so its null answer is not looked at here.
void GameRoot::OnStart() { _panels->PushPanel(UIPanelType::MainMenu); }

}  // namespace Vorn
