#pragma once
/// The C heap of the whole process, which every allocation of the game, its libraries and the driver shares.

namespace Vorn::Engine {

/// Holds the heap to fixed limits; called at the start, before threads allocate: blocks of a megabyte or more are
/// mapped on their own and go back to the system as soon as they are freed, and the heap gives back its free top
/// past 4 MB. Left to itself, the allocator raises both limits after each large block freed, such as a picture
/// rasterised for a scene, and then keeps the memory that the next scene change frees: tens of megabytes that
/// nothing uses. Does nothing where the allocator has no such limits.
void HoldHeapLimits();

}  // namespace Vorn::Engine
