#pragma once
/// Premium: the dialog that sells it and tells its five bonuses and the time left, its offer buttons, and the badge
/// on the player's portrait that shows whether the player has it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/inject/inject.h"
#include "kit/premium_offer.h"
#include "shop/rules/iap_manager.h"

namespace Vorn::Engine {
class Label;
class Container;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class LocalizedLabel;
class PremiumAccountManager;
class ServerConfigManager;
class TimeLocalization;

/// One premium offer of the store.
class BuyPremiumButton : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const IAPManager::IAPProductWrapper& product);

protected:
    void OnCreate() override;

private:
    void Buy();

    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Label> _title, _price;
    IAPManager::IAPProductWrapper _product;
    Engine::Inject<IAPManager> _iapManager;
    Engine::Inject<DialogManager> _dialogManager;
};

/// The premium offer that screens beneath the home screen open: every dialog closes and the offer shows the store's
/// products.
class PremiumOffer final : public IPremiumOffer {
public:
    void ShowPremiumOffer() override;

private:
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<IAPManager> _iapManager;
};

class PremiumInfoDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "PremiumInfoDialog";

    void Bind(Engine::Fields& fields) override;
    /// Fills the offers from the store's products (a null list keeps the dialog waiting for them), the time left
    /// and the bonuses.
    void Init(const IAPManager::Wrappers& products);

private:
    Engine::Ref<Engine::GameObject> _buttons, _buttonTemplate, _loading, _premiumLabel;
    Engine::Ref<Engine::Label> _timeLabel;
    std::vector<Engine::Ref<LocalizedLabel>> _messages;
    std::vector<Engine::Ref<Engine::GameObject>> _offers;
    Engine::Inject<PremiumAccountManager> _premium;
    Engine::Inject<ServerConfigManager> _config;
    Engine::Inject<TimeLocalization> _time;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the copies of templates find their services.
    Engine::Inject<Engine::Container> _container;
};

/// The player's portrait on the home screen, framed as premium or not, once when it first shows. A tap opens the
/// premium dialog.
class MyInfoPremium : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::GameObject> _vipIcon;
    Engine::Ref<Engine::UiImage> _portraitFrame, _portraitIcon;
    Engine::Ref<Engine::Button> _open;
    std::string premiumActivePortraitLeft2, premiumActivePortraitIcon, premiumUnactivePortraitLeft2,
        premiumUnactivePortraitIcon;
    Engine::Inject<PremiumAccountManager> _premium;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<IAPManager> _iapManager;
};

}  // namespace Vorn
