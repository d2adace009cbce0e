#pragma once
/// The next level of a room: what it costs and how long it takes, what it changes, the throne level it needs, and
/// the two ways to it: a timed upgrade paid in resources by a builder, or one finished at once for diamonds. The
/// throne level is enforced here alone: a room whose next level needs a higher throne gets two disabled buttons.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "kit/room_dialog_base.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ColorSettings;
class DialogManager;
class IPremiumStatus;
class LogEvent;
class NotificationCenter;
class Publisher;
class ResourceManager;
class ResourceViewGroup;
class ServerConfigManager;
class SpriteSettings;
class TimeLocalization;
class UnitStatSettings;

namespace RoomDialogRules {
struct NextLevel;
}

class RoomUpgradeDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "RoomUpgradeDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void OnHideComplete() override;

private:
    void OnCreate() override;
    void HideSections();
    void ShowNextLevel(const RoomData& room);
    void ShowAttributes(const RoomDialogRules::NextLevel& next);
    void ShowThroneUnlocks(std::int32_t throneLevel);
    void ShowPremium(bool premium);
    void WriteDuration(std::int64_t seconds, bool premium);
    void Upgrade();
    void FinishNow();
    bool Answering() const { return !IsShowing() && !IsHiding(); }

    Engine::Ref<Engine::UiImage> snapshot;
    Engine::Ref<LocalizedLabel> description;
    Engine::Ref<LocalizedLabel> upgradeTime;
    Engine::Ref<Engine::UiImage> _UpgradeTimeIcon;
    Engine::Ref<Engine::Label> diamondCost;
    Engine::Ref<Engine::Button> upgradeButton;
    /// The upgrade button's art while the upgrade can start, and while the castle refuses it (a cost the stock cannot
    /// pay, no free builder): a tap then only says why.
    std::string readySprite, readyPressedSprite, refusedSprite, refusedPressedSprite;
    Engine::Ref<Engine::Button> finishButton;
    Engine::Ref<ResourceViewGroup> _resourceViews;
    Engine::Ref<Engine::GameObject> _premiumActive;
    Engine::Ref<Engine::GameObject> _premiumUnactive;
    Engine::Ref<Engine::Label> _premiumUnactiveText;
    std::string premiumActiveSprite;
    std::string premiumUnactiveSprite;
    Engine::Ref<Engine::GameObject> _commonContainer;
    Engine::Ref<Engine::GameObject> _throneContainer;
    Engine::Ref<Engine::GameObject> _throneUpgradeContainer;
    Engine::Ref<Engine::GameObject> _throneUpgradeRoomInfoTemplate;
    Engine::Ref<Engine::GameObject> _requiredThroneContainer;
    Engine::Ref<LocalizedLabel> _requiredThroneText;
    Engine::Ref<Engine::GameObject> _capacityAttribute;
    Engine::Ref<Engine::UiImage> _storageCapcityResouceImage;
    Engine::Ref<Engine::Label> _storageCapacityText;
    Engine::Ref<Engine::Label> _increaseStorageCapactiyText;
    Engine::Ref<Engine::GameObject> _productionAttribute;
    Engine::Ref<Engine::UiImage> _productionResouceImage;
    Engine::Ref<Engine::Label> _producionPerhourText;
    Engine::Ref<Engine::Label> _increaseProductionPerhourText;
    Engine::Ref<Engine::UiImage> _productionResouceImage2;
    Engine::Ref<Engine::Label> _producionCapactiyText;
    Engine::Ref<Engine::Label> _increaseProductionCapactiyText;
    Engine::Ref<Engine::GameObject> _trainingAttribute;
    Engine::Ref<Engine::UiImage> _unitStatImage;
    Engine::Ref<Engine::Label> _statValueText;
    Engine::Ref<Engine::Label> _increaseStatValueText;
    Engine::Ref<Engine::GameObject> _livingRoomAttribute;
    Engine::Ref<Engine::Label> _unitTotalText;
    Engine::Ref<Engine::Label> _increaseUnitTotalText;
    Engine::Ref<Engine::GameObject> _barracksAttribute;
    Engine::Ref<Engine::Label> _barracksNum1;
    Engine::Ref<Engine::Label> _barracksNum2;
    ClanHallPart _clanHall;

    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<TimeLocalization> _timeLocalization;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;
    Engine::InjectOptional<UnitStatSettings> _unitStatSettings;
    Engine::InjectOptional<ColorSettings> _colorSettings;
    Engine::InjectOptional<IPremiumStatus> _premiumAccountManeger;
    Engine::InjectOptional<LogEvent> _logEvent;
    Engine::Inject<Publisher> _publisher;

    /// The room of the last showing, shared with the room service, and the finish-now price it was shown with.
    std::shared_ptr<RoomData> _room;
    std::int32_t _price = 0;
};

}  // namespace Vorn
