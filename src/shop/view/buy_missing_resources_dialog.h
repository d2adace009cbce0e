#pragma once
/// Offers the part of a cost that the stock lacks for diamonds, then runs what the player wanted to do: build a
/// room, craft or upgrade a card. The missing part is counted again at the tap, so a stock that grew meanwhile
/// pays less, or nothing.

#include <functional>
#include <string>
#include <string_view>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "records/game_resource.h"

namespace Vorn::Engine {
class Button;
class Label;
}  // namespace Vorn::Engine

namespace Vorn {

class ColorSettings;
class IGameService;
class ILocalization;
class NotificationCenter;
class ResourceManager;
class ResourceViewGroup;

class BuyMissingResourcesDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "BuyMissingResourcesDialog";

    void Bind(Engine::Fields& fields) override;

    /// Prepares the dialog for the full cost; the caller shows it next. `onConfirm` may be null.
    BuyMissingResourcesDialog& Set(Costs required, std::function<void()> onConfirm);
    /// The part of the cost the stock lacks; the dialog keeps the list.
    const Costs& GetMissingResources(const Costs& required);
    /// Takes the diamonds, adds the resources and tells the server.
    void BuyResources(std::int32_t diamonds, const Costs& resources);
    /// The text shown when a cost is larger than the storage of its resource.
    std::string GetCapacityNotEnoughMessage(ResourceType resourceType) const;

    const Costs& MissingResources() const { return _missingResources; }

protected:
    void OnCreate() override;

private:
    void Confirm();

    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Label> diamondText;
    Engine::Ref<ResourceViewGroup> _resourceViews;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::InjectOptional<ColorSettings> _colorSettings;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::Inject<IGameService> _gameService;
    Costs _required;
    Costs _missingResources;
    std::function<void()> _onConfirm;
};

}  // namespace Vorn
