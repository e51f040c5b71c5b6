/*
 * Translates between key codes and their names. keyName works out letters, digits and function
 * keys from runs of consecutive codes and looks the rest up in a table. keyByName has no table of
 * its own: it tries keyName on one code after another, so the two directions cannot disagree.
 */
#include "platform/input/KeyCodes.h"

#include <array>
#include <cctype>
#include <utility>

namespace zuvy {

namespace {

// Keys besides the letters, digits and function keys, which follow in runs.
constexpr std::array<std::pair<KeyCode, std::string_view>, 45> kNamed = {{
    {40, "Return"},         {41, "Escape"},      {42, "Backspace"},  {43, "Tab"},
    {44, "Space"},          {45, "Minus"},       {46, "Equals"},     {47, "LeftBracket"},
    {48, "RightBracket"},   {49, "Backslash"},   {51, "Semicolon"},  {52, "Apostrophe"},
    {53, "Grave"},          {54, "Comma"},       {55, "Period"},     {56, "Slash"},
    {57, "CapsLock"},       {73, "Insert"},      {74, "Home"},       {75, "PageUp"},
    {76, "Delete"},         {77, "End"},         {78, "PageDown"},   {79, "Right"},
    {80, "Left"},           {81, "Down"},        {82, "Up"},         {84, "KeypadDivide"},
    {85, "KeypadMultiply"}, {86, "KeypadMinus"}, {87, "KeypadPlus"}, {88, "KeypadEnter"},
    {89, "Keypad1"},        {90, "Keypad2"},     {91, "Keypad3"},    {92, "Keypad4"},
    {93, "Keypad5"},        {94, "Keypad6"},     {95, "Keypad7"},    {96, "Keypad8"},
    {97, "Keypad9"},        {98, "Keypad0"},     {224, "LeftCtrl"},  {225, "LeftShift"},
    {229, "RightShift"},
}};

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string keyName(KeyCode code) {
    std::string name;
    // The runs do not overlap, so at most one of these lines adds text: 7 gives 'A' + 3, a D, and
    // 62 gives F5.
    if (code >= 4 && code <= 29) name += static_cast<char>('A' + (code - 4));
    if (code >= 30 && code <= 38) name += static_cast<char>('1' + (code - 30));
    if (code == 39) name += '0';
    if (code >= 58 && code <= 69) name.append("F").append(std::to_string(code - 57));
    if (!name.empty()) return name;
    for (const auto& [c, named] : kNamed)
        if (c == code) return std::string(named);
    return {};
}

std::optional<KeyCode> keyByName(std::string_view name) {
    // Codes without a name are skipped, so an empty name finds nothing.
    for (KeyCode code = 4; code <= 231; ++code)
        if (const std::string n = keyName(code); !n.empty() && sameName(n, name)) return code;
    return std::nullopt;
}

}  // namespace zuvy
