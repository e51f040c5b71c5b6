#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The marbles of a collecting level, revealed one after another: each
// marble taken shows the next one (see MarbleCollection).
class MarbleManager : public Component {
public:
    static inline Handle<MarbleManager> Instance;
    std::vector<Handle<SceneObject>> AllMarbles;
    // The most recently revealed item; the scene shows item 0 from the start.
    int currentMarble = 0;

    void onCreate() override;
};

}  // namespace zuvy
