/*
 * Prepares scenario literals for comparison with field values and compares them. fitToType turns a
 * string into a colour or vector when the field's type asks for one, and valuesMatch decides
 * whether two values are equal. Text that does not parse stays a string and raises no error here,
 * so callers must not assume the result has the field's type.
 */
#include "app/scenario/FieldValues.h"
#include "platform/core/CharConv.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace zuvy::scenario {

namespace {

std::optional<Color> parseHexColour(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    // Alpha stays 1 unless the nine-character form overwrites it: #ff8000 gives 1, 128/255 (about
    // 0.502), 0 and alpha 1.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned v = 0;
        const char* b = s.data() + 1 + i * 2;
        auto [p, ec] = std::from_chars(b, b + 2, v, 16);
        if (ec != std::errc() || p != b + 2) return std::nullopt;
        parts[i] = static_cast<float>(v) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// "1, 2, 3", "(1 2 3)" or "[1, 2]".
std::optional<std::vector<float>> parseNumbers(const std::string& s) {
    std::vector<float> out;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '(' || s[i] == ')' || s[i] == '[' || s[i] == ']'))
            ++i;
    };
    skip();
    while (i < s.size()) {
        float v = 0;
        const char* b = s.data() + i;
        auto [p, ec] = fromChars(b, s.data() + s.size(), v);
        // One bad number discards the whole list. The p == b test also keeps the loop from
        // spinning on a character that starts no number.
        if (ec != std::errc() || p == b || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        i = static_cast<std::size_t>(p - s.data());
        skip();
    }
    return out;
}

}  // namespace

Value fitToType(const TypeDesc* type, const Value& literal) {
    if (!type || !literal.is<std::string>()) return literal;
    const std::string& s = literal.as<std::string>();
    if (type->kind == TypeKind::Colour) {
        if (auto c = parseHexColour(s)) return Value(*c);
        if (auto n = parseNumbers(s); n && (n->size() == 3 || n->size() == 4))
            return Value(Color{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f});
    } else if (type->kind == TypeKind::Vector3 || type->kind == TypeKind::Vector2) {
        // A two-part vector is carried as a Vec3 with z at 0, so "1, 2" becomes (1, 2, 0).
        const std::size_t want = type->kind == TypeKind::Vector3 ? 3 : 2;
        if (auto n = parseNumbers(s); n && n->size() == want)
            return Value(Vec3((*n)[0], (*n)[1], want == 3 ? (*n)[2] : 0.0f));
    }
    return literal;
}

bool valuesMatch(const Value& got, const Value& expected, float tolerance) {
    if (got.is<Color>() && expected.is<Color>()) {
        const Color& a = got.as<Color>();
        const Color& b = expected.as<Color>();
        // Alpha counts like the other channels. #808080 holds 128/255, about 0.002 above 0.5, so
        // at the default tolerance of 1e-4 it does not match a channel of 0.5.
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }
    // A bool is not a number here, whatever the storage says.
    if (got.is<bool>() != expected.is<bool>()) return false;
    return got.matches(expected, tolerance);
}

}  // namespace zuvy::scenario
