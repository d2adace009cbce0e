#pragma once
/// The tip that a resource's counter on the home screen opens below itself: the resource's name, what the castle
/// can store of it and what the whole castle makes of it in an hour, dwellers at work included. Every resource but
/// diamonds has one. A tap anywhere closes it, and it closes by itself after a few seconds. Also the small slot of one
/// resource or reward that the reward and loot panels fill.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class LocalizedLabel;
class ProductionManager;
class ResourceManager;
class SpriteSettings;

void RegisterResourceBriefComponents(Engine::ComponentRegistry& registry);

class ResourceBrief : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Fills the tip for `type` and places it at the counter's offset `x` and height `y` (the panel's anchored
    /// position, a little left of `x`). Diamonds have no tip: their name stays empty.
    void Inti(ResourceType type, float x, float y);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Close();
    Engine::Routine CloseAfterAWhile();

    Engine::Ref<LocalizedLabel> _resource;
    Engine::Ref<Engine::Label> _oneHourProduction, _capacity;
    Engine::Ref<Engine::UiImage> _icon;
    /// What covers the screen while the tip shows: a tap on it closes the tip.
    Engine::Ref<Engine::Button> _closeButton;
    float autoHideSeconds = 4.0f;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<ProductionManager> _productionManager;
    Engine::Inject<SpriteSettings> _spriteSettings;
};

/// One resource or reward in a reward or loot panel: which it stands for, its icon and its amount. The panels fill
/// it; it does nothing by itself.
class ResourceMessage : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// The template names it `ResourceType`.
    ResourceType resourceType = ResourceType::None;
    RewardType rewardType = RewardType::None;
    Engine::Ref<Engine::UiImage> _resourceIcon;
    Engine::Ref<Engine::Label> _resourceNum;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Vorn
