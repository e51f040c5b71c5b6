#pragma once

#include <string_view>
#include <vector>

#include "app/scenario/ScenarioToken.h"

namespace zuvy::scenario {

// Splits one scenario line into words and quoted strings. A '#' outside a
// string ends the line; strings know only the escapes \" and \\.
class ScenarioLexer {
public:
    // Throws ScenarioError for an unterminated string, an unknown escape or
    // a string glued to the next word.
    static std::vector<ScenarioToken> tokenize(std::string_view line);
};

}  // namespace zuvy::scenario
