/*
 * Claims the shared Instance while it is empty, so a second manager does not replace the first;
 * FruitScript advances the list and index through it.
 */
#include "activities/FruitManager.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void FruitManager::onCreate() {
    if (!Instance) Instance = this;
}

ZUVY_REGISTER(FruitManager) {
    cls.staticField("Instance", &FruitManager::Instance)
        .field("AllFruits", &FruitManager::AllFruits)
        .field("currentFruit", &FruitManager::currentFruit)
        .resetStatics([] { FruitManager::Instance = nullptr; });
}

}  // namespace zuvy
