#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// Shows its objects, once, as soon as the watched object is shown. A level
// uses it to hold back what must wait for play to begin (the in-play
// controls appear): a follower whose delay counts from its first frame
// would otherwise start while the player still reads the level's panel.
class ShowWhenShown : public Component {
public:
    Handle<SceneObject> watched;
    std::vector<Handle<SceneObject>> objects;

    void onFrame() override;

private:
    bool done_ = false;
};

}  // namespace zuvy
