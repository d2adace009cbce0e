#pragma once
/// The overlay on a room while it is built or upgraded: scaffolding as wide as the room, a build animation played at
/// random, and the time left on a bar sized to be read at the far zoom, shrunk evenly in a room narrower than it. Its
/// creator sets the size before its first frame and feeds it the upgrade's progress; it goes when the upgrade ends.

#include <random>
#include <string>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Label;
class SkeletonAnimation;
}  // namespace Vorn::Engine

namespace Vorn {

class RoomProp;
class WorldArt;
class SoundSettings;
class TimeLocalization;

class UnderConstructionView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// The time text shows the seconds left; the share left is not shown.
    void UpdateBuildingProgress(std::int64_t remainingSeconds, float remainingFraction);
    /// Makes the choice of the next animation repeatable.
    void Seed(std::uint32_t seed) { _random.seed(seed); }

    RoomSize Size = RoomSize::Size3;
    Engine::Ref<RoomProp> sign;
    Engine::Ref<Engine::SkeletonAnimation> animation;
    /// The figure the animation shows, from content/skeletons.
    std::string skeleton;
    Engine::Ref<Engine::GameObject> timer;
    Engine::Ref<Engine::Label> text;

private:
    void OnStart() override;
    void OnDestroy() override { _quit = true; }
    Engine::Routine PlayAnimations();

    bool _quit = false;
    std::mt19937 _random{Engine::NewRandomSeed()};
    Engine::Inject<TimeLocalization> _timeLocalization;
    Engine::InjectOptional<SoundSettings> _soundSettings;
    Engine::Inject<WorldArt> _art;
};

}  // namespace Vorn
