#pragma once
/// The mail badge that a screen's template places: the number of mails that still want the player's attention, and
/// the mail icon rocking while there are any ("MailAnim"). At 0 the badge hides and the icon is back at rest.

#include <cstdint>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class GameObject;
class Label;
}  // namespace Vorn::Engine

namespace Vorn {

class MailManager;

class NewMailNumber : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void UpdateNumber(std::int32_t count);
    bool Animating() const { return static_cast<bool>(_mailAnim); }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void StopAnim();

    Engine::Ref<Engine::GameObject> _badge, _mailIcon;
    Engine::Ref<Engine::Label> _number;
    Engine::Tweener _tweener;
    Engine::Ref<Engine::Tween> _mailAnim;
    Engine::CompositeDisposable _disposables;

    Engine::InjectOptional<MailManager> _mailManager;
};

}  // namespace Vorn
