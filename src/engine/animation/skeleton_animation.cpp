/*
 * Carries a skeleton figure from its shared data to quads. An update picks the frame's time, moves
 * the tracks by it, poses the skeleton and works out its world transform; drawing then reads that
 * pose without changing it. Initialise makes the skeleton and the tracks as a pair, so a null
 * check on one answers for both. Until then updates and drawing do nothing, while the accessors
 * throw.
 */
#include "engine/animation/skeleton_animation.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/transform.h"

namespace Vorn::Engine {

void SkeletonAnimation::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("timeScale", timeScale);
    fields.Value("unscaledTime", unscaledTime);
    fields.Value("layer", look.layer);
    fields.Value("sortingLayer", look.sortingLayer);
    fields.Value("outlineWidth", look.outlineWidth);
    fields.Colour("outlineColour", look.outlineColour);
}

void SkeletonAnimation::Initialise(std::shared_ptr<const SkeletonData> data, bool keepState) {
    // Sameness is judged by pointer, so equal data parsed twice still rebuilds the figure. A
    // rebuild ends the references that Skeleton() and Tracks() gave out.
    if (keepState && _skeleton && _skeleton->SharedData() == data) return;
    _skeleton = std::make_unique<Engine::Skeleton>(data);
    _tracks = std::make_unique<Engine::SkeletonTracks>(std::move(data));
}

Skeleton& SkeletonAnimation::Skeleton() const {
    if (!_skeleton) throw std::logic_error("the skeleton animation has no data yet");
    return *_skeleton;
}

SkeletonTracks& SkeletonAnimation::Tracks() const {
    if (!_tracks) throw std::logic_error("the skeleton animation has no data yet");
    return *_tracks;
}

void SkeletonAnimation::Advance(float seconds) {
    if (!_skeleton) return;
    _tracks->Update(seconds * timeScale);
    // Back to the setup pose first, because keys are relative to it and would otherwise pile up on
    // the last frame's pose.
    _skeleton->SetBonesToSetupPose();
    _tracks->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::OnUpdate() { Advance(unscaledTime ? Time().unscaledDelta : Time().delta); }

void SkeletonAnimation::AppendQuads(std::vector<Quad>& quads) const {
    if (_skeleton) AppendSkeletonQuads(*_skeleton, Transform().LocalToWorld(), look, quads);
}

void InterfaceSkeleton::AppendQuads(std::vector<Quad>& quads) const {
    if (!IsInitialised()) return;
    // The scale works on skeleton units before the canvas matrix does: at 100 pixels per unit, 2
    // units become 200.
    const float scale = Skeleton().Data().pixelsPerUnit;
    AppendSkeletonQuads(Skeleton(), glm::scale(canvasMatrix, glm::vec3(scale, scale, 1.0f)), look, quads);
}

}  // namespace Vorn::Engine
