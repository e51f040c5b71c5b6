/*
 * Makes the first manager created the shared Instance, through which MarbleCollection moves
 * currentMarble along AllMarbles; a later one finds it set and leaves it.
 */
#include "activities/MarbleManager.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void MarbleManager::onCreate() {
    if (!Instance) Instance = this;
}

ZUVY_REGISTER(MarbleManager) {
    cls.staticField("Instance", &MarbleManager::Instance)
        .field("AllMarbles", &MarbleManager::AllMarbles)
        .field("currentMarble", &MarbleManager::currentMarble)
        .resetStatics([] { MarbleManager::Instance = nullptr; });
}

}  // namespace zuvy
