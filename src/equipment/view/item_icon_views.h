#pragma once
/// The small pictures of an equipment item, a rune and an equipment card, alike wherever a screen shows one: a
/// rarity frame, the picture, and the level where there is one.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class ComponentRegistry;
class GameObject;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class EquipmentSettings;
class LocalizedLabel;
class RuneSettings;
class ServerEquipmentConfig_Equipment;
class SpriteSettings;

void RegisterItemIconComponents(Engine::ComponentRegistry& registry);

class EquipmentIconView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// A level of 0 or less shows none.
    void Init(const ServerEquipmentConfig_Equipment& equipment, std::int64_t craftLevel);
    /// An item whose equipment the rules do not define: a plain frame and the template's picture of the unknown.
    void ShowUnknown();
    void Reset();

private:
    Engine::Ref<Engine::UiImage> _rarityImage, _equipmentIconImage;
    Engine::Ref<Engine::GameObject> _craftLevelText;
    std::string _unknownSprite;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<EquipmentSettings> _equipmentSettings;
};

class RuneIconView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(RuneType runeType, Rarity rarity);
    void Init(const std::string& runeSprite, const std::string& raritySprite);

private:
    Engine::Ref<Engine::UiImage> _runeIcon, _runeRarityIcon;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<RuneSettings> _runeSettings;
};

class EquipmentCardIconView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Every level shows, 0 too.
    void Init(const ServerEquipmentConfig_Equipment& equipment, std::int64_t level);
    void Reset();

private:
    Engine::Ref<Engine::UiImage> _rarityImage, _equipmentIconImage;
    Engine::Ref<LocalizedLabel> _levelText, _amountText;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<EquipmentSettings> _equipmentSettings;
};

}  // namespace Vorn
