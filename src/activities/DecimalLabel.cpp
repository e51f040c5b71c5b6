/*
 * Trims blanks from both ends of the label and parses what is left, throwing std::invalid_argument
 * unless the whole remainder is one int.
 */
#include "activities/DecimalLabel.h"

#include <charconv>
#include <stdexcept>

#include "platform/core/SceneObject.h"

namespace zuvy {

int readDecimalLabel(const Text& label) {
    const std::string& s = label.text;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t from = 0, to = s.size();
    while (from < to && blank(s[from])) ++from;
    while (to > from && blank(s[to - 1])) --to;
    int value = 0;
    const char* first = s.data() + from;
    const char* last = s.data() + to;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it can't use: "12a" leaves end before last, and "+5"
    // fails outright.
    if (from == to || error != std::errc() || end != last)
        throw std::invalid_argument("label '" + label.gameObject().path() + "' holds \"" + s +
                                    "\", not a whole number");
    return value;
}

}  // namespace zuvy
