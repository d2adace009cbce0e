#pragma once
/// The purchase of a dweller's next star with diamonds, which raises how far the dweller may train. A star count
/// for which the rules name no price is not for sale. Main thread.

#include <memory>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class IGameService;
class ILocalization;
class NotificationCenter;
class Publisher;
class ResourceManager;
class ServerConfigManager;
class UnitData;

/// Buys the next star of a dweller with diamonds, which raises how far it may train.
class BuyUpgradeStarDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "BuyUpgradeStarDialog";

    void Bind(Engine::Fields& fields) override;
    void SetUnit(std::shared_ptr<UnitData> unit) { _unit = std::move(unit); }
    void Show() override;
    void InitLayer();
    void UpgradeStar();

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::Button> button_upgradeStar;
    Engine::Ref<Engine::Label> text_des1;
    Engine::Ref<Engine::Label> text_price;
    Engine::Ref<Engine::GameObject> _priceIcon;
    std::vector<Engine::Ref<Engine::UiImage>> starAry_default;
    std::vector<Engine::Ref<Engine::UiImage>> starAry_gray;
    std::shared_ptr<UnitData> _unit;

    Engine::Inject<ServerConfigManager> _config;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<ILocalization> _localization;
    Engine::InjectOptional<NotificationCenter> _notification;
};

}  // namespace Vorn
