#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

// Number text for floating-point values: std::from_chars and std::to_chars
// where the C++ library has their floating-point overloads (the desktop's),
// the same results built from the C library where it does not (the browser
// build's LLVM 14 library has only the integer ones): plain decimal or
// exponent text in, the shortest text that reads back as the same value
// out. Callers use zuvy::fromChars/toChars.

#if defined(__cpp_lib_to_chars) || defined(__GLIBCXX__)
#define ZUVY_STD_FLOAT_CHARCONV 1
#else
#define ZUVY_STD_FLOAT_CHARCONV 0
#endif

namespace zuvy {

// Compiled everywhere, so the desktop's tests hold it to the standard's
// results; only a library without them uses it.
namespace charconv_fallback {

template <class T>
T readBack(const char* text, char** end) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

// What from_chars takes in its general format: digits with an optional
// point, an optional exponent, an optional leading '-'. strtod takes more
// (spaces, '+', hexadecimal), so the text is cut to the longest prefix of
// that shape first.
inline std::size_t decimalPrefix(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* digitsFrom = p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    bool digits = p != digitsFrom;
    if (p != last && *p == '.') {
        const char* afterPoint = ++p;
        while (p != last && *p >= '0' && *p <= '9') ++p;
        digits = digits || p != afterPoint;
    }
    if (!digits) return 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* expFrom = e;
        while (e != last && *e >= '0' && *e <= '9') ++e;
        if (e != expFrom) p = e;
    }
    return static_cast<std::size_t>(p - first);
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const std::size_t length = decimalPrefix(first, last);
    if (length == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, length);
    char* end = nullptr;
    errno = 0;
    const T parsed = readBack<T>(text.c_str(), &end);
    if (errno == ERANGE) return {first + length, std::errc::result_out_of_range};
    value = parsed;
    return {first + (end - text.c_str()), std::errc()};
}

// The fewest significant digits that read back as `value`, written as a
// plain decimal or with an exponent, whichever is shorter (plain on a tie).
template <class T>
std::to_chars_result shortest(char* first, char* last, T value) {
    constexpr int kMostDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char best[400] = {};
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        char scientific[64];
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        if (readBack<T>(scientific, nullptr) != value && digits < kMostDigits) continue;
        const char* e = std::strchr(scientific, 'e');
        const int exponent = e ? std::atoi(e + 1) : 0;
        char fixed[400];
        std::snprintf(fixed, sizeof fixed, "%.*f", exponent >= digits - 1 ? 0 : digits - 1 - exponent,
                      static_cast<double>(value));
        std::strcpy(best, std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific);
        break;
    }
    const std::size_t length = std::strlen(best);
    if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
    std::memcpy(first, best, length);
    return {first + length, std::errc()};
}

}  // namespace charconv_fallback

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_integral_v<T> || ZUVY_STD_FLOAT_CHARCONV) {
        return std::from_chars(first, last, value);
    } else {
        return charconv_fallback::parse(first, last, value);
    }
}

// Only the general format (fixed or scientific) is asked for.
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value, std::chars_format format) {
    if constexpr (ZUVY_STD_FLOAT_CHARCONV) {
        return std::from_chars(first, last, value, format);
    } else {
        return charconv_fallback::parse(first, last, value);
    }
}

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
    if constexpr (std::is_integral_v<T> || ZUVY_STD_FLOAT_CHARCONV) {
        return std::to_chars(first, last, value);
    } else {
        return charconv_fallback::shortest(first, last, value);
    }
}

}  // namespace zuvy
