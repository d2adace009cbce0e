#pragma once
/// The moving pictures of the intro story: the animator that carries the background through its five states, and
/// the glowing embers that drift up over the burning kingdom.

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/particles.h"
#include "engine/inject/inject.h"
#include "engine/ui/graphic.h"

namespace Vorn {

/// The story's state machine, read by the scene's installer from content/animators/.
struct StoryAnimation {
    std::shared_ptr<const Engine::AnimatorController> controller;
};

/// Plays the story's state machine. A curve named "StoryTwo/Bg2.alpha" fades the child at that path through its
/// canvas group; ".x" and ".y" move its rectangle, ".scale" scales it evenly.
class StoryAnimator : public Engine::Animator {
protected:
    void OnCreate() override;

private:
    /// What a curve writes to; empty, with an error logged, for a curve that names nothing here.
    std::function<void(float)> Setter(const std::string& property);

    Engine::InjectOptional<StoryAnimation> _animation;
};

/// Embers that rise and fade inside the interface: a particle emitter drawn as the canvas's own quads, in its
/// order, so that it stands between the pictures and the text. Its looks come from the template.
class StoryFireLight : public Engine::Graphic {
public:
    void Bind(Engine::Fields& fields) override;
    void Draw(Engine::DrawContext& context) override;
    const Engine::ParticleEmitter& Emitter() const { return emitter; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    Engine::ParticleEmitter emitter;
    std::string sprite;
    bool regionFound = false;
};

}  // namespace Vorn
