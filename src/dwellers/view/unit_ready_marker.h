#pragma once
/// What the behaviours of a child and of a pregnant dweller share: in the player's own castle, a marker over the
/// dweller's head from the moment the dweller is ready, whether it already was when the view started or an event
/// names it later. The event is followed until the marker stands or the behaviour ends. Main thread.

#include <string_view>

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
class Publisher;
class UnitView;
struct UnitData;

/// `Marker` is the marker's component, `ReadyEvent` the event that names the dweller by `unitId` once it is ready.
template <typename Marker, typename ReadyEvent>
class UnitReadyMarker : public Engine::Component {
public:
    Marker* Indicator() const { return _indicator.Get(); }

protected:
    /// `markerView` is the name of the marker's view among the view templates.
    explicit UnitReadyMarker(std::string_view markerView) : _markerView(markerView) {}

    /// Whether the dweller's data says it is ready already.
    virtual bool ReadyNow(const UnitData& unit) const = 0;

    void OnStart() override;
    void OnDestroy() override;

    Engine::Ref<UnitView> _unitView;
    Engine::Ref<Marker> _indicator;

private:
    void AddIndicator();

    std::string_view _markerView;
    Engine::CompositeDisposable _disposables;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<AssetsBinding> _assets;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the views this behaviour makes find their services: the container this behaviour was made in.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
};

}  // namespace Vorn
