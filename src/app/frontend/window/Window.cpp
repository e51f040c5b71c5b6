#include "app/frontend/window/Window.h"

#include <SDL.h>
#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <unistd.h>
#include <cstdlib>
#include "app/frontend/gl/GlApi.h"

#include <cstdlib>

#include "app/frontend/gl/SharedGlContext.h"
#include "app/frontend/window/SystemAllocations.h"

namespace zuvy::frontend {

namespace {

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& whyNot,
                                     const std::function<void()>& displayFound) {
    const SystemAllocations system;
    // Without a Wayland session, probing for one only prints the window
    // system's own complaint ahead of ours; X and the off-screen driver are
    // what is left to try.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // (In the browser the page's canvas is the one driver.)
    if (!kGlEs && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen,dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = sdlError("no display to open a window on");
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !config.allowOffscreen) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        whyNot = "no display to open a window on";
        return nullptr;
    }
    if (displayFound) displayFound();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          config.width, config.height, flags);
    if (!window) {
        whyNot = sdlError("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        whyNot = sdlError("no OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    // Any shape a player drags it to, down to where the UI still fits.
    SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
    keepSystemLibrariesLoaded();
    const SystemAllocations system;
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas's drawing buffer itself (the pixel ratio
    // capped for fill rate). SDL's figure is the uncapped one, and drawing
    // to it would show only the lower-left part of the picture.
    if (emscripten_get_canvas_element_size("#canvas", &size.x, &size.y) == EMSCRIPTEN_RESULT_SUCCESS) return size;
#endif
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Window::setMode(bool fullscreen, glm::ivec2 size) {
    const SystemAllocations system;
    if (fullscreen) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, std::max(size.x, kMinimumWidth), std::max(size.y, kMinimumHeight));
}

bool Window::hidden() const { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0; }

double Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

void Window::swap() {
    const SystemAllocations system;
    SDL_GL_SwapWindow(window_);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The start-up benchmark (bench/startup.sh) learns here that the first frame is on screen.
        if (const char* fd = std::getenv("ZUVY_FIRST_FRAME_FD")) {
            [[maybe_unused]] const ssize_t told = ::write(std::atoi(fd), "1", 1);
        }
    }
}

std::unique_ptr<SharedGlContext> Window::shareContext() { return SharedGlContext::make(window_, context_); }

std::string Window::rendererName() const {
    const auto* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}

}  // namespace zuvy::frontend
