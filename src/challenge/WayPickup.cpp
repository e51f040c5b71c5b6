#include "challenge/WayPickup.h"

#include "platform/audio/CatalogueCues.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void WayPickup::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    playEffect(&AudioClipsSource::PickItemSound);
    for (const auto& object : conceal) object->setActive(false);
    for (const auto& object : reveal) object->setActive(true);
    // Taken once: the hidden pickup leaves the physics world with its object.
    gameObject().setActive(false);
}

ZUVY_REGISTER(WayPickup) { cls.field("reveal", &WayPickup::reveal).field("conceal", &WayPickup::conceal); }

}  // namespace zuvy
