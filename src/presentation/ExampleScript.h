#pragma once

#include "platform/camera/TopDownCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"

namespace zuvy {

// Two sliders that set the top-down camera on the same object: its height
// above the rig and its distance behind it.
class ExampleScript : public Component {
public:
    Handle<Slider> heightSlider;
    Handle<Slider> depthSlider;
    Handle<TopDownCamera> cam;  // found on the own object at the first frame

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace zuvy
