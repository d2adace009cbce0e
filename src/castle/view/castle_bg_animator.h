#pragma once
/// Plays the animated background behind the castle: its loop on track 0 for ever, and every other animation of the
/// skeleton now and then on a track of its own, clouds after a first delay and at longer intervals, so that the
/// sky never repeats in step. It needs a SkeletonAnimation on its object, initialised before the first frame.

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Vorn {

class CastleBgAnimator : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Makes the delays and intervals repeatable; they are drawn from the device's entropy otherwise.
    void Seed(std::uint32_t seed) { random.seed(seed); }

    std::string _loopAnimName;

private:
    void OnStart() override;
    Engine::Routine PlayNowAndThen(int track, std::string name, float duration, int firstDelay, int spread);
    int Draw(int low, int high);

    std::mt19937 random{Engine::NewRandomSeed()};
};

}  // namespace Vorn
