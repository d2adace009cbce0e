#pragma once
/// One equipment tile of a dweller, standing for one kind of slot: the picture of the item worn there (the slot's own
/// picture on the item's rarity frame for an item that has none), or the empty tile with the slot's outline. Display
/// only. Main thread.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class GameObject;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class EquipmentIconView;
class EquipmentSettings;
class UnitEquipmentSlot;

class UnitEquipmentSlotView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    EquipmentType Type() const { return _type; }
    /// Shows the slot's item without its level; a slot without an item, or with one the rules do not define,
    /// leaves the tile empty.
    void Set(const UnitEquipmentSlot& slot);
    void Reset();
    /// The equipment shown, 0 while the tile is empty.
    std::int64_t ShownEquipmentId() const { return _shown; }

private:
    EquipmentType _type = EquipmentType::UnknownEquipment;
    Engine::Ref<EquipmentIconView> _icon;
    Engine::Ref<Engine::UiImage> _picture;
    std::string _kindSprite;
    Engine::Ref<Engine::GameObject> _empty;
    std::int64_t _shown = 0;
    Engine::Inject<EquipmentSettings> _equipmentSettings;
};

}  // namespace Vorn
