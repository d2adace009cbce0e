#pragma once
/// What a production room makes: its rate per hour with what its workers add, what it holds, and one row per work
/// slot with each worker's own share. The throne room's dialog lists what its next level unlocks.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "kit/room_dialog_base.h"

namespace Vorn::Engine {
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ServerConfigManager;
class SpriteSettings;
class UnitAvatar;
class UnitData;
class UnitManager;

/// A dweller with one value beside it, or an idle place.
class UnitShowUIProperty : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<UnitData> unit, float value);
    /// The icon of what the room's holding collects.
    void SetResourceIcon(const RoomView& roomView);

private:
    Engine::Ref<LocalizedLabel> _playerName;
    Engine::Ref<Engine::Label> _propertyValue;
    Engine::Ref<UnitAvatar> _unitAvatar;
    Engine::Ref<Engine::UiImage> _propertyIcon;
    Engine::Ref<Engine::GameObject> _playerIdleIcon;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;
};

class ProductionInfoDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "ProductionInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

private:
    Engine::Ref<Engine::UiImage> snapshot;
    Engine::Ref<LocalizedLabel> description;
    Engine::Ref<Engine::GameObject> _productionAttribute;
    Engine::Ref<Engine::UiImage> _productionResouceImage;
    Engine::Ref<Engine::Label> _producionPerhourText;
    Engine::Ref<Engine::UiImage> _productionResouceImage2;
    Engine::Ref<Engine::Label> _producionCapactiyText;
    std::vector<Engine::Ref<UnitShowUIProperty>> _unitShowUIPropertyList;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;
    Engine::Inject<UnitManager> _unitManager;
};

class ThroneInfoDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "ThroneInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

private:
    Engine::Ref<Engine::GameObject> _throneUpgradeContainer;
    Engine::Ref<Engine::GameObject> _throneUpgradeRoomInfoTemplate;
    Engine::Ref<Engine::GameObject> _upgradeUnlockInfo;
    Engine::Ref<Engine::GameObject> _maxLevelTips;
    Engine::Inject<ServerConfigManager> _configManager;
};

}  // namespace Vorn
