#pragma once
/// Resource packs for diamonds: the shop's shortcut of each resource opens a dialog of packs, each a share of the
/// storage (or what fills it up) at its discount. A purchase is paid and stocked here at once and then told to the
/// server. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"
#include "records/game_resource.h"
#include "shop/rules/resource_pack_rules.h"

namespace Vorn::Engine {
class Button;
class Container;
class GameObject;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class BuyResourceInfo;
class DialogManager;
class IGameService;
class LocalizedLabel;
class NotificationCenter;
class Publisher;
class ResourceManager;
class RoomManager;
class ServerConfigManager;
class SoundSettings;
class SpriteSettings;

/// The shop's shortcut to the packs of one resource; it shows only for a resource the castle produces, unless
/// `alwaysShow`.
class BuyResource : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Reload();
    void ShowBuyResourcesDialog();

    ResourceType resourceType = ResourceType::None;
    bool alwaysShow = false;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<DialogManager> _dialogManager;
};

/// One pack of the dialog.
class BuyResourceButton : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void ShowNumberAndImage(ResourceType resourceType, std::shared_ptr<BuyResourceInfo> option);
    /// Shows the pack again for the stock as it is now.
    void Reload(ResourceType resourceType);
    void AddResource();
    /// Reloads every pack beside this one.
    void ReloadControl();

    const ResourcePackRules::Pack& Pack() const { return _pack; }
    std::int32_t Price() const { return _price; }

protected:
    void OnStart() override;

private:
    void ShowPack();

    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::UiImage> _packImage, _resourceIcon;
    Engine::Ref<LocalizedLabel> _amountText, _priceText, _shareText, _buttonText;
    Engine::Ref<Engine::GameObject> _diamondIcon;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<IGameService> _gameService;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::InjectOptional<SoundSettings> _soundSettings;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;

    Costs _resources;
    ResourceType _resourceType = ResourceType::None;
    std::shared_ptr<BuyResourceInfo> _option;
    ResourcePackRules::Pack _pack;
    std::int32_t _price = 0;
};

class BuyResourceDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "BuyResourceDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void OnHideComplete() override;

    Vorn::ResourceType ResourceType() const { return resourceType; }
    /// Sets the resource on sale, despite its name.
    void GetResourceType(Vorn::ResourceType type) { resourceType = type; }

    const std::vector<Engine::Ref<BuyResourceButton>>& Buttons() const { return _buttons; }

private:
    Engine::Ref<Engine::GameObject> _buttonTemplate, _container;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::InjectOptional<Engine::Container> _injector;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<Publisher> _publisher;
    Vorn::ResourceType resourceType = Vorn::ResourceType::Gold;
    std::vector<Engine::Ref<BuyResourceButton>> _buttons;
};

}  // namespace Vorn
