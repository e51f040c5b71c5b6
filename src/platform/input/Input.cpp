/*
 * Holds axis, button and cursor state between the code that feeds it and the code that reads it.
 * Setters act at once; endFrame then clears press and release flags and the added motion, while
 * axis values and held buttons stay. Each button keeps its holders as bits of one mask, and its
 * edges come from that mask leaving zero or returning to it.
 */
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
    // NaN is refused because std::clamp would pass it on to every later read.
    if (i < 0 || std::isnan(value)) return false;
    // Pointer movement is in whatever units the pointer moved; only the
    // stick-like axes have a range.
    axes_[i] = i < kFirstPointerAxis ? std::clamp(value, -1.0f, 1.0f) : value;
    return true;
}

float Input::axis(std::string_view name) const {
    const int i = axisIndex(name);
    if (i < 0) return 0.0f;
    if (i < kFirstPointerAxis) {
        moveAxesRead_ = true;
        return axes_[i];
    }
    return axes_[i] + motion_[i - kFirstPointerAxis];
}

void Input::addPointerMotion(const Vec2& axisUnits) {
    if (std::isfinite(axisUnits.x) && std::isfinite(axisUnits.y)) motion_ += axisUnits;
}

bool Input::setPointerButton(int button, bool down, Holder by) {
    if (!validButton(button)) return false;
    Button& b = buttons_[button];
    const unsigned before = b.holders;
    const auto bit = static_cast<unsigned>(by);
    // With Pointer (1) holding, Pad (4) joining makes 5 and Pad leaving makes 1 again: neither
    // sets an edge.
    b.holders = down ? before | bit : before & ~bit;
    // Seen as a press when the first holder takes it and as a release when
    // the last lets go.
    if (!before && b.holders) b.down = true;
    // A press and release within one frame leave both flags set, so a quick tap is still seen
    // although pointerHeld is false.
    if (before && !b.holders) b.up = true;
    return true;
}

bool Input::pointerDown(int button) const { return validButton(button) && buttons_[button].down; }
bool Input::pointerHeld(int button) const { return validButton(button) && buttons_[button].holders != 0; }
bool Input::pointerUp(int button) const { return validButton(button) && buttons_[button].up; }

bool Input::pointerHeldBy(int button, Holder by) const {
    return validButton(button) && (buttons_[button].holders & static_cast<unsigned>(by)) != 0;
}

void Input::releaseAll() {
    axes_.fill(0);
    motion_ = Vec2(0, 0);
    for (Button& b : buttons_) {
        if (b.holders) b.up = true;
        b.holders = 0;
    }
}

void Input::endFrame() {
    for (Button& b : buttons_) b.down = b.up = false;
    motion_ = Vec2(0, 0);
    // Handing the flag over here makes moveAxesInUse answer for a whole finished frame, whatever
    // has been read so far in this one.
    moveAxesReadLastFrame_ = std::exchange(moveAxesRead_, false);
}

void Input::restart() {
    axes_.fill(0);
    motion_ = Vec2(0, 0);
    buttons_.fill({});
    pointer_ = Vec2(0, 0);
    cursorVisible_ = true;
    cursorLocked_ = false;
    moveAxesRead_ = moveAxesReadLastFrame_ = false;
}

std::unique_ptr<Input> DefaultService<Input>::create(Engine&) { return std::make_unique<Input>(); }

}  // namespace zuvy
