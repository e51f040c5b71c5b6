#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// A 2D trigger that takes the player to the car game once something of the
// ground ("Land") comes into it.
class check_Dropping : public Component {
public:
    void onTriggerEntered2D(Collider2D& other) override;
};

}  // namespace zuvy
