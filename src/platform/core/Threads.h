#pragma once

#include <future>
#include <utility>

// The build says whether services may run work on threads of their own
// (ZUVY_THREADS, 1 unless the build sets it). The browser build has one
// thread, so that any static host can serve it without cross-origin
// isolation; there the services do the same work on the calling thread, at
// the points where the frame would otherwise wait for their threads, and
// their callers cannot tell the difference.
#ifndef ZUVY_THREADS
#define ZUVY_THREADS 1
#endif

namespace zuvy {

inline constexpr bool kOwnThreads = ZUVY_THREADS != 0;

// `task` started on a thread of its own where there are threads, else run
// when its result is first asked for.
template <class Task>
auto runAhead(Task&& task) {
    return std::async(kOwnThreads ? std::launch::async : std::launch::deferred, std::forward<Task>(task));
}

}  // namespace zuvy
