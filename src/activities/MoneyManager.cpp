/*
 * Sets the shared Instance from the first manager created and exposes the configured list and
 * index by name; resetting the statics empties Instance again.
 */
#include "activities/MoneyManager.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void MoneyManager::onCreate() {
    if (!Instance) Instance = this;
}

ZUVY_REGISTER(MoneyManager) {
    cls.staticField("Instance", &MoneyManager::Instance)
        .field("AllMoney", &MoneyManager::AllMoney)
        .field("currentMoney", &MoneyManager::currentMoney)
        .resetStatics([] { MoneyManager::Instance = nullptr; });
}

}  // namespace zuvy
