#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// Holds the pointing hand of the tutorials.
class ToutorialManager : public Component {
public:
    static inline Handle<ToutorialManager> Instance;
    Handle<SceneObject> HandImage;

    void onCreate() override;
};

}  // namespace zuvy
