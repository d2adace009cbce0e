#pragma once
/// On the view of a child: in the player's own castle, puts the grow-up marker over its head once the server allows
/// the child to grow up. Claiming the marker removes this behaviour. Main thread.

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
class BirthIndicator;
class GameManager;
class Publisher;
class UnitView;

class ChildUnit : public Engine::Component {
public:
    BirthIndicator* Indicator() const { return _indicator.Get(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void AddIndicator();

    Engine::Ref<UnitView> _unitView;
    Engine::Ref<BirthIndicator> _indicator;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<AssetsBinding> _assets;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the views this behaviour makes find their services: the container this behaviour was made in.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
};

}  // namespace Vorn
