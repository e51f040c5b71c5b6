#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// The size of the drawing surface in pixels. The window keeps it up to
// date; headless runs draw nothing and use the UI's reference size.
class Screen : public Service {
public:
    static constexpr Vec2 kDefaultSize{1280, 720};

    const Vec2& size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    // Sizes below one pixel are refused: everything divides by them.
    bool setSize(const Vec2& pixels);

    // The edges a notch or a rounded corner takes, in pixels of the size
    // above: the UI keeps its elements inside what is left. Zero on a
    // desktop window; the browser passes what the page reports.
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Insets&) const = default;
    };
    // Negative or non-finite edges, or edges leaving less than half the
    // screen either way, are refused (and the insets kept as they were).
    bool setSafeInsets(const Insets& insets);
    const Insets& safeInsets() const { return insets_; }
    // The screen's rectangle of `screenSize` pixels less the insets, scaled
    // from this screen's size to that one.
    void safeArea(const Vec2& screenSize, Vec2& min, Vec2& max) const;

    // What the player asked of the window in the settings. The window
    // follows each new request; headless runs only keep it.
    struct WindowMode {
        bool fullscreen = false;
        Vec2 size = kDefaultSize;  // the window's size when not full screen
        bool operator==(const WindowMode&) const = default;
    };
    void requestWindow(const WindowMode& mode);
    const WindowMode& windowMode() const { return mode_; }
    // Counts the requests, so the window sees each new one once.
    std::uint64_t windowRequests() const { return requests_; }

    // How often the window shows a picture: as often as the display does
    // (60 a second where it does not say), 30 a second to save the battery,
    // or as fast as it can (measurements).
    enum class Pacing { Display, BatterySaver, Unlimited };
    void setPacing(Pacing pacing) { pacing_ = pacing; }
    Pacing pacing() const { return pacing_; }

    // The world's picture against the screen, along each side: 1 as many
    // pixels, 0.5 a quarter of them, stretched under the UI, which stays
    // sharp. 0 leaves the choice to the window, which makes it from how long
    // its frames take. Anything else is held to kMinRenderScale..1.
    static constexpr float kMinRenderScale = 0.25f;
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }

private:
    Vec2 size_ = kDefaultSize;
    Insets insets_;
    WindowMode mode_;
    std::uint64_t requests_ = 0;
    Pacing pacing_ = Pacing::Display;
    float renderScale_ = 0;
};

template <>
struct DefaultService<Screen> {
    static std::unique_ptr<Screen> create(Engine& engine);
};

}  // namespace zuvy
