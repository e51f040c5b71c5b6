#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// A pad in the world: the first time something with the tag steps into its
// trigger it shows some objects and hides others (opens a trapdoor, lights
// a sign). Later touches do nothing.
class TouchSwitch : public Component {
public:
    std::string tag = "Player";
    std::vector<Handle<SceneObject>> show;
    std::vector<Handle<SceneObject>> hide;

    void onTriggerEntered(Collider& other) override;

private:
    bool used_ = false;
};

}  // namespace zuvy
