#include "app/scenario/TextPattern.h"

// The standard library's regex headers trip a false maybe-uninitialized
// warning of this compiler at -O1 and above; it is theirs, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

#include "app/scenario/ScenarioError.h"

namespace zuvy::scenario {

struct TextPattern::Compiled {
    std::regex re;
};

TextPattern::TextPattern(const std::string& pattern) : pattern_(pattern), compiled_(std::make_unique<Compiled>()) {
    try {
        // The library's polynomial matcher cannot hang on a pattern that
        // backtracks badly ("(a+)+$"); it refuses back-references, which
        // only the backtracking one can match.
        // (The browser build's C++ library has only the backtracking one.)
#ifdef __GLIBCXX__
        try {
            compiled_->re = std::regex(pattern, std::regex::ECMAScript | std::regex_constants::__polynomial);
        } catch (const std::regex_error& e) {
            if (e.code() != std::regex_constants::error_complexity) throw;
            compiled_->re = std::regex(pattern, std::regex::ECMAScript);
        }
#else
        compiled_->re = std::regex(pattern, std::regex::ECMAScript);
#endif
    } catch (const std::regex_error& e) {
        throw ScenarioError("bad regular expression \"" + pattern + "\": " + e.what());
    }
}

TextPattern::~TextPattern() = default;

bool TextPattern::matchesWhole(const std::string& text) const {
    try {
        return std::regex_match(text, compiled_->re);
    } catch (const std::regex_error& e) {
        throw ScenarioError("the regular expression \"" + pattern_ + "\" is too costly for this text: " + e.what());
    }
}

}  // namespace zuvy::scenario
