#pragma once
/// A cell of the castle grid as the server sends it. The castle keeps cells in 32 bits: `Cell` is that form, which
/// the castle's own cell type is built from field by field.

#include <cstdint>

#include "records/generated/room_pos_index.h"

namespace Vorn {

class RoomPosIndex : public Generated::RoomPosIndex {
public:
    using Generated::RoomPosIndex::RoomPosIndex;

    /// Column, floor and plane (0 the rooms, 1 the stair shafts).
    struct Cell {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t z = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    /// The cell, each field cut to its low 32 bits; an absent field reads 0.
    Cell ToGridIndex() const;
    Cell GridIndex() const { return ToGridIndex(); }
    /// Writes all three fields, which are then present.
    void SetGridIndex(Cell cell);
};

}  // namespace Vorn
