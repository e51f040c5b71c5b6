// Leak reports of the sanitizer builds leave out what the system's own
// libraries keep for the life of the process (the window system, its bus,
// the GL driver, the sound server's client): nothing of ours can free it.
// Our own code is never listed here.
#include "app/frontend/window/SystemAllocations.h"

#ifdef ZUVY_LEAK_CHECKS
#include <dlfcn.h>
#include <link.h>

namespace zuvy::frontend {

void keepSystemLibrariesLoaded() {
    // Marks every library loaded now as never to be unloaded, so that the
    // libraries the window system and the driver open and close themselves
    // are still mapped at exit, and their leaks are reported under their
    // names (and suppressed below) instead of as an unknown module.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
            return 0;
        },
        nullptr);
}

}  // namespace zuvy::frontend

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libasound.so\n"
           "leak:libpulse\n"
           "leak:libXi.so\n"
           "leak:libXcursor.so\n"
           "leak:libXrandr.so\n"
           "leak:libXext.so\n"
           "leak:libXss.so\n"
           "leak:libXxf86vm.so\n"
           "leak:libXinerama.so\n"
           "leak:libudev.so\n";
}
#else
namespace zuvy::frontend {
void keepSystemLibrariesLoaded() {}
}  // namespace zuvy::frontend
#endif
