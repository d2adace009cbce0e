#pragma once
/// The shop: the daily free chests with their count-downs, the store's diamond packs, a way to premium, and a
/// shortcut to the resource packs of each resource. While a store purchase runs it covers itself with a pay overlay;
/// the purchase's outcome comes as a toast, and a finished or failed purchase closes the shop. Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "castle/rules/resource_stock.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "records/enums.h"
#include "shop/rules/iap_manager.h"

namespace Vorn::Engine {
class Button;
class Container;
class GameObject;
class Label;
class ParticleSystem;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class BuyResource;
class ChestSettings;
class DialogManager;
class GameTime;
class IGameService;
class IPremiumOffer;
class LocalizedLabel;
class NotificationCenter;
class Publisher;
class RewardData;
class RewardManager;
class TimeLocalization;

/// One diamond pack of the store.
class ShopButton : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Shows the store's title, price and the pack's bonus, and buys it on a tap.
    void Init(const IAPManager::IAPProductWrapper& wrapper);
    void BuyResources();
    bool Initialised() const { return _initialised; }

private:
    Engine::Ref<Engine::Label> _titleText, _bonusText, _priceText;
    Engine::Ref<Engine::GameObject> _overflowMark, _topupAward, _buyNow, _loadingMark;
    Engine::Ref<Engine::Button> _button;
    Engine::Inject<IAPManager> _iapManager;
    IAPManager::IAPProductWrapper _wrapper;
    bool _initialised = false;
};

/// The free chest of one kind: its count-down until it may be opened, then a button that opens it on the server
/// and shows what it gave.
class FreeChest : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(ChestType chestType, std::int64_t expiredTime, std::int64_t period);
    void UpdateTime(std::int64_t now);
    void SetChestUI(ChestType chestType);
    void OnButtonClick();

    ChestType Type() const { return _chestType; }
    std::int64_t ExpiredTime() const { return _expiredTime; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnOpened(std::int64_t result, const std::vector<std::shared_ptr<RewardData>>* rewards,
                  ResourceStock::Mark& sent);

    Engine::Ref<Engine::UiImage> _chestIcon;
    Engine::Ref<LocalizedLabel> _chestName, _open, _time;
    Engine::Ref<Engine::GameObject> _timeObj;
    Engine::Ref<Engine::UiImage> _chestParticle;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<ChestSettings> _chestSettings;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<TimeLocalization> _timeLocalization;
    Engine::Inject<RewardManager> _rewardManager;

    ChestType _chestType = ChestType::None;
    std::int64_t _expiredTime = 0;
    std::int64_t _period = 0;
    Engine::Ref<Engine::Button> _freeChestButton;
    bool _opening = false;
    Engine::CompositeDisposable _disposables;
};

class ShopDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "ShopDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

    void ShowButtons(const IAPManager::Wrappers& wrappers);
    void ShowButtonMessage();
    void LastRender(Engine::GameObject& element);
    void InitDailyChest();
    void ShowPremiumDialog();
    void LoadingSceneObjectControl(bool visible);
    void TryBuyProduct(const IAPManager::IAPProductWrapper& wrapper);

    void OnPayWait();
    void OnPaySucceed();
    void OnPayFailed();
    void OnPayReject();

    const std::vector<Engine::Ref<ShopButton>>& DiamondButtons() const { return buyDiamoundButton; }
    const std::vector<Engine::Ref<FreeChest>>& FreeChests() const { return _freeChests; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Toast(std::string_view key);

    Engine::Ref<Engine::GameObject> _shopButton, _premiumButton, _content, _payLoading, _lastRender, _freeChest;
    std::vector<Engine::Ref<BuyResource>> _buyResources;

    Engine::Inject<IAPManager> _iapManager;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::InjectOptional<Engine::Container> _container;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<RewardManager> _rewardManager;
    Engine::InjectOptional<IPremiumOffer> _premiumOffer;
    Engine::Inject<Publisher> _publisher;

    Engine::CompositeDisposable _disposables;
    std::vector<Engine::Ref<ShopButton>> buyDiamoundButton;
    std::vector<IAPManager::IAPProductWrapper> diamoundIAPProduct;
    std::vector<Engine::Ref<FreeChest>> _freeChests;
};

}  // namespace Vorn
