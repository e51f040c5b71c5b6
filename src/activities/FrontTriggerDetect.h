#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// On the trigger volume in front of the girl: touching an obstacle or a chaser
// with it ends the run with the fall forward ("Die2").
class FrontTriggerDetect : public Component {
public:
    void onTriggerEntered(Collider& other) override;
};

}  // namespace zuvy
