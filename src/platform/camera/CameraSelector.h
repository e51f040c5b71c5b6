#pragma once

#include "platform/camera/CameraView.h"

namespace zuvy {

// Decides which camera the screen shows. While a CameraDirector is live,
// the live CameraRig of highest priority (among equals the one enabled
// last); otherwise, or with no live rig, the live Camera of highest depth
// (among equals the one enabled first). Near, far and clear colour always
// come from that camera when there is one.
class CameraSelector {
public:
    static CameraView currentView();
};

}  // namespace zuvy
