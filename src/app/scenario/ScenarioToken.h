#pragma once

#include <string>

namespace zuvy::scenario {

// One word or quoted string of a scenario line. Quoting matters: a quoted
// "12" is text, an unquoted 12 is a number.
struct ScenarioToken {
    std::string text;
    bool quoted = false;
};

}  // namespace zuvy::scenario
