#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace zuvy {

// One food delivery: the hungry people (hidden until the stall is visited),
// the label that counts the deliveries still to make, the carried-food
// indicator and the icon the people get on the minimap. The delivery that
// reads 1 on the label starts the win a second later.
class GiveFoodManager : public Component {
public:
    static inline Handle<GiveFoodManager> Instance;

    std::vector<Handle<SceneObject>> PoorPeople;
    Handle<Text> TotalFood;  // the only count: a decimal integer
    Handle<SceneObject> FoodImage;
    Sprite Icon;

    void onCreate() override;

    void EnableWinAfterDelay();
    void EnableWin();
};

}  // namespace zuvy
