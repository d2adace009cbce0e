#pragma once
/// The inventory's test scene, outside the castle: one button shows the inventory in a dialog of its own, one
/// puts the dwellers of the loaded game on the scene's floor (each at the origin, the last one loaded in front) beside
/// a stacking copy of the inventory, and one is kept for a test of the dweller card that nothing runs yet. Reached
/// from the program's inventory test option. Main thread.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "equipment/rules/item_storage.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class GameObject;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class GameDataLoader;
class InventoryManager;
class InventoryTabDialog;
class UnitData;
class UnitViewFactory;

void RegisterInventorySceneComponents(Engine::ComponentRegistry& registry);

class InvenorySceneUIController : public Engine::Component {
public:
    /// The controller made last, none once it is gone.
    static InvenorySceneUIController* Instance;

    void Bind(Engine::Fields& fields) override;
    void OnInventoryClick();
    void LoadUnits();

    const ItemStorage* Storage() const { return _itemStorage.get(); }
    Engine::GameObject* CurrentUnit() const { return _currentUnit.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void LoadItemStorage();
    void ShowUnits();

    Engine::Ref<Engine::Button> InventoryButton, UnitInfoButton, LoadUnitButton;
    Engine::Ref<InventoryTabDialog> InventoryDialog;
    Engine::Ref<Engine::GameObject> _unitsRoot;
    Engine::Ref<Engine::GameObject> PortraitsCamera;
    Engine::Ref<Engine::GameObject> _currentUnit;
    std::shared_ptr<UnitData> _currentUnitData;
    std::unique_ptr<ItemStorage> _itemStorage;
    std::vector<std::shared_ptr<UnitData>> _units;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<InventoryManager> _inventoryManager;
    Engine::Inject<UnitViewFactory> _unitViewFactory;
};

}  // namespace Vorn
