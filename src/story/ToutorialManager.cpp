/*
 * Makes the first instance created reachable through the static handle; a later one leaves a
 * handle that is set alone.
 */
#include "story/ToutorialManager.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void ToutorialManager::onCreate() {
    if (!Instance) Instance = this;
}

ZUVY_REGISTER(ToutorialManager) {
    cls.staticField("Instance", &ToutorialManager::Instance)
        .field("HandImage", &ToutorialManager::HandImage)
        .resetStatics([] { ToutorialManager::Instance = nullptr; });
}

}  // namespace zuvy
