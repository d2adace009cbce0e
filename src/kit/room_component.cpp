/*
 * Gives a room's behaviour its way to the RoomView on the same object: OnCreate looks the view up
 * once and the accessors forward to it unchecked, so OnCreate has to run before them.
 */
#include "kit/room_component.h"

#include "castle/rules/grid_index.h"
#include "engine/scene/game_object.h"
#include "kit/room_view.h"

namespace Vorn {

void RoomComponent::OnCreate() { _roomView = Engine::Ref<RoomView>(GetComponent<RoomView>()); }

RoomView& RoomComponent::View() const { return *_roomView; }

const std::shared_ptr<Vorn::RoomData>& RoomComponent::RoomData() const { return View().RoomData(); }

std::vector<std::shared_ptr<UnitData>>& RoomComponent::GetUnitsInRoom() const { return View().GetUnitsInRoom(); }

glm::vec3 RoomComponent::MarkerOffset(float z) const {
    constexpr float MarkerHeight = 3.0f;
    // The size counts grid cells: a size of 3 puts x at 1.5 cell widths.
    return {float(static_cast<int>(View().Size())) * Constants::GridElementWidth / 2.0f, MarkerHeight, z};
}

}  // namespace Vorn
