#pragma once

namespace zuvy {

// Hands memory that has been freed back to the system. A scene load parses
// its part files on worker threads, each of which gets an allocator arena of
// its own; once the trees are built into objects and dropped, those arenas
// hold tens of megabytes of free pages that the allocator would otherwise
// keep for the life of the process. Costs a few milliseconds: call it where
// a frame is already long (a scene change), not every frame.
void returnFreedMemory();

}  // namespace zuvy
