#pragma once

#include <memory>

struct SDL_Window;

namespace zuvy::frontend {

// A second GL context on the window, sharing the window context's objects
// (programs, textures, buffers), for GL work on another thread. It is made
// on the window's thread, which keeps its own context current; the thread
// that works with it makes it current there and lets go of it when done.
class SharedGlContext {
public:
    // Needs the window's context current on the calling thread; nullptr when
    // the driver makes none.
    static std::unique_ptr<SharedGlContext> make(SDL_Window* window, void* windowContext);
    ~SharedGlContext();
    SharedGlContext(const SharedGlContext&) = delete;
    SharedGlContext& operator=(const SharedGlContext&) = delete;

    // On the working thread: false when the context cannot be made current.
    bool makeCurrent();
    void release();

private:
    SharedGlContext(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
};

}  // namespace zuvy::frontend
