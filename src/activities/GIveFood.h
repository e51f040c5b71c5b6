#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// A hungry person waiting for food. The girl reaching them hands over the
// food once: the person holds it up, thanks her, cheers and leaves five
// seconds later, and the delivery count goes down by one.
class GIveFood : public Component {
public:
    Handle<SceneObject> Fruit;  // shown at the person when fed

    void onSceneBuilt() override;
    void onTriggerEntered(Collider& other) override;
};

}  // namespace zuvy
