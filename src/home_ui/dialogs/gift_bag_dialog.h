#pragma once
/// The gift bag: the packages on offer while they last, one picture on the left for each and the chosen one's panel
/// with its price, its count-down and what it holds. A purchase runs through the store and the server like any
/// other; a finished one closes the bag, and the home screen hides the bag's button once no package is left. Main
/// thread only.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "shop/rules/iap_manager.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class Container;
class GameObject;
class Label;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class SpriteSettings;
class EquipmentCardIconView;
class GameTime;
class IAPProduct_Item;
class LocalizedLabel;
class NotificationCenter;
class Publisher;
class RoomManager;
class ServerConfigManager;
class TimeLocalization;
class UnitAvatar;

void RegisterGiftBagComponents(Engine::ComponentRegistry& registry);

/// The picture of a package, or the default one where the server names a picture the game does not have.
std::string GiftBagIcon(const IAPManager::IAPProductWrapper& wrapper, const std::string& defaultIcon);

/// A preview of one thing a package holds.
class GiftBagReward : public Engine::Component {
public:
    virtual void Init(const IAPProduct_Item& item) = 0;
};

class GiftBagRewardDiamond : public GiftBagReward {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const IAPProduct_Item& item) override;

private:
    Engine::Ref<Engine::Label> _amount;
    Engine::Ref<Engine::UiImage> _icon;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;
};

class GiftBagRewardEquipment : public GiftBagReward {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const IAPProduct_Item& item) override;

private:
    Engine::Ref<EquipmentCardIconView> _icon;
    Engine::Ref<LocalizedLabel> _name;
    Engine::Ref<Engine::Label> _amount;
};

/// A dweller of a package, with its portrait and its stars.
class GiftBagRewardUnit : public GiftBagReward {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const IAPProduct_Item& item) override;

private:
    Engine::Ref<Engine::Label> _name;
    Engine::Ref<UnitAvatar> _portrait;
    std::vector<Engine::Ref<Engine::GameObject>> _stars;
};

class GiftBagRewardBuilder : public GiftBagReward {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const IAPProduct_Item& item) override;

private:
    Engine::Ref<Engine::Label> _count;
};

/// The selector of one package on the bag's left.
class GiftBagButton : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Inti(const IAPManager::IAPProductWrapper& wrapper);
    void OnGiftButtonClick();
    /// Slides the strip so that this button comes to its top.
    void SetParentPosition();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::UiImage> _image;
    std::string _defaultIcon = "icon_gift";
    Engine::Tweener _tweener;
};

/// The panel of one package: its picture, price, count-down and previews, and its buy button.
class GiftBagInfo : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Inti(const IAPManager::IAPProductWrapper& wrapper);
    void RewardInfo(const IAPManager::IAPProductWrapper& wrapper);
    void UpdateTime(std::int64_t now);
    void OnBuyButton();
    void OnPaySucceed(const std::shared_ptr<IAPProduct>& product);

    const IAPManager::IAPProductWrapper& Product() const { return _wrapper; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Ref<LocalizedLabel> _expirationText;
    Engine::Ref<Engine::UiImage> _icon;
    Engine::Ref<Engine::GameObject> _rewards, _diamondTemplate, _equipmentTemplate, _unitTemplate, _builderTemplate;
    Engine::Ref<Engine::Button> _buyButton;
    Engine::Ref<Engine::Label> _priceText;
    std::string _defaultIcon = "icon_gift";
    Engine::InjectOptional<Engine::Container> _container;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<TimeLocalization> _timeLocalization;
    Engine::Inject<IAPManager> _iapManager;
    Engine::Inject<GameTime> _gameTime;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<Publisher> _publisher;
    IAPManager::IAPProductWrapper _wrapper;
    Engine::CompositeDisposable _disposables;
};

class GiftBagDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "GiftBagDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void Inti(const IAPManager::Wrappers& wrappers);
    void ShowGiftByButton(GiftBagButton& button);
    void HideAllGift();
    void PayLoadingControl(bool visible);

    /// The panel shown now, or null.
    GiftBagInfo* ShownGift() const;
    std::vector<GiftBagButton*> Buttons() const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Toast(std::string_view key);

    Engine::Ref<Engine::GameObject> _infos, _handles, _infoTemplate, _buttonTemplate, _payLoading;
    Engine::InjectOptional<Engine::Container> _container;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::Inject<Publisher> _publisher;
    std::map<const GiftBagButton*, Engine::Ref<GiftBagInfo>> _gifts;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
