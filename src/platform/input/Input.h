#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// What the player does with the controls, as game code reads it. The front
// end (keyboard, mouse, touch stick, gamepad) or a scenario feeds it between
// frames; a press or release is seen for the one frame that follows it.
// Screen pixels count from the bottom-left corner, y up.
class Input : public Service, public EngineSystem {
public:
    static constexpr int kPointerButtons = 3;
    // Pointer movement per screen pixel, as "Mouse X"/"Mouse Y" report it.
    static constexpr float kAxisPerPixel = 0.1f;

    // Who holds a pointer button: the pointer itself (a mouse, the first
    // finger, a scenario's `pointer`), a gesture of several fingers, or a
    // controller. Game code sees a button held while any of them holds it,
    // so a controller letting go does not cut short a mouse drag.
    enum class Holder : unsigned { Pointer = 1, Touch = 2, Pad = 4 };

    // "Horizontal" and "Vertical" (each held in -1..1), "Mouse X" and
    // "Mouse Y" (pointer movement since the last frame). Axes hold their
    // value until changed; an unknown name is refused.
    static bool isAxis(std::string_view name);
    bool setAxis(std::string_view name, float value);
    float axis(std::string_view name) const;
    // Whether game code read "Horizontal" or "Vertical" during the last
    // frame: something on screen is being steered with them, so the arrow
    // keys and the pad move it rather than the UI's focus.
    bool moveAxesInUse() const { return moveAxesReadLastFrame_; }

    // Movement of the pointer that counts in "Mouse X"/"Mouse Y" during the
    // next frame only, on top of what the axes hold: what a finger gesture
    // or a controller's stick turns by. Several calls before a frame add up.
    void addPointerMotion(const Vec2& axisUnits);

    // Button 0 primary, 1 secondary, 2 middle. Out-of-range buttons are refused.
    bool setPointerButton(int button, bool down, Holder by = Holder::Pointer);
    bool pointerDown(int button) const;  // went down this frame
    bool pointerHeld(int button) const;
    bool pointerUp(int button) const;  // came up this frame
    bool pointerHeldBy(int button, Holder by) const;

    void setPointerPosition(const Vec2& pixels) { pointer_ = pixels; }
    const Vec2& pointerPosition() const { return pointer_; }

    // Asked for by game code, honoured by the window.
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorLocked() const { return cursorLocked_; }

    // Every axis back to 0 and every held button released (seen as a release).
    void releaseAll();

    void endFrame() override;
    void restart() override;

private:
    struct Button {
        unsigned holders = 0;  // Holder bits
        bool down = false;
        bool up = false;
    };
    static int axisIndex(std::string_view name);
    static bool validButton(int button) { return button >= 0 && button < kPointerButtons; }

    std::array<float, 4> axes_{};
    Vec2 motion_{0, 0};  // "Mouse X"/"Mouse Y" added for the coming frame
    mutable bool moveAxesRead_ = false;
    bool moveAxesReadLastFrame_ = false;
    std::array<Button, kPointerButtons> buttons_{};
    Vec2 pointer_{0, 0};
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
};

template <>
struct DefaultService<Input> {
    static std::unique_ptr<Input> create(Engine& engine);
};

}  // namespace zuvy
