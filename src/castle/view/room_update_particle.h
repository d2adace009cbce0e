#pragma once
/// The burst over a room whose upgrade has just completed: a light, stars and a ring, stretched to the room's width.
/// The indicator manager places and shows it.

#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class GameObject;
}

namespace Vorn {

class WorldArt;

class RoomUpdateParticle : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Scales the three effects to the width; a size that is no room width leaves them as they are.
    void SetSize(RoomSize size);

    Engine::Ref<Engine::GameObject> light;
    Engine::Ref<Engine::GameObject> star;
    Engine::Ref<Engine::GameObject> ring;
    /// The pictures the three effects send out.
    std::string lightSprite;
    std::string starSprite;
    std::string ringSprite;

private:
    void OnCreate() override;

    Engine::Inject<WorldArt> _art;
};

}  // namespace Vorn
