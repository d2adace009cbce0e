#pragma once
/// An object that swells and shrinks without end, to draw the eye (a claim button, a home button whose reward
/// waits), until it is stopped; stopping puts it back to its size. Its owner moves it on every frame.

#include "engine/animation/easing.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"

namespace Vorn::Engine {
class GameObject;
}

namespace Vorn {

class EndlessPulse {
public:
    /// From its size to `scale` times it in `seconds`, and back; a pulse already running starts over.
    void Start(Engine::GameObject& object, float scale, float seconds, Engine::Ease ease = Engine::Ease::OutQuad);
    void Stop();
    /// Starts or stops it, leaving a running pulse alone.
    void Set(Engine::GameObject* object, bool on, float scale, float seconds,
             Engine::Ease ease = Engine::Ease::OutQuad);
    bool On() const { return static_cast<bool>(_pulse); }
    void Update(float delta, float unscaledDelta) { _tweener.Update(delta, unscaledDelta); }

private:
    Engine::Tweener _tweener;
    Engine::Ref<Engine::Tween> _pulse;
};

}  // namespace Vorn
