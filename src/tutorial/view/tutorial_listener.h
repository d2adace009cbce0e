#pragma once
/// The first listener of the player's own castle's touches. While the tutorial's executing action holds input, it
/// takes every touch that lands on nothing the action allows, so no later listener sees it; a touch on an allowed
/// object passes on. Pinches always pass.

#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "kit/home_input_controller.h"

namespace Vorn::Engine {
class GameObject;
}

namespace Vorn {

class TutorialViewController;

class TutorialListener final : public HomeInputController::ITouchListener {
public:
    /// The first object of the layers under a point of the screen, or null.
    using Pick = std::function<Engine::GameObject*(glm::vec2 screen, std::uint32_t layers)>;

    TutorialListener(TutorialViewController* overlay, Pick pick);

    HomeTouch::ListenerKind Kind() const override { return HomeTouch::ListenerKind::Tutorial; }
    bool OnTouch(glm::vec2 pos) override;
    bool OnLongTouch(glm::vec2) override { return _touching; }
    bool OnDrag(glm::vec2) override { return true; }
    void OnClick(glm::vec2) override {}
    void OnRelease(glm::vec2, glm::vec2) override {}
    void OnCancel() override { _touching = false; }
    bool OnPinch(float) override { return false; }
    void Reset() override { _touching = false; }

private:
    Engine::Ref<TutorialViewController> _tutorialViewController;
    Pick _pick;
    bool _touching = false;
};

}  // namespace Vorn
