#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// The marble activity as the girl's throw drives it. The character belongs
// to the story and the activity to a level above it, which reaches the
// character; the character reaches the activity through this, so neither
// folder includes the other.
class MarbleThrow {
public:
    virtual void InstiateNewMarble() = 0;
    virtual void ThrowMarbleForward() = 0;

    // The running marble activity; a missing one throws MissingReference,
    // like any empty reference the character follows.
    static MarbleThrow& active();
    // Set by the activity when it becomes the one (a weak handle).
    static inline Handle<Component> current;

protected:
    ~MarbleThrow() = default;
};

}  // namespace zuvy
