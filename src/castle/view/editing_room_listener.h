#pragma once
/// The rooms' place in the home touch chain, with what the layout editor adds to it: holding a finger on a room
/// starts the press that opens the editor, a drag stops it, a tap beside every room hides the editor's clear
/// button, and in the editor a tap on a room goes to the editor after selecting it.

#include <cstdint>
#include <functional>
#include <memory>

#include "kit/home_input_controller.h"

namespace Vorn::Engine {
class GameObject;
}

namespace Vorn {

class BuildManager;
class CompileUIController;
class IHomeScreen;
class TouchRoomListener;

class EditingRoomListener : public HomeInputController::ITouchListener {
public:
    /// The object that the ray under a screen point meets first among the layers of the mask, or null.
    using Pick = std::function<Engine::GameObject*(glm::vec2 screen, std::uint32_t layers)>;

    EditingRoomListener(std::unique_ptr<TouchRoomListener> rooms, Pick pick, IHomeScreen& homeUI,
                        BuildManager& building, CompileUIController& editor);
    ~EditingRoomListener() override;

    HomeTouch::ListenerKind Kind() const override;
    bool OnTouch(glm::vec2 pos) override;
    bool OnLongTouch(glm::vec2 pos) override;
    bool OnDrag(glm::vec2 pos) override;
    void OnClick(glm::vec2 pos) override;
    void OnRelease(glm::vec2 startPos, glm::vec2 pos) override;
    void OnCancel() override;
    bool OnPinch(float pinchDistance) override;
    void Reset() override;

private:
    std::unique_ptr<TouchRoomListener> _rooms;
    Pick _pick;
    IHomeScreen& _homeUI;
    BuildManager& _building;
    CompileUIController& _editor;
    bool _touching = false;
};

}  // namespace Vorn
