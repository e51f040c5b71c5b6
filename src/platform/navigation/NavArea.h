#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// Marks the solid colliders of its object and of the object's children as
// input of the navigation mesh: ground to walk on, or, with `obstacle` set,
// volumes that agents go around. The mesh is built when a scene is loaded
// and rebuilt at the next fixed step after a marker is switched on or off.
class NavArea : public Component {
public:
    bool obstacle = false;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace zuvy
