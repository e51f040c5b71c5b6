#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zuvy {

namespace {
constexpr std::array<std::string_view, 4> kAxisNames{"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
constexpr int kFirstPointerAxis = 2;
}  // namespace

int Input::axisIndex(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<int>(i);
    return -1;
}

bool Input::isAxis(std::string_view name) { return axisIndex(name) >= 0; }

bool Input::setAxis(std::string_view name, float value) {
    const int i = axisIndex(name);
    if (i < 0 || std::isnan(value)) return false;
    // Pointer movement is in whatever units the pointer moved; only the
    // stick-like axes have a range.
    axes_[i] = i < kFirstPointerAxis ? std::clamp(value, -1.0f, 1.0f) : value;
    return true;
}

float Input::axis(std::string_view name) const {
    const int i = axisIndex(name);
    if (i < 0) return 0.0f;
    if (i < kFirstPointerAxis) moveAxesRead_ = true;
    return axes_[i];
}

bool Input::setPointerButton(int button, bool down) {
    if (!validButton(button)) return false;
    Button& b = buttons_[button];
    if (down && !b.held) b.down = true;
    if (!down && b.held) b.up = true;
    b.held = down;
    return true;
}

bool Input::pointerDown(int button) const { return validButton(button) && buttons_[button].down; }
bool Input::pointerHeld(int button) const { return validButton(button) && buttons_[button].held; }
bool Input::pointerUp(int button) const { return validButton(button) && buttons_[button].up; }

void Input::releaseAll() {
    axes_.fill(0);
    for (int i = 0; i < kPointerButtons; ++i) setPointerButton(i, false);
}

void Input::endFrame() {
    for (Button& b : buttons_) b.down = b.up = false;
    moveAxesReadLastFrame_ = std::exchange(moveAxesRead_, false);
}

void Input::restart() {
    axes_.fill(0);
    buttons_.fill({});
    pointer_ = Vec2(0, 0);
    cursorVisible_ = true;
    cursorLocked_ = false;
    moveAxesRead_ = moveAxesReadLastFrame_ = false;
}

std::unique_ptr<Input> DefaultService<Input>::create(Engine&) { return std::make_unique<Input>(); }

}  // namespace zuvy
