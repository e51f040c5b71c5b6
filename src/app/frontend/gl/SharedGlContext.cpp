#include "app/frontend/gl/SharedGlContext.h"

#include <SDL.h>

#include <mutex>

#include "app/frontend/window/SystemAllocations.h"

namespace zuvy::frontend {

namespace {

// SDL swaps the window system's error handler in and out around making a
// context current, which is not safe on two threads at once: every call
// here takes its turn.
std::mutex& sdlContextCalls() {
    static std::mutex calls;
    return calls;
}

}  // namespace

std::unique_ptr<SharedGlContext> SharedGlContext::make(SDL_Window* window, void* windowContext) {
    const std::lock_guard turn(sdlContextCalls());
    const SystemAllocations system;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Making a context makes it current; the window's thread goes on with its own.
    SDL_GL_MakeCurrent(window, windowContext);
    if (!context) return nullptr;
    return std::unique_ptr<SharedGlContext>(new SharedGlContext(window, context));
}

SharedGlContext::~SharedGlContext() {
    // No turn to take: a context that is current nowhere is let go of
    // without the error handler being touched, and that takes a while.
    const SystemAllocations system;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

bool SharedGlContext::makeCurrent() {
    const std::lock_guard turn(sdlContextCalls());
    const SystemAllocations system;
    return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

void SharedGlContext::release() {
    const std::lock_guard turn(sdlContextCalls());
    const SystemAllocations system;
    SDL_GL_MakeCurrent(window_, nullptr);
}

}  // namespace zuvy::frontend
