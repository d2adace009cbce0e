/*
 * Starts the endless loop on track 0, then one routine for each other animation, which plays it
 * once, waits a random time and plays it again. The routines share only the skeleton and the
 * random generator.
 */
#include "castle/view/castle_bg_animator.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"

namespace Vorn {

void CastleBgAnimator::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Value("loopAnimName", _loopAnimName);
}

void CastleBgAnimator::OnStart() {
    auto* skeleton = GetComponent<Engine::SkeletonAnimation>();
    if (!skeleton || !skeleton->IsInitialised()) return;  // a background without a figure has nothing to play
    skeleton->Tracks().SetAnimation(0, _loopAnimName, true);
    int track = 1;
    for (const Engine::SkeletonAnimationData& animation : skeleton->Skeleton().Data().animations) {
        // An animation named "all" is left out, as is the loop, which already plays on track 0.
        if (animation.name == _loopAnimName || animation.name == "all") continue;
        const bool cloud = animation.name.starts_with("cloud");
        const int firstDelay = cloud ? Draw(0, 19) : 0;
        const int spread = cloud ? Draw(10, 49) : Draw(8, 19);
        StartRoutine(PlayNowAndThen(track++, animation.name, animation.duration, firstDelay, spread));
    }
}

Engine::Routine CastleBgAnimator::PlayNowAndThen(int track, std::string name, float duration, int firstDelay,
                                                 int spread) {
    if (firstDelay > 0) co_await Engine::Seconds(firstDelay);
    for (;;) {
        // Looked up each time: the figure may be taken off the object while the routine waits.
        auto* skeleton = GetComponent<Engine::SkeletonAnimation>();
        if (!skeleton) co_return;
        skeleton->Tracks().SetAnimation(track, name, false);
        // The pause is counted from the start of the play, so it is at least the animation's own
        // length and never cuts it short: 3 seconds with a spread of 8 gives 3 to 11.
        std::uniform_real_distribution<float> pause(duration, duration + static_cast<float>(spread));
        co_await Engine::Seconds(pause(random));
    }
}

int CastleBgAnimator::Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

}  // namespace Vorn
