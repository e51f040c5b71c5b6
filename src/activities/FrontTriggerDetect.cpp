/*
 * Hands each collider that enters the volume to dispatchChaseContact as a front contact, without
 * filtering it here.
 */
#include "activities/FrontTriggerDetect.h"

#include "activities/ChaseContact.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void FrontTriggerDetect::onTriggerEntered(Collider& other) { dispatchChaseContact(other, ContactSide::Front); }

ZUVY_REGISTER(FrontTriggerDetect) {}

}  // namespace zuvy
