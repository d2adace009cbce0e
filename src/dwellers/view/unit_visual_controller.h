#pragma once
/// The look of one dweller view: whether the weapon is drawn, the skin its record names, and its resting
/// animation; and UnitViewsIsShow, which hides the dwellers while the castle's layout is being edited.

#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Skeleton;
}

namespace Vorn {

class IHomeScreen;
class UnitView;

class UnitVisualController : public Engine::Component {
public:
    /// Stored only: the next RefreshSkin draws or hides the weapon.
    bool ShowWeapon = false;

    /// Dresses the figure under this object from the record of the view on it.
    void RefreshSkin();
    /// Plays "idle", looping, on the first track.
    void LoadDefaultAnimation();

private:
    std::string _defaultAnimation = "idle";
};

/// Puts its own object away while the layout editor is open, with everything under it.
class UnitViewsIsShow : public Engine::Component {
protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::CompositeDisposable _subscriptions;
    Engine::InjectOptional<IHomeScreen> _homeUIController;
};

}  // namespace Vorn
