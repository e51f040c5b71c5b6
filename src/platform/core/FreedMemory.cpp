#include "platform/core/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zuvy {

void returnFreedMemory() {
#if defined(__GLIBC__)
    // Every arena, and the free pages in the middle of each, not only the top.
    malloc_trim(0);
#endif
}

}  // namespace zuvy
