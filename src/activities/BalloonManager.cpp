/*
 * Registers the balloon's three fields under their names; the component has no behaviour of its
 * own.
 */
#include "activities/BalloonManager.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ZUVY_REGISTER(BalloonManager) {
    cls.field("Boy", &BalloonManager::Boy)
        .field("PopParticle", &BalloonManager::PopParticle)
        .field("baloonMeshes", &BalloonManager::baloonMeshes);
}

}  // namespace zuvy
