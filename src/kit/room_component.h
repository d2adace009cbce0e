#pragma once
/// The base of a room's type-specific behaviour, on the room's object beside its RoomView. The view calls these hooks
/// at the moments of the room's life; a behaviour reaches its room only through the view.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Vorn {

class RoomData;
class RoomView;
class UnitData;

class RoomComponent : public Engine::Component {
public:
    RoomView& View() const;
    const std::shared_ptr<Vorn::RoomData>& RoomData() const;
    std::vector<std::shared_ptr<UnitData>>& GetUnitsInRoom() const;
    /// Where a marker of the room stands, from the room's lower left corner: over its middle, high on the back wall
    /// where no dweller's head comes, `z` in front of the room.
    glm::vec3 MarkerOffset(float z) const;

    /// The last step of RoomView::OnCreate, in own and visited castles alike.
    virtual void OnRoomCreate() {}
    /// Asked only while the room is not upgrading.
    virtual bool IsUnitWorking(const UnitData&) const { return true; }
    /// Own castle only.
    virtual void UnitArrivedAtWorkingSlot(const std::shared_ptr<UnitData>&) {}
    /// Before the dwellers are sent off work.
    virtual void OnRoomUpgrade() {}
    /// Before the dwellers are sent back to work.
    virtual void OnRoomUpgradeComplete() {}
    virtual void OnRoomCancel() {}
    /// After the server call and UnitEnterRoomEvent.
    virtual void AfterUnitEnterRoom(const std::shared_ptr<UnitData>&) {}
    /// While the dweller is still listed and holds its slot.
    virtual void BeforeUnitLeaveRoom(const std::shared_ptr<UnitData>&) {}

protected:
    /// Finds the view on the same object; a behaviour that overrides it calls it first.
    void OnCreate() override;

private:
    Engine::Ref<RoomView> _roomView;
};

}  // namespace Vorn
