#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The girl who lost the cat. The player bringing it back sets the cat down
// beside her; she laughs and cheers, and the win cut-scene follows 3.5 s later.
class GirlDetector : public Component {
public:
    Handle<SceneObject> cat;       // the cat shown beside her on return
    Handle<SceneObject> CatImage;  // the carried-cat indicator, hidden on return

    void onSceneBuilt() override;
    void onTriggerEntered(Collider& other) override;

    void EnableWinLevel();
};

}  // namespace zuvy
