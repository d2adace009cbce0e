#pragma once
/// A resource's icon and amount, as costs and rewards show them, and a row of them that marks in red what the
/// player cannot pay.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ColorSettings;
class GameResource;
class SpriteSettings;

/// What the stock holds, as the castle's resource manager answers it.
class IResourceAmounts {
public:
    virtual ~IResourceAmounts() = default;
    virtual std::int32_t ResourceAmount(ResourceType type) const = 0;
};

/// The picture of each kind of chest, as the chest settings hold them.
class IChestIcons {
public:
    virtual ~IChestIcons() = default;
    /// A sprite name; a kind without a picture of its own takes the first chest's.
    virtual std::string GetIcon(ChestType chestType) const = 0;
};

/// A resource's icon and amount, or a chest in its place where a reward is a chest.
class ResourceView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    void Set(ResourceType resourceType, std::int32_t amount, bool displaySymbol);
    void SetIcon(ResourceType resourceType);
    /// "x" and the amount with the symbol, else the amount alone; no grouping.
    void SetNumber(std::int32_t amount);
    /// Counts up from 0 to the amount over a second, without the "x".
    void RollNumber();
    void SetNumberColor(glm::vec4 colour);
    /// Shows the chest part, with the chest's picture, in place of the resource part.
    void SetChest(ChestType chestType);

    ResourceType Type() const { return _resourceType; }
    std::int32_t Amount() const { return _amount; }

private:
    Engine::Ref<Engine::GameObject> _resourceObj;
    Engine::Ref<Engine::GameObject> _chestObj;
    Engine::Ref<Engine::UiImage> _icon;
    Engine::Ref<Engine::Label> _number;
    Engine::Ref<Engine::UiImage> _chestIcon;
    ResourceType _resourceType = ResourceType::None;
    std::int32_t _amount = 0;
    bool _displaySymbol = false;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;
    Engine::InjectOptional<IChestIcons> _chestSettings;
};

class ResourceViewGroup : public Engine::Component {
public:
    /// View i shows resource i; views beyond the list hide. For an upgrade, what the stock cannot pay turns red.
    void SetResources(const std::vector<std::shared_ptr<GameResource>>& resources, bool upGradeRoom);

private:
    Engine::InjectOptional<IResourceAmounts> _resourceManager;
    Engine::InjectOptional<ColorSettings> _colorSettings;
    std::vector<Engine::Ref<ResourceView>> _resourceViews;
    bool _found = false;
};

}  // namespace Vorn
