// Under LeakSanitizer: the system's GL driver and D-Bus (through SDL) keep a few allocations until exit
// that are not ours. The driver is pinned so its leaks carry its name and can be suppressed.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct PinGlDriver {
  PinGlDriver() {
    for (const char* name : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(name, RTLD_NOW | RTLD_NODELETE);
  }
} pinGlDriver;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libLLVM\n";
}
