#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// The switch of the cut-scene camera system. While a director is live
// (enabled, on an active object) the screen shows the best live CameraRig
// instead of the plain cameras; switching its object off hands the view
// back to them.
class CameraDirector : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace zuvy
