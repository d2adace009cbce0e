// The graphics driver keeps allocations for the life of the process and frees them in no destructor. Under the leak
// checker those would fail every test that opens a window, so the driver's modules stay loaded (naming their frames)
// and their allocations are not reported. Leaks of the game's own code are still found.

#include <dlfcn.h>

namespace {

const bool DriverStaysLoaded = [] {
    for (const char* module : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libglapi.so.0"}) {
        dlopen(module, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
    return true;
}();

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLdispatch.so\nleak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:libglapi.so\n";
}
