#pragma once
/// A dweller's card on the profile's dwellers page: portrait, name, where it works, the items it wears and its base
/// stats, with a button that shows where the dweller is in the castle. A card is reused for one dweller after
/// another as the list scrolls; each `ShowUnitMessage` draws it afresh. Main thread.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Button;
class Label;
}  // namespace Vorn::Engine

namespace Vorn {

class LocalizedLabel;
class RoomManager;
class UnitAvatar;
class UnitData;
class UnitEquipmentSlotView;
class UnitStatSlot;
class UnitViewManager;

class Unitmessage : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void ShowUnitMessage(const std::shared_ptr<UnitData>& record);
    const std::shared_ptr<UnitData>& Record() const { return _record; }
    /// Run after the work-position button has pointed the camera at the dweller: the host hides itself.
    std::function<void()> onFocused;

protected:
    void OnCreate() override;

private:
    void ShowSlots(const UnitData& record);
    void ShowStats(const UnitData& record);
    void ShowWork(const UnitData& record);
    void FocusUnit();

    Engine::Ref<UnitAvatar> _portrait;
    Engine::Ref<Engine::Label> _name;
    Engine::Ref<LocalizedLabel> _work;
    Engine::Ref<Engine::Button> _workPosition;
    std::vector<Engine::Ref<UnitEquipmentSlotView>> _equipmentSlots;
    std::vector<Engine::Ref<UnitStatSlot>> _statSlots;
    std::shared_ptr<UnitData> _record;

    Engine::Inject<RoomManager> _roomManager;
    Engine::InjectOptional<UnitViewManager> _viewManager;
};

}  // namespace Vorn
