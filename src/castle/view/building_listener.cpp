/*
 * A touch picks the marker under the finger and keeps it; the tap that follows acts on that kept
 * marker, not on its own position. The marker's leftmost cell goes to the layout editor while that
 * is open, and to the build manager otherwise.
 */
#include "castle/view/building_listener.h"

#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "app/utils.h"
#include "castle/view/build_manager.h"
#include "engine/scene/game_object.h"

namespace Vorn {

BuildingListener::BuildingListener(Pick pick, BuildManager& buildManager, Editor editor, const SoundSettings* sounds)
    : _pick(std::move(pick)), _buildManager(buildManager), _editor(std::move(editor)), _sounds(sounds) {}

bool BuildingListener::OnTouch(glm::vec2 pos) {
    Engine::GameObject* hit = _pick ? _pick(pos, Layers::BUILD_POS_MASK) : nullptr;
    _buildPosScript = hit ? hit->GetComponent<BuildPositionScript>() : nullptr;
    // A touch that meets no marker returns false and leaves nothing for OnClick to act on.
    _touching = static_cast<bool>(_buildPosScript);
    return _touching;
}

void BuildingListener::OnClick(glm::vec2) {
    // Read before Reset, which empties the reference.
    BuildPositionScript* marker = _buildPosScript.Get();
    Reset();
    // The marker may have gone back to its pool between the touch and the tap.
    if (!marker || !marker->Object().ActiveInHierarchy()) return;
    if (_editor.isOpen && _editor.isOpen()) {
        if (_editor.place) _editor.place(marker->LeftmostIndex());
    } else {
        _buildManager.BuildFinished(RoomSize::None, marker->RoomType(), marker->LeftmostIndex());
    }
    if (_sounds) AudioClipExtension::PlayUISound(_sounds->Clip("roomPositionSelected"));
}

void BuildingListener::Reset() {
    _touching = false;
    _buildPosScript = nullptr;
}

}  // namespace Vorn
