/*
 * Registers the boy's two references by name; no behaviour is defined here.
 */
#include "activities/BoyController.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ZUVY_REGISTER(BoyController) {
    cls.field("ChiyaChan", &BoyController::ChiyaChan).field("Money", &BoyController::Money);
}

}  // namespace zuvy
