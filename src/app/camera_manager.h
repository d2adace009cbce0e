#pragma once
/// The cameras of a scene by their tags ("MainCamera", "UI Camera", "Chest Camera", `Tags` in utils.h), so that code
/// finds the camera it needs without knowing how the scene is built. A template lists them in order, paired by
/// position: cameras="Main, Portraits" tags="MainCamera, PortraitsCamera".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class WorldCamera;
}

namespace Vorn {

class CameraManager : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// Adds a camera after those listed.
    void Register(Engine::WorldCamera& camera, std::string tag);
    /// The first camera of the list with that tag that still exists; null when none.
    Engine::WorldCamera* GetCameraByTag(std::string_view tag) const;

protected:
    void OnCreate() override;

private:
    struct Entry {
        Engine::Ref<Engine::WorldCamera> camera;
        std::string tag;
    };

    std::vector<Engine::Ref<Engine::WorldCamera>> _cameras;
    std::string _tags;
    std::vector<Entry> _entries;
};

}  // namespace Vorn
