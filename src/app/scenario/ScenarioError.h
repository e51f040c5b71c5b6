#pragma once

#include <stdexcept>
#include <string>

namespace zuvy::scenario {

// A scenario line that cannot be carried out: unknown command, target, field
// or operation, an argument of the wrong kind. The runner prints it as that
// line's error and goes on with the next line.
class ScenarioError : public std::runtime_error {
public:
    explicit ScenarioError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace zuvy::scenario
