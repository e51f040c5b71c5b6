// The C library's number text, which the browser build uses for floats, held
// to the standard library's results on the desktop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/CharConv.h"

namespace zuvy {
namespace {

// to_chars writes no terminating zero, so the string is built from the range up to end.
std::string standardText(float v) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

std::string fallbackText(float v) {
    char buffer[64];
    const auto [end, ec] = charconv_fallback::shortest(buffer, buffer + sizeof buffer, v);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

TEST(CharConvFallback, WritesTheStandardsShortestTextForEveryKindOfFloat) {
    // Includes negative zero, the largest float, the smallest normal one and a subnormal, besides
    // sizes on both sides of the switch to an exponent.
    const std::vector<float> values = {
        0.0f,     -0.0f, 1.0f,   -1.0f, 0.1f,       1.0f / 3.0f, 1.0f / 60.0f, 0.0167f,       1e-4f,           1e-5f,
        0.5f,     2.5f,  100.0f, 1e5f,  123456.79f, 16777216.0f, 1e10f,        3.4028235e38f, 1.17549435e-38f, 1e-45f,
        -273.15f, 42.42f};
    for (const float v : values) EXPECT_EQ(fallbackText(v), standardText(v)) << v;
    // "123" needs three characters and only two are offered, so the call must report the lack of
    // room.
    char tiny[2];
    EXPECT_EQ(charconv_fallback::shortest(tiny, tiny + sizeof tiny, 123.0f).ec, std::errc::value_too_large);
}

TEST(CharConvFallback, ReadsWhatTheStandardReadsAndStopsWhereItStops) {
    // Many of these are only partly numbers: "1e" must stop after the 1, "0x10" after the 0, and
    // "+1" and " 1" are refused from the start.
    const std::vector<std::string> texts = {
        "1.5",  "-2e3",  "0.0167", ".5", "5.", "1e", "1e+",          "2.5e-3x",  "0x10",
        "+1",   " 1",    "abc",    "-",  ".",  "",   "3.4028235e38", "16777217", "0.1000000000000000000001",
        "1e39", "-1e39", "1e-50"};
    for (const std::string& text : texts) {
        // Both begin with the same value, which no text here spells.
        float wanted = -7.0f, got = -7.0f;
        const char* first = text.data();
        const char* last = first + text.size();
        const auto standard = std::from_chars(first, last, wanted);
        const auto fallback = charconv_fallback::parse(first, last, got);
        EXPECT_EQ(fallback.ec, standard.ec) << '"' << text << '"';
        // Where reading stopped is compared as an offset: for "2.5e-3x" it is 6, just before the
        // x.
        EXPECT_EQ(fallback.ptr - first, standard.ptr - first) << '"' << text << '"';
        // After an error only the code and the stopping place must agree, not the value.
        if (standard.ec == std::errc()) {
            EXPECT_EQ(got, wanted) << '"' << text << '"';
        }
    }
}

}  // namespace
}  // namespace zuvy
