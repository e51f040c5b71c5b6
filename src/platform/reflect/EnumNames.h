#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zuvy {

// The words data uses for the values of an enumeration. Scenes and scenarios
// write "radial360" rather than a number, so a typo is an error that lists
// the words that would have worked.
template <class E, std::size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(std::array<std::pair<E, const char*>, N> entries) : entries_(entries) {}

    const char* name(E value) const {
        for (const auto& [v, n] : entries_)
            if (v == value) return n;
        return "?";
    }

    std::optional<E> parse(std::string_view word) const {
        for (const auto& [v, n] : entries_)
            if (word == n) return v;
        return std::nullopt;
    }

    // The sentence a refused word gets: "expects one of a, b, c, got \"x\"".
    std::string refusal(std::string_view word) const {
        std::string out = "expects one of ";
        for (std::size_t i = 0; i < N; ++i) {
            if (i) out += ", ";
            out += entries_[i].second;
        }
        out += ", got \"";
        out += word;
        out += '"';
        return out;
    }

    // Parses `word` into `out`; returns the refusal, or "" when it took it.
    std::string assign(E& out, std::string_view word) const {
        if (auto v = parse(word)) {
            out = *v;
            return {};
        }
        return refusal(word);
    }

private:
    std::array<std::pair<E, const char*>, N> entries_;
};

}  // namespace zuvy
