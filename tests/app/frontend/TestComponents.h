#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy::test {

// A menu's panel navigation in miniature: each press shows one panel,
// hides another and is counted.
class PanelSwitch : public Component {
public:
    Handle<SceneObject> show;
    Handle<SceneObject> hide;
    int presses = 0;
    void Switch();
};

// Walks its object over the ground by the "Horizontal" and "Vertical"
// axes on the fixed step, as a character controller would.
class AxisWalker : public Component {
public:
    float speed = 3;
    void onFixedStep() override;
};

}  // namespace zuvy::test
