/*
 * Finds a controller's parameters and states by name in a linear scan that gives -1 on a miss, and
 * tells whether a transition waits on a trigger.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace zuvy {

// False for an empty condition list.
bool AnimatorController::Transition::hasTrigger() const {
    return std::any_of(conditions.begin(), conditions.end(),
                       [](const Condition& c) { return c.test == Condition::Test::TriggerSet; });
}

int AnimatorController::parameterIndex(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

}  // namespace zuvy
