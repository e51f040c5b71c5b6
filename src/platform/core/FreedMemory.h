#pragma once

namespace zuvy {

// Hands memory that has been freed back to the system. A scene load parses
// its part files on worker threads, each of which gets an allocator arena of
// its own; once the trees are built into objects and dropped, those arenas
// hold tens of megabytes of free pages that the allocator would otherwise
// keep for the life of the process. It takes milliseconds, so a thread of
// its own does it and the caller's frame goes on; asks that come while it
// is at work are served by one more pass.
void returnFreedMemory();

}  // namespace zuvy
