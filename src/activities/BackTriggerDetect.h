#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// On the trigger volume behind the girl: a chaser or an obstacle touching it
// ends the run with the fall backward ("Die").
class BackTriggerDetect : public Component {
public:
    void onTriggerEntered(Collider& other) override;
};

}  // namespace zuvy
