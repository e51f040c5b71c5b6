#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// Shows some objects and hides others, once, as soon as the watched object
// is shown. A level uses it to hold back what must wait for play to begin
// (the in-play controls appear): a follower whose delay counts from its
// first frame would otherwise start while the player still reads the
// level's panel, so a stand-in waits in his place until then.
class ShowWhenShown : public Component {
public:
    Handle<SceneObject> watched;
    std::vector<Handle<SceneObject>> objects;
    std::vector<Handle<SceneObject>> hide;

    void onFrame() override;

private:
    bool done_ = false;
};

}  // namespace zuvy
