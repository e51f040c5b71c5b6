/*
 * Holds the shared state of a delivery and starts its win. StallDetector and GIveFood work through
 * the Instance that the first manager claims, and the last delivery calls EnableWinAfterDelay,
 * which leads to EnableWin and the end cut-scene.
 */
#include "activities/GiveFoodManager.h"

#include "platform/reflect/ClassBuilder.h"
#include "story/ActivityController.h"

namespace zuvy {

void GiveFoodManager::onCreate() {
    if (!Instance) Instance = this;
}

// Scheduled by name, so the string must stay equal to the op registered for EnableWin.
void GiveFoodManager::EnableWinAfterDelay() { callLater("EnableWin", 1.0f); }

void GiveFoodManager::EnableWin() { ActivityController::Instance->ActivateEndCutCam(); }

ZUVY_REGISTER(GiveFoodManager) {
    cls.staticField("Instance", &GiveFoodManager::Instance)
        .field("PoorPeople", &GiveFoodManager::PoorPeople)
        .field("TotalFood", &GiveFoodManager::TotalFood)
        .field("FoodImage", &GiveFoodManager::FoodImage)
        .field("Icon", &GiveFoodManager::Icon)
        .op("EnableWinAfterDelay", &GiveFoodManager::EnableWinAfterDelay)
        .op("EnableWin", &GiveFoodManager::EnableWin)
        .resetStatics([] { GiveFoodManager::Instance = nullptr; });
}

}  // namespace zuvy
