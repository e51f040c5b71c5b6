#pragma once

#include <memory>
#include <string>

namespace zuvy::scenario {

// A regular expression (ECMAScript syntax) matched against a whole text.
class TextPattern {
public:
    // Throws ScenarioError for a pattern that does not compile.
    explicit TextPattern(const std::string& pattern);
    ~TextPattern();
    TextPattern(const TextPattern&) = delete;
    TextPattern& operator=(const TextPattern&) = delete;

    // Throws ScenarioError when matching would take too much (a pattern that
    // backtracks without end on this text).
    bool matchesWhole(const std::string& text) const;

private:
    struct Compiled;
    std::string pattern_;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace zuvy::scenario
