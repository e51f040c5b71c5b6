#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUVY_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZUVY_LEAK_CHECKS 1
#endif

#ifdef ZUVY_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace zuvy::frontend {

// While one is alive, what this thread allocates is left out of leak
// reports. For calls into the window system and the GL driver only: they
// keep allocations for the life of the process, in libraries they load and
// unload themselves, so a leak report could never name a caller of ours.
class SystemAllocations {
public:
#ifdef ZUVY_LEAK_CHECKS
    SystemAllocations() { __lsan_disable(); }
    ~SystemAllocations() { __lsan_enable(); }
#else
    // User-provided, so that a guard held only for its scope is not an
    // unused variable in builds without leak checks.
    SystemAllocations() {}
    ~SystemAllocations() {}
#endif
    SystemAllocations(const SystemAllocations&) = delete;
    SystemAllocations& operator=(const SystemAllocations&) = delete;
};

// In the sanitizer builds, keeps every library loaded now mapped until the
// process ends, so that leaks of system libraries that are opened and closed
// behind our back are named and suppressed; elsewhere it does nothing.
void keepSystemLibrariesLoaded();

}  // namespace zuvy::frontend
