#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The money of the cash level. It registers itself like the other item
// managers, but money pickups do not advance it, so its list and index stay
// as the scene configured them.
class MoneyManager : public Component {
public:
    static inline Handle<MoneyManager> Instance;
    std::vector<Handle<SceneObject>> AllMoney;
    int currentMoney = 0;

    void onCreate() override;
};

}  // namespace zuvy
