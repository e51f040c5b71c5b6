#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace zuvy {

namespace {
constexpr int kSecondary = 1;
constexpr int kMiddle = 2;

float clampedRaw(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
}  // namespace

float Gamepad::deadZoned(float raw) {
    const float v = clampedRaw(raw);
    if (std::abs(v) < kDeadZone) return 0;
    return (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone);
}

void Gamepad::setStick(Stick stick, const Vec2& raw) {
    const Vec2 v(deadZoned(raw.x), deadZoned(raw.y));
    if (v != Vec2(0)) engine_.service<KeyMap>().used(MoveDevice::Pad);
    if (stick == Stick::Left) {
        left_ = v;
        // A new way steps at once, as a d-pad press does.
        stepFocus(0);
        return;
    }
    right_ = v;
    if (right_ == Vec2(0, 0)) {
        rightPush_ = RightPush::None;
    } else if (rightPush_ == RightPush::None) {
        rightPush_ = panHeld_ ? RightPush::Pan : RightPush::Turn;
    }
    holdButtons();
}

Vec2 Gamepad::stick(Stick stick) const { return stick == Stick::Left ? left_ : right_; }

void Gamepad::setStickPressed(Stick stick, bool down) {
    if (stick != Stick::Right) return;
    rightPressed_ = down;
    holdButtons();
}

void Gamepad::setPanHeld(bool down) {
    if (down) engine_.service<KeyMap>().used(MoveDevice::Pad);
    panHeld_ = down;
}

void Gamepad::holdButtons() {
    Input& input = engine_.service<Input>();
    input.setPointerButton(kSecondary, rightPressed_ || rightPush_ == RightPush::Turn, Input::Holder::Pad);
    input.setPointerButton(kMiddle, rightPush_ == RightPush::Pan, Input::Holder::Pad);
}

void Gamepad::releaseAll() {
    left_ = right_ = Vec2(0, 0);
    rightPressed_ = false;
    panHeld_ = false;
    rightPush_ = RightPush::None;
    holdButtons();
    stepping_ = Command::None;
}

void Gamepad::beginFrame() {
    // The pad works the camera and the menus in the player's time, also
    // while the game is paused; a window out of focus runs frames of 0.
    const float dt = engine_.clock().unscaledDeltaTime();
    Input& input = engine_.service<Input>();
    if (rightPush_ == RightPush::Turn) input.addPointerMotion(right_ * kTurnPerSecond * dt);
    if (rightPush_ == RightPush::Pan)
        input.setPointerPosition(input.pointerPosition() - right_ * kPanPixelsPerSecond * dt);
    stepFocus(dt);
}

Gamepad::Way Gamepad::heldWay() const {
    // Held on its way while it still leans that way more than across, so a
    // push near the diagonal does not flicker between two ways.
    if (stepping_ != Command::None) {
        const bool sideways = stepping_ == Command::MoveLeft || stepping_ == Command::MoveRight;
        const float sign = stepping_ == Command::MoveRight || stepping_ == Command::MoveUp ? 1.0f : -1.0f;
        const float along = (sideways ? left_.x : left_.y) * sign;
        const float across = std::abs(sideways ? left_.y : left_.x);
        if (along >= kFocusRelease && across <= 2 * along) return {stepping_, false};
    }
    if (std::max(std::abs(left_.x), std::abs(left_.y)) >= kFocusPush) {
        if (std::abs(left_.x) >= std::abs(left_.y))
            return {left_.x > 0 ? Command::MoveRight : Command::MoveLeft, false};
        return {left_.y > 0 ? Command::MoveUp : Command::MoveDown, false};
    }
    return {engine_.service<KeyMap>().heldPadWay(), true};
}

void Gamepad::stepFocus(float dt) {
    const Way want = heldWay();
    if (want.command != stepping_) {
        stepping_ = want.command;
        nextStepIn_ = kRepeatDelay;
        if (want.command == Command::None) return;
        // The stick steps at once; a d-pad press stepped as it went down,
        // just before this frame, whose time already counts towards the repeat.
        if (!want.stepped) {
            takeStep(want.command);
            return;
        }
    }
    if (stepping_ == Command::None || dt <= 0) return;
    nextStepIn_ -= dt;
    if (nextStepIn_ > 0) return;
    nextStepIn_ += kRepeatInterval;
    takeStep(stepping_);
}

void Gamepad::takeStep(Command step) {
    if (focusTaker_) focusTaker_(engine_, step);
}

void Gamepad::restart() {
    left_ = right_ = Vec2(0, 0);
    rightPressed_ = false;
    panHeld_ = false;
    rightPush_ = RightPush::None;
    stepping_ = Command::None;
    nextStepIn_ = 0;
}

std::unique_ptr<Gamepad> DefaultService<Gamepad>::create(Engine& engine) { return std::make_unique<Gamepad>(engine); }

}  // namespace zuvy
