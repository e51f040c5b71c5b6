#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"

struct SDL_Window;

namespace zuvy::frontend {

class SharedGlContext;

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Off for measurements and tests: a swap that waits for the display
    // would hide what a frame costs.
    bool vsync = true;
    std::string title = "Zuvy Girl";
    // Accept a window nobody can see (SDL's offscreen driver, used where
    // there is no display): right for a screenshot, wrong for play.
    bool allowOffscreen = false;
};

// The game's window with its OpenGL 3.3 core context. Owning one keeps
// SDL's video subsystem up.
class Window {
public:
    // The smallest a player can make it, as the command line allows.
    static constexpr int kMinimumWidth = 320;
    static constexpr int kMinimumHeight = 240;

    // The window, or nullptr with `whyNot` saying in one line what failed
    // (no display, no GL 3.3, ...). `displayFound` runs as soon as there is
    // a display to open it on, before the window and its context are made
    // (which takes a good while): work that can run beside that starts there.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& whyNot,
                                        const std::function<void()>& displayFound = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in pixels of what GL draws into (differs from the window size
    // on high-density displays).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void setFullscreen(bool on);
    // Full screen, or a window of `size` pixels where the desktop has room.
    void setMode(bool fullscreen, glm::ivec2 size);
    void swap();
    // Minimised or hidden: nothing drawn would be seen.
    bool hidden() const;
    // Pictures a second the window's display shows; 60 where it does not say.
    double refreshRate() const;
    SDL_Window* sdl() const { return window_; }
    // A context sharing this window's GL objects, for another thread; nullptr
    // when the driver makes none. Call on the window's thread.
    std::unique_ptr<SharedGlContext> shareContext();
    // The renderer GL reports, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string rendererName() const;

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
    bool shownOnce_ = false;
};

}  // namespace zuvy::frontend
