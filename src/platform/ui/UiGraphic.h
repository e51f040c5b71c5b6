#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zuvy {

// Anything the UI draws. A raycast target also catches the pointer: a
// click lands on the topmost shown target under it, and whatever lies
// below stays untouched.
class UiGraphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
};

}  // namespace zuvy
