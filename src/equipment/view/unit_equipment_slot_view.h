#pragma once
/// One equipment tile of a dweller, standing for one kind of slot: the picture of the item worn there (the slot's own
/// picture on the item's rarity frame for an item that has none), or the empty tile with the slot's outline. A tile
/// with a button on its object is tapped by whoever fills it; a reset removes every handler. Main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class EquipmentIconView;
class EquipmentSettings;
class UnitEquipment;
class UnitEquipmentSlot;

class UnitEquipmentSlotView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    EquipmentType Type() const { return _type; }
    /// Shows a worn item with its level.
    void Set(std::shared_ptr<UnitEquipment> item);
    /// Shows the slot's item without its level; a slot without an item, or with one the rules do not define,
    /// leaves the tile empty.
    void Set(const UnitEquipmentSlot& slot);
    /// Empties the tile and forgets what a tap on it did.
    void Reset();
    /// The item shown, none while the tile is empty.
    const std::shared_ptr<UnitEquipment>& GetUnitEquipment() const { return _item; }
    /// The equipment shown, 0 while the tile is empty.
    std::int64_t ShownEquipmentId() const;
    /// The tile's button, none on a tile that is only looked at.
    Engine::Button* TileButton() const;

private:
    void Show(std::int64_t craftLevel);

    EquipmentType _type = EquipmentType::UnknownEquipment;
    Engine::Ref<EquipmentIconView> _icon;
    Engine::Ref<Engine::UiImage> _picture;
    std::string _kindSprite;
    Engine::Ref<Engine::GameObject> _empty;
    std::shared_ptr<UnitEquipment> _item;
    Engine::Inject<EquipmentSettings> _equipmentSettings;
};

}  // namespace Vorn
