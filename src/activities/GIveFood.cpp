#include "activities/GIveFood.h"

#include "activities/DecimalLabel.h"
#include "activities/GiveFoodManager.h"
#include "activities/MiniMapIcons.h"
#include "activities/RequiredComponent.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void GIveFood::onSceneBuilt() {
    reportMissingOwnPart<BoxCollider>(*this, "BoxCollider");
    reportMissingOwnPart<Animator>(*this, "Animator");
}

void GIveFood::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    GiveFoodManager& manager = *GiveFoodManager::Instance;
    // Read before anything changes: a label that is not a number leaves the
    // person waiting, as if the girl had not come.
    const int left = readDecimalLabel(*manager.TotalFood);
    if (auto* collider = gameObject().getComponent<BoxCollider>()) collider->setEnabled(false);
    Fruit->setActive(true);
    playEffect(&AudioClipsSource::PickItemSound);
    playEffect(&AudioClipsSource::Thankyou);
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setBool("Happy", true);
    // The last delivery writes 0 too: left at "1", the label would still ask
    // for food, and one more person fed would start the win a second time.
    // More people than deliveries count on below zero and never win again.
    manager.TotalFood->text = std::to_string(static_cast<long long>(left) - 1);
    if (left == 1) {
        manager.FoodImage->setActive(false);
        manager.EnableWinAfterDelay();
    }
    hideMiniMapIcon(gameObject());
    engine().scenes().destroyObject(&gameObject(), 5.0f);
}

ZUVY_REGISTER(GIveFood) { cls.field("Fruit", &GIveFood::Fruit); }

}  // namespace zuvy
