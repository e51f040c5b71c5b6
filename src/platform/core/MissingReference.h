#pragma once

#include <stdexcept>
#include <string>

namespace zuvy {

// Raised when code calls through a handle whose target is gone. The engine
// catches it around every callback, logs it once and carries on with the frame.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace zuvy
