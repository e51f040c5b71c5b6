#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace zuvy {

namespace {
constexpr int kSecondary = 1;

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
    holdSecondary();
}

Vec2 Gamepad::stick(Stick stick) const { return stick == Stick::Left ? left_ : right_; }

void Gamepad::setStickPressed(Stick stick, bool down) {
    if (stick != Stick::Right) return;
    rightPressed_ = down;
    holdSecondary();
}

void Gamepad::holdSecondary() {
    const bool hold = rightPressed_ || right_ != Vec2(0, 0);
    engine_.service<Input>().setPointerButton(kSecondary, hold, Input::Holder::Pad);
}

void Gamepad::releaseAll() {
    left_ = right_ = Vec2(0, 0);
    rightPressed_ = false;
    holdSecondary();
    stepping_ = Command::None;
}

void Gamepad::beginFrame() {
    // The pad works the camera and the menus in the player's time, also
    // while the game is paused; a window out of focus runs frames of 0.
    const float dt = engine_.clock().unscaledDeltaTime();
    if (right_ != Vec2(0, 0)) engine_.service<Input>().addPointerMotion(right_ * kTurnPerSecond * dt);
    stepFocus(dt);
}

Command Gamepad::heldWay() const {
    // Held on its way while it still leans that way more than across, so a
    // push near the diagonal does not flicker between two ways.
    if (stepping_ != Command::None) {
        const bool sideways = stepping_ == Command::MoveLeft || stepping_ == Command::MoveRight;
        const float sign = stepping_ == Command::MoveRight || stepping_ == Command::MoveUp ? 1.0f : -1.0f;
        const float along = (sideways ? left_.x : left_.y) * sign;
        const float across = std::abs(sideways ? left_.y : left_.x);
        if (along >= kFocusRelease && across <= 2 * along) return stepping_;
    }
    if (std::max(std::abs(left_.x), std::abs(left_.y)) < kFocusPush) return Command::None;
    if (std::abs(left_.x) >= std::abs(left_.y)) return left_.x > 0 ? Command::MoveRight : Command::MoveLeft;
    return left_.y > 0 ? Command::MoveUp : Command::MoveDown;
}

void Gamepad::stepFocus(float dt) {
    const Command want = heldWay();
    if (want != stepping_) {
        stepping_ = want;
        nextStepIn_ = kRepeatDelay;
        if (want != Command::None) takeStep(want);
        return;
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
    stepping_ = Command::None;
    nextStepIn_ = 0;
}

std::unique_ptr<Gamepad> DefaultService<Gamepad>::create(Engine& engine) { return std::make_unique<Gamepad>(engine); }

}  // namespace zuvy
