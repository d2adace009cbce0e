#pragma once
/// On the view of a pregnant dweller: shows the pregnant body, and in the player's own castle puts the marker of a
/// child ready to be born over her head once the server has named the child. Main thread.

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Container;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class GameManager;
class PregnantIndicator;
class Publisher;
class UnitView;

class PregnantUnit : public Engine::Component {
public:
    PregnantIndicator* Indicator() const { return _indicator.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Routine RefreshBody();
    void AddIndicator();

    Engine::Ref<UnitView> _unitView;
    Engine::Ref<PregnantIndicator> _indicator;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<AssetsBinding> _assets;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the views this behaviour makes find their services: the container this behaviour was made in.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
};

}  // namespace Vorn
