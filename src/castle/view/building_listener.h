#pragma once
/// The home touch listener of the build markers: a tap on a marker builds the new room there, or, in the layout
/// editor, puts the room being placed there. A drag that starts on a marker pans the camera.

#include <cstdint>
#include <functional>

#include "castle/rules/grid_index.h"
#include "engine/core/ref.h"
#include "kit/home_input_controller.h"

namespace Vorn::Engine {
class GameObject;
}

namespace Vorn {

class BuildManager;
class BuildPositionScript;
class SoundSettings;

class BuildingListener : public HomeInputController::TapListener {
public:
    /// The object that the ray under a screen point meets first among the layers of the mask, or null.
    using Pick = std::function<Engine::GameObject*(glm::vec2 screen, std::uint32_t layers)>;
    /// The layout editor's side: whether it is open, and where it puts the room being placed.
    struct Editor {
        std::function<bool()> isOpen;
        std::function<void(GridIndex)> place;
    };

    /// `sounds` may be null where the scene has none.
    BuildingListener(Pick pick, BuildManager& buildManager, Editor editor, const SoundSettings* sounds);

    HomeTouch::ListenerKind Kind() const override { return HomeTouch::ListenerKind::Building; }
    bool OnTouch(glm::vec2 pos) override;
    /// A long press on a marker still ends as a tap.
    bool OnLongTouch(glm::vec2) override { return _touching; }
    void OnClick(glm::vec2 pos) override;
    void Reset() override;

private:
    Pick _pick;
    BuildManager& _buildManager;
    Editor _editor;
    const SoundSettings* _sounds;
    bool _touching = false;
    Engine::Ref<BuildPositionScript> _buildPosScript;
};

}  // namespace Vorn
