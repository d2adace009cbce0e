#include "engine/core/heap.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Vorn::Engine {

void HoldHeapLimits() {
#ifdef __GLIBC__
    // Setting them also stops the allocator from moving them on its own.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
#endif
}

}  // namespace Vorn::Engine
