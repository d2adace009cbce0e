#pragma once
/// One card with what its next level brings, raised a level by the Upgrade button: the level's resource cost is
/// paid, its copies spent while the shown count rolls down, the card punched and a burst shown. Opened to upgrade or
/// only to look (CheckInfo); a card the workshop's level holds back names the workshop level it needs. Main thread.

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "app/dialog.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/routine.h"
#include "equipment/view/equipment_card_craft_dialog.h"

namespace Vorn::Engine {
class GameObject;
class Preferences;
}  // namespace Vorn::Engine

namespace Vorn {

class ButtonSwitch;
class ColorSettings;
class DialogManager;
class EquipmentCardBaseDataDialog;
class EquipmentCardConfigEntry;
class EquipmentCardData;
class EquipmentWorkshopManager;
class LocalizedLabel;
class Publisher;
class ResourceManager;
class ResourceView;
class RoomManager;
class ServerConfigManager;
class SoundSettings;

class EquipmentCardUpgradeDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "EquipmentCardUpgradeDialog";

    void Bind(Engine::Fields& fields) override;
    /// `checkInfo` opens it only to look.
    void Init(std::shared_ptr<EquipmentCardData> card, bool checkInfo);
    void Show() override;
    void UpgradeCard();

    bool CheckInfo() const { return checkInfo; }
    /// The copies the dialog shows, which roll down to the card's own after an upgrade.
    std::int64_t ShownAmount() const;
    const CostStockColour& CostColour() const { return _costColour; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshLayer();
    void IsUpgradeCard();
    void RefreshUpgradeButton();
    Engine::Routine RollNumber(std::int64_t from, std::int64_t n);

    Engine::Ref<EquipmentCardBaseDataDialog> _baseData;
    Engine::Ref<ResourceView> _costView;
    Engine::Ref<ButtonSwitch> Button_upgrade;
    Engine::Ref<LocalizedLabel> text_title;
    Engine::Ref<Engine::GameObject> _cardPicture, _particle, _capPanel;
    Engine::Ref<LocalizedLabel> _capText;
    Engine::Tweener _tweener;
    glm::vec3 _pictureScale{1.0f};

    std::shared_ptr<EquipmentCardData> _card;
    /// What the upper half shows while the copies roll: a copy of the card whose count steps down to the card's.
    std::shared_ptr<EquipmentCardData> _shown;
    std::shared_ptr<EquipmentCardConfigEntry> _nextEntry;
    bool checkInfo = false;
    CostStockColour _costColour;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<EquipmentWorkshopManager> _equipmentWorkshopManager;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<ColorSettings> _colorSettings;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<ServerConfigManager> _serverConfigManager;
    Engine::Inject<RoomManager> _roomManager;
    Engine::InjectOptional<SoundSettings> _soundSettings;
    Engine::InjectOptional<Engine::Preferences> _preferences;
};

}  // namespace Vorn
