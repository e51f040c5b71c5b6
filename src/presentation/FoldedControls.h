#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

class SceneObject;

// Controls the player needs now and then (the camera's height and distance)
// kept folded behind one small button, so they cover nothing of the level
// until asked for. While a panel is up (a level's start, pause, fail or
// reward) the button and the controls both go: they belong to play.
class FoldedControls : public Component {
public:
    Handle<SceneObject> toggle;
    std::vector<Handle<SceneObject>> content;
    bool folded = true;

    // The toggle button's action: unfold, or fold again.
    void Toggle();
    void onFrame() override;

private:
    void show(bool panelUp);
};

}  // namespace zuvy
