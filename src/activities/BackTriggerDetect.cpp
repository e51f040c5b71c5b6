/*
 * Hands each trigger touch to dispatchChaseContact marked as Back, which selects the "Die" pose.
 */
#include "activities/BackTriggerDetect.h"

#include "activities/ChaseContact.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void BackTriggerDetect::onTriggerEntered(Collider& other) { dispatchChaseContact(other, ContactSide::Back); }

ZUVY_REGISTER(BackTriggerDetect) {}

}  // namespace zuvy
