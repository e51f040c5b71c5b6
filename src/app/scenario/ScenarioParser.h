#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/ScenarioToken.h"

namespace zuvy::scenario {

// One command line of a script, as written. `error` is set (and `tokens` may
// be incomplete) when the line cannot even be split into words.
struct ScenarioLine {
    int number = 0;
    std::vector<ScenarioToken> tokens;
    std::string error;
};

// Splits a script into its command lines; blank and comment-only lines are
// dropped, so every line returned is one the runner must carry out.
class ScenarioParser {
public:
    static std::vector<ScenarioLine> parse(std::string_view text);
};

}  // namespace zuvy::scenario
