#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"
#include "platform/input/KeyMap.h"

namespace zuvy {

class Engine;

// A game controller's two sticks and its right shoulder button (its other
// buttons go through KeyMap).
//
// The left stick moves: the front end adds it into "Horizontal" and
// "Vertical" with the keys. Pushed well over, it also steps the UI's focus
// the way the d-pad does. Either, held, steps again and again as a held key
// repeats: after kRepeatDelay, then every kRepeatInterval (a d-pad press
// steps by itself through KeyMap; the repeats are made here). The focus
// refuses such steps while something on screen is steered with the move
// axes, so in play the stick and the d-pad only move the girl.
//
// The right stick turns the camera as a drag with the secondary pointer
// button does: out of its dead zone it holds that button and moves
// "Mouse X"/"Mouse Y" at a steady rate per second, whatever the frame rate.
// Pushed out while the right shoulder button is held, it pans instead, as a
// drag with the middle button does: it holds that button and moves the
// pointer against the push at a steady rate, so the view slides the way the
// stick leans. A push keeps its kind until the stick is back in the middle.
// Pressing the stick in is a click of the secondary button, which brings a
// panned camera back to whom it follows.
class Gamepad : public Service, public EngineSystem {
public:
    enum class Stick { Left, Right };

    // Raw push below this reads 0; past it the push is rescaled so that a
    // full push still reads 1.
    static constexpr float kDeadZone = 0.2f;
    // A push of this much (after the dead zone) steps the focus; it steps
    // again without waiting only once the push has fallen below the release.
    static constexpr float kFocusPush = 0.5f;
    static constexpr float kFocusRelease = 0.3f;
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;
    // "Mouse X" units a second at a full push: a mouse sliding 600 pixels a
    // second, one unit a frame at 60 frames a second.
    static constexpr float kTurnPerSecond = 60.0f;
    // Pointer pixels a second at a full push while panning: a mouse
    // dragging 600 pixels a second with the middle button.
    static constexpr float kPanPixelsPerSecond = 600.0f;

    explicit Gamepad(Engine& engine) : engine_(engine) {}

    static float deadZoned(float raw);
    // Each way in -1..1 (beyond is clamped), y up, as the stick reports it.
    void setStick(Stick stick, const Vec2& raw);
    // After the dead zone.
    Vec2 stick(Stick stick) const;
    void setStickPressed(Stick stick, bool down);
    bool stickPressed(Stick stick) const { return stick == Stick::Right && rightPressed_; }
    // The right shoulder button: the right stick pans while it is held.
    void setPanHeld(bool down);
    bool panHeld() const { return panHeld_; }
    // Sticks centred and let go (the controller went away).
    void releaseAll();

    // What takes the stick's focus steps: the UI's focus registers itself
    // when the program loads. Input maps the stick to commands and knows
    // nothing of screens; without a taker the steps go nowhere.
    using FocusTaker = void (*)(Engine& engine, Command step);
    static void setFocusTaker(FocusTaker taker) { focusTaker_ = taker; }

    // The right stick's turn or pan for this frame, and the focus steps.
    void beginFrame() override;
    void restart() override;

private:
    enum class RightPush { None, Turn, Pan };
    struct Way {
        Command command = Command::None;
        bool stepped = false;  // its press stepped already (the d-pad's)
    };
    void holdButtons();
    Way heldWay() const;
    void stepFocus(float dt);
    void takeStep(Command step);

    static inline FocusTaker focusTaker_ = nullptr;

    Engine& engine_;
    Vec2 left_{0, 0};
    Vec2 right_{0, 0};
    bool rightPressed_ = false;
    bool panHeld_ = false;
    RightPush rightPush_ = RightPush::None;
    Command stepping_ = Command::None;
    float nextStepIn_ = 0;
};

template <>
struct DefaultService<Gamepad> {
    static std::unique_ptr<Gamepad> create(Engine& engine);
};

}  // namespace zuvy
