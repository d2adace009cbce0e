#pragma once
/// One card in the workshop's grid: the card at its level, the copies held against what the next level needs (or
/// the highest level), the upgrade hint when there are enough, and the mark of a card new since the workshop was last
/// closed. A tap selects the tile: it comes to the front and shows Make with either Upgrade or CheckInfo. Main thread.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "equipment/view/equipment_detail_panels.h"

namespace Vorn::Engine {
class GameObject;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ButtonSwitch;
class ClickAction;
class DialogManager;
class EquipmentCardData;
class EquipmentCardIconView;
class EquipmentWorkshopManager;
class LocalizedLabel;
class ServerEquipmentConfig_Equipment;

class EquipmentCardListItemView : public Engine::Component {
public:
    using ClickActionHandler = std::function<void(EquipmentCardListItemView*)>;

    void Bind(Engine::Fields& fields) override;

    /// `indexV` is the tile's row, counted from 1. A card without an equipment definition logs and shows nothing.
    void Init(std::shared_ptr<EquipmentCardData> card, std::int32_t indexV, ClickActionHandler clickAction);
    void RefreshLayer();
    /// Enough copies for the next level.
    bool GetUpgradeState() const;
    void SelectItem();
    void SelectItemCancle();
    void ShowNewText(bool on);
    void SetSelectedImage(std::int64_t equipmentId);

    const std::shared_ptr<EquipmentCardData>& CardData() const { return _card; }
    bool Selected() const { return selectState; }
    std::int32_t IndexV() const { return indexV; }
    bool HintPulses() const { return _hintPulse.On(); }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void SetOperationButtons(bool upgrade);
    void OpenUpgrade(bool checkInfo);

    Engine::Ref<EquipmentCardIconView> _cardIcon;
    Engine::Ref<Engine::UiImage> _progress, progress_green;
    Engine::Ref<LocalizedLabel> _progressText;
    Engine::Ref<Engine::GameObject> _newImage, _selectedImage, image_upgradeTips;
    Engine::Ref<ClickAction> _clickAction;
    Engine::Ref<Engine::GameObject> selectObject, progressObject;
    Engine::Ref<ButtonSwitch> button_checkInfo, button_upgrade, button_make;
    HintPulse _hintPulse;

    Engine::Inject<EquipmentWorkshopManager> _equipmentWorkshopManager;
    Engine::Inject<DialogManager> _dialogManager;

    bool selectState = false;
    std::shared_ptr<EquipmentCardData> _card;
    std::shared_ptr<ServerEquipmentConfig_Equipment> _equipment;
    ClickActionHandler _onClick;
    std::size_t _siblingIndex = 0;
    std::int32_t indexV = 0;
};

}  // namespace Vorn
