/*
 * Wires the test scene's buttons and, on a load, copies the list of dwellers, rebuilds the item
 * storage and then creates a view for each record. LoadUnits has to fill the list before ShowUnits
 * walks it.
 */
#include "dwellers/view/invenory_scene_ui_controller.h"

#include "app/game_data_loader.h"
#include "dwellers/view/unit_view_factory.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/view/inventory_page_control.h"
#include "records/game_data.h"
#include "records/unit_data.h"

namespace Vorn {

InvenorySceneUIController* InvenorySceneUIController::Instance = nullptr;

void RegisterInventorySceneComponents(Engine::ComponentRegistry& registry) {
    registry.Add<InvenorySceneUIController>("InvenorySceneUIController");
}

void InvenorySceneUIController::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("InventoryButton", InventoryButton);
    fields.Link("UnitInfoButton", UnitInfoButton);
    fields.Link("LoadUnitButton", LoadUnitButton);
    fields.Link("InventoryDialog", InventoryDialog);
    fields.Link("_unitsRoot", _unitsRoot);
    // The one optional link, which is why OnStart tests it before use while the buttons are used
    // directly.
    fields.OptionalLink("PortraitsCamera", PortraitsCamera);
}

void InvenorySceneUIController::OnCreate() { Instance = this; }

void InvenorySceneUIController::OnStart() {
    InventoryButton->OnClick().Add([this] { OnInventoryClick(); });
    UnitInfoButton->OnClick().Add([] { Engine::Log::Info("Begin unitInfoDailog.Init"); });
    LoadUnitButton->OnClick().Add([this] { LoadUnits(); });
    if (PortraitsCamera) PortraitsCamera->SetActive(false);
}

void InvenorySceneUIController::OnDestroy() {
    // If a second controller was created after this one, Instance already points to it and has to
    // survive this one's end.
    if (Instance == this) Instance = nullptr;
    _disposables.Dispose();
}

void InvenorySceneUIController::OnInventoryClick() { InventoryDialog->Show(); }

void InvenorySceneUIController::LoadUnits() {
    Engine::Log::Info("Begin Load UnitData...");
    const auto& data = _gameDataLoader->Data();
    // Without a loaded game the list becomes empty, so dwellers of an earlier load are not shown
    // again.
    _units = data ? data->unitData() : std::vector<std::shared_ptr<UnitData>>{};
    LoadItemStorage();
    ShowUnits();
}

void InvenorySceneUIController::LoadItemStorage() {
    Engine::Log::Info("Begin LoadItemStorage :");
    // A new storage for each load keeps items from piling up on those of the last one. A pointer
    // taken earlier from Storage() is no longer valid after this. With no inventory data the
    // storage stays empty.
    _itemStorage = std::make_unique<ItemStorage>();
    if (const auto& held = _inventoryManager->InventoryData) _itemStorage->Load(*held);
    Engine::Log::Info("LoadItemStorage Complete!");
}

void InvenorySceneUIController::ShowUnits() {
    Engine::Log::Info("ShowUnit...");
    for (const auto& record : _units) {
        if (!record) continue;
        Engine::Log::Info("unit :{}", record->name());
        Engine::GameObject* view = _unitViewFactory->CreateBattleUnit(record, *_unitsRoot);
        if (!view) continue;
        view->Transform().SetLocalPosition(glm::vec3(0.0f));
        // Overwritten on each pass, so the last record that got a view wins: if the third of three
        // gets none, the second stays current.
        _currentUnit = view;
        _currentUnitData = record;
    }
}

}  // namespace Vorn
