#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuvy {

// A keyboard key by where it sits, as the USB HID usage tables number them
// (the A key is 4 on any layout). The numbers are what the profile stores for
// a remapped key, so they never change; the window's events carry the same
// numbers as scancodes.
using KeyCode = int;

namespace keys {
constexpr KeyCode kNone = 0;
constexpr KeyCode kA = 4, kD = 7, kH = 11, kS = 22, kW = 26;
constexpr KeyCode kReturn = 40, kEscape = 41, kBackspace = 42, kTab = 43, kSpace = 44;
constexpr KeyCode kHome = 74;
constexpr KeyCode kRight = 79, kLeft = 80, kDown = 81, kUp = 82;
constexpr KeyCode kKeypadEnter = 88;
constexpr KeyCode kLeftShift = 225, kRightShift = 229;
}  // namespace keys

// "A", "Space", "Left", "F5", ...; an empty name for a code with none.
std::string keyName(KeyCode code);
// The code of a name as keyName gives it (any letter case), or nothing.
std::optional<KeyCode> keyByName(std::string_view name);

}  // namespace zuvy
