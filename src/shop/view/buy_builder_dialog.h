#pragma once
/// Hiring builders for diamonds: the builders the player has out of the most the rules allow, one lit icon for
/// each, and the price of the next. `BuyBuilders` opens it from any button; `DiamondNumberReactor` keeps a label on
/// the diamond count.

#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Button;
class Container;
class GameObject;
class Label;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class IGameService;
class NotificationCenter;
class ResourceManager;
class RoomManager;
class ServerConfigManager;

/// One builder of the dialog, lit when the player has it.
class BuilderIcon : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void ShowLight();
    bool IsLit() const;

private:
    Engine::Ref<Engine::GameObject> _light;
};

class BuyBuilderDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "BuyBuilderDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void Init();
    void BuyBuilder();

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::Label> priceText;
    Engine::Ref<Engine::Label> countText;
    Engine::Ref<Engine::GameObject> iconContainer;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<Engine::GameObject> builderIcon;
    Engine::Ref<Engine::GameObject> fullMarker;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::InjectOptional<Engine::Container> _container;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<IGameService> _gameService;
    Engine::InjectOptional<NotificationCenter> _notification;
    std::vector<Engine::Ref<BuilderIcon>> _icons;
};

/// Makes the button on its object open the builder dialog.
class BuyBuilders : public Engine::Component {
public:
    void BuyBuilder();

protected:
    void OnStart() override;

private:
    Engine::Inject<DialogManager> _dialogManager;
};

/// Shows the player's diamonds on the label of its object, as they change.
class DiamondNumberReactor : public Engine::Component {
protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
