/*
 * Decides at touch-down whether the tutorial takes a touch, by picking the object under the point
 * and asking the overlay's input filter about it. The outcome stays in _touching, which
 * OnLongTouch returns until a new touch, a cancel or a reset.
 */
#include "tutorial/view/tutorial_listener.h"

#include "app/utils.h"
#include "engine/scene/game_object.h"
#include "tutorial/view/tutorial_view_controller.h"
#include "tutorial/view/tutorial_view_input_filter.h"

namespace Vorn {

namespace {
constexpr std::uint32_t DefaultLayers = Layers::MaskOf(Layers::DEFAULT) | Layers::ROOM_MASK | Layers::BUILD_POS_MASK |
                                        Layers::INDICATOR_MASK | Layers::MAN_MASK | Layers::CHEST_MASK;
}

TutorialListener::TutorialListener(TutorialViewController* overlay, Pick pick)
    : _tutorialViewController(overlay), _pick(std::move(pick)) {}

bool TutorialListener::OnTouch(glm::vec2 pos) {
    // Cleared first, so the early returns cannot leave an earlier touch's answer behind.
    _touching = false;
    TutorialViewController* overlay = _tutorialViewController.Get();
    if (!overlay) return false;
    const BaseTutorialAction* action = overlay->GetCurrentExecutingAction();
    if (!action || !action->IsDisableInputNeeded()) return false;
    _touching = true;
    const auto type = action->Type();
    const bool dwellers = type == TutorialActionType::ShowDragUnit || type == TutorialActionType::ShowArrowUnit ||
                          type == TutorialActionType::ShowArrowUnitInRoom;
    // For the dweller actions only the dwellers' layer is picked, so a room at the same point
    // cannot be the hit.
    Engine::GameObject* hit = _pick ? _pick(pos, dwellers ? Layers::MAN_MASK : DefaultLayers) : nullptr;
    if (!hit) return true;
    if (overlay->InputFilter().IsInputObjectAllowed(hit)) {
        _touching = false;
        return false;
    }
    return true;
}

}  // namespace Vorn
