#include "records/room_pos_index.h"

#include "engine/core/numbers.h"

namespace Vorn {

RoomPosIndex::Cell RoomPosIndex::ToGridIndex() const {
    // Absent fields keep what a re-decode left in them, so presence decides.
    const auto read = [](bool present, std::int64_t value) { return present ? Engine::WrapTo32(value) : 0; };
    return {read(HasX(), x()), read(HasY(), y()), read(HasZ(), z())};
}

void RoomPosIndex::SetGridIndex(Cell cell) {
    set_x(cell.x);
    set_y(cell.y);
    set_z(cell.z);
}

}  // namespace Vorn
