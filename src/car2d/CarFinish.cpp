/*
 * Tests every trigger entry against the race's own car; a wheel entering after the chassis calls
 * Finish again, which ignores repeats.
 */
#include "car2d/CarFinish.h"

#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void CarFinish::onTriggerEntered2D(Collider2D& other) {
    CarRace& run = *race;
    if (run.car->isPart(other.gameObject())) run.Finish();
}

ZUVY_REGISTER(CarFinish) { cls.field("race", &CarFinish::race); }

}  // namespace zuvy
