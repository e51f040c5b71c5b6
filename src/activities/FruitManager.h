#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The fruit of a picking level, revealed one after another: each fruit
// taken shows the next one (see FruitScript).
class FruitManager : public Component {
public:
    static inline Handle<FruitManager> Instance;
    std::vector<Handle<SceneObject>> AllFruits;
    // The most recently revealed item; the scene shows item 0 from the start.
    int currentFruit = 0;

    void onCreate() override;
};

}  // namespace zuvy
