#pragma once
/// The upper halves of the item and card dialogs: the name, the rarity in its colour, the icon with its level and
/// the rows of stats, production and abilities. The item half shows what a card makes at its level or what a stored
/// item is; the card half shows the copies held against the next level and, on each value, what the next level adds.
/// Each keeps what its last `Init` set until the next one and draws it on `InitUI`. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class ComponentRegistry;
class GameObject;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class EquipmentAbilityParameter;
class EquipmentCardConfigEntry;
class EquipmentCardData;
class EquipmentCardIconView;
class EquipmentIconView;
class EquipmentStatParameter;
class EquipmentViewManager;
class EquipmentWorkshopManager;
class GameResource;
class ILocalization;
class LocalizedLabel;
class RaritySettings;
class ServerConfigManager;
class ServerEquipmentConfig_Equipment;
class StoredItemData;

void RegisterEquipmentPanelComponents(Engine::ComponentRegistry& registry);

/// The upgrade hint's swell and shrink, without end while it is on; off puts the hint back to its size. Its owner
/// moves it on every frame.
class HintPulse {
public:
    void Set(Engine::GameObject& hint, bool on);
    void Update(float delta, float unscaledDelta) { _tweener.Update(delta, unscaledDelta); }
    bool On() const { return static_cast<bool>(_pulse); }

private:
    Engine::Tweener _tweener;
    Engine::Ref<Engine::Tween> _pulse;
};

/// The rows both halves fill, from the row templates they name.
class EquipmentPanelRows : public Engine::Component {
public:
    using Stats = std::vector<std::shared_ptr<EquipmentStatParameter>>;
    using Abilities = std::vector<std::shared_ptr<EquipmentAbilityParameter>>;

    void Bind(Engine::Fields& fields) override;

    /// A production that is there and names a resource.
    static bool Counts(const std::shared_ptr<GameResource>& production);

protected:
    void ShowNameAndRarity(const ServerEquipmentConfig_Equipment& equipment);
    void ClearRows();
    void AddProductionRow(const GameResource& production, const std::string& amountText);
    /// Main stats of the equipment's kind go first, in the order they come.
    std::vector<Engine::GameObject*> AddStatRows(const ServerEquipmentConfig_Equipment& equipment, const Stats& stats);
    void AddAbilityRows(const Abilities& abilities);

    Engine::Ref<LocalizedLabel> _equipmentNameText, _rarityNameText;
    Engine::Ref<Engine::GameObject> container_property, container_ability;
    std::string _productionRowTemplate = "equipment/production_parameter_row";
    std::string _statRowTemplate = "equipment/stat_parameter_row";
    std::string _abilityRowTemplate = "equipment/ability_parameter_row";

    Engine::Inject<ILocalization> _localization;
    Engine::Inject<RaritySettings> _raritySettings;
    Engine::Inject<EquipmentViewManager> _equipmentViewManager;
    Engine::Inject<ServerConfigManager> _configManager;
};

/// The item a card makes at the card's level, or a stored item, with its level.
class EquipmentBaseDataDialog : public EquipmentPanelRows {
public:
    void Bind(Engine::Fields& fields) override;

    void Init(const EquipmentCardData& cardData);
    void Init(const StoredItemData& storedItem);
    void InitUI();

    std::int32_t Level() const { return level; }
    bool HasProductionParameter() const { return _hasProductionParameter; }

private:
    Engine::Ref<LocalizedLabel> _levelText;
    Engine::Ref<EquipmentIconView> _equipmentIconView;

    std::shared_ptr<ServerEquipmentConfig_Equipment> _equipment;
    Stats propertyValueList;
    Abilities abilityParametersList;
    std::int32_t level = 0;
    std::shared_ptr<GameResource> productionParameter;
    bool _hasProductionParameter = false;
};

/// A card of the player: its level, the copies held against what the next level needs, and each value with what
/// the next level adds to it.
class EquipmentCardBaseDataDialog : public EquipmentPanelRows {
public:
    /// The wrapper of what the next level adds.
    static constexpr std::string_view GainColour = "<color=#00FF02FF>{0}</color>";
    /// The wrapper of a held amount short of what the next level needs.
    static constexpr std::string_view ShortColour = "<color=#F44F4FFF>{0}</color>";

    void Bind(Engine::Fields& fields) override;

    /// `checkInfo` is the host dialog's; it changes nothing here.
    void Init(std::shared_ptr<EquipmentCardData> cardData, bool checkInfo);
    void InitUI();
    bool HintPulses() const { return _hintPulse.On(); }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowProgress();
    void ShowValues();

    Engine::Ref<EquipmentCardIconView> equipmentCardIconView;
    Engine::Ref<LocalizedLabel> Text_equipCardLevel;
    Engine::Ref<Engine::UiImage> _progressBar;
    Engine::Ref<LocalizedLabel> _progressText;
    Engine::Ref<Engine::GameObject> image_upgradeTips;
    HintPulse _hintPulse;

    Engine::Inject<EquipmentWorkshopManager> _equipmentWorkshopManager;

    std::shared_ptr<EquipmentCardData> _cardData;
    std::shared_ptr<ServerEquipmentConfig_Equipment> _equipment;
    bool _checkInfo = false;
};

}  // namespace Vorn
