#pragma once
/// Crafting a card's item: the dialog that shows what crafting at the card's level costs and takes (less for premium
/// players) and crafts on the timer or at once for diamonds, and the result dialog that shows a claimed item with its
/// rarity and rows. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ColorSettings;
class DialogManager;
class EquipmentBaseDataDialog;
class EquipmentCardConfigEntry;
class EquipmentCardData;
class EquipmentSettings;
class EquipmentViewManager;
class EquipmentWorkshopManager;
class ILocalization;
class IPremiumOffer;
class IPremiumStatus;
class LocalizedLabel;
class NotificationCenter;
class Publisher;
class RaritySettings;
class ResourceManager;
class ResourceView;
class ServerConfigManager;
class ServerEquipmentConfig_Equipment;
class SoundSettings;
class SpriteSettings;
class StoredItemData;

/// A cost shown in a resource view, red while the stock is short of it. Following a new cost ends the last one's
/// subscription, so a dialog opened again and again follows one stock at a time.
class CostStockColour {
public:
    /// Gold, Elixir, Lumber and Iron are followed; any other resource keeps the view's colour.
    void Follow(ResourceView& view, ResourceManager& resources, const ColorSettings& colours, ResourceType type,
                std::int64_t amount);
    void Stop();
    bool Following() const { return !_subscription.IsEmpty(); }

private:
    Engine::Disposable _subscription;
};

class EquipmentCardCraftDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "EquipmentCardCraftDialog";

    void Bind(Engine::Fields& fields) override;
    /// The card whose item is crafted at its current level; the caller shows the dialog next.
    void Init(std::shared_ptr<EquipmentCardData> card);
    void Show() override;

    /// Crafts on the timer, or offers to buy what is missing.
    void CraftClick();
    /// Crafts at once for diamonds.
    void FinishNowClick();
    const CostStockColour& CostColour() const { return _costColour; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::int32_t DiamondPrice() const;
    /// Hides the dialog, at once when it is still opening.
    void Leave();
    bool Premium() const;
    void ShowPremiumOffer();

    Engine::Ref<EquipmentBaseDataDialog> _baseData;
    Engine::Ref<Engine::Button> _craftButton, _finishNowButton;
    Engine::Ref<Engine::Label> _craftTimeText, _diamondPriceText;
    Engine::Ref<ResourceView> _costView;
    Engine::Ref<Engine::UiImage> _timeIcon;
    Engine::Ref<Engine::Button> _premiumActive, _premiumInactive;
    Engine::Ref<Engine::Label> _premiumInactiveText;
    std::string premiumActiveSprite, premiumUnactiveSprite;

    std::shared_ptr<EquipmentCardData> _card;
    std::shared_ptr<ServerEquipmentConfig_Equipment> _equipment;
    std::shared_ptr<EquipmentCardConfigEntry> _entry;
    CostStockColour _costColour;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<ILocalization> _localization;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<ColorSettings> _colorSettings;
    Engine::Inject<EquipmentWorkshopManager> _equipmentWorkshopManager;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<ServerConfigManager> _serverConfigManager;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<NotificationCenter> _notificationCenter;
    Engine::InjectOptional<SoundSettings> _soundSettings;
    Engine::InjectOptional<IPremiumStatus> _premium;
    Engine::InjectOptional<IPremiumOffer> _premiumOffer;
};

/// The item just claimed: its picture in its rarity's frame, its rarity and name, and its production or stats.
class EquipmentCarftFinishDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "EquipmentCarftFinishDialog";

    void Bind(Engine::Fields& fields) override;
    void Init(const StoredItemData& item);

private:
    Engine::Ref<Engine::UiImage> _iconImage, _rarityFrameImage, _particle;
    Engine::Ref<LocalizedLabel> _rarityText, _nameText;
    Engine::Ref<Engine::GameObject> _rowsContainer;
    std::string _productionRowTemplate = "equipment/production_parameter_row";
    std::string _statRowTemplate = "equipment/stat_parameter_row";

    Engine::Inject<EquipmentSettings> _equipmentSettings;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<EquipmentViewManager> _equipmentViewManager;
    Engine::Inject<RaritySettings> _raritySettings;
    Engine::Inject<SpriteSettings> _spriteSettings;
};

}  // namespace Vorn
