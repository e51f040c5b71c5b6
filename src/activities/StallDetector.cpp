/*
 * Opens the delivery when the player enters the stall's trigger. The handler closes the trigger,
 * shows the food indicator, and then activates the people listed in the shared GiveFoodManager.
 */
#include "activities/StallDetector.h"

#include "activities/GiveFoodManager.h"
#include "activities/MiniMapIcons.h"
#include "activities/RequiredComponent.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void StallDetector::onSceneBuilt() { reportMissingOwnPart<BoxCollider>(*this, "BoxCollider"); }

void StallDetector::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Must run once per stall: giveMiniMapIcon adds a new component on each call, so a second
    // visit would give the people a second marker.
    if (auto* collider = gameObject().getComponent<BoxCollider>()) collider->setEnabled(false);
    playEffect(&AudioClipsSource::PickItemSound);
    FoodImage->setActive(true);
    stallEffect->stop();
    hideMiniMapIcon(gameObject());
    GiveFoodManager& manager = *GiveFoodManager::Instance;
    for (const Handle<SceneObject>& person : manager.PoorPeople) {
        person->setActive(true);
        giveMiniMapIcon(*person, manager.Icon);
    }
}

ZUVY_REGISTER(StallDetector) {
    cls.field("FoodImage", &StallDetector::FoodImage).field("stallEffect", &StallDetector::stallEffect);
}

}  // namespace zuvy
