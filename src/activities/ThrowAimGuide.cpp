#include "activities/ThrowAimGuide.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {
// Dots below this height would sink into the ground.
constexpr float kGroundClearance = 0.05f;
}  // namespace

void ThrowAimGuide::onAfterFrame() {
    Activity5Manager& throwing = *manager;
    Transform& hand = *throwing.InstantiatePosition;
    const SceneObject* held = throwing.heldMarble();
    const bool armed = held && held->parent() == &hand.gameObject();

    // The launch of a throw with the stick let go: the constant part of the
    // impulse, in the hand's axes, over the marble's mass.
    const Rigidbody* body = throwing.Marble ? throwing.Marble->getComponent<Rigidbody>() : nullptr;
    const float mass = body && body->mass > 0 ? body->mass : 1.0f;
    const Vec3 impulse(static_cast<float>(throwing.PlusX), static_cast<float>(throwing.PlusY),
                       static_cast<float>(throwing.PlusZ));
    const Vec3 launch = hand.rotation() * impulse / mass;
    const Vec3 gravity = engine().service<PhysicsWorld>().gravity();
    const Vec3 start = hand.position();

    bool landed = false;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        Transform& dot = *dots[i];
        const float t = spacing * static_cast<float>(i + 1);
        const Vec3 at = start + launch * t + gravity * (0.5f * t * t);
        landed = landed || at.y < kGroundClearance;
        dot.gameObject().setActive(armed && !landed);
        if (armed && !landed) dot.setPosition(at);
    }
}

ZUVY_REGISTER(ThrowAimGuide) {
    cls.field("manager", &ThrowAimGuide::manager)
        .field("dots", &ThrowAimGuide::dots)
        .field("spacing", &ThrowAimGuide::spacing);
}

}  // namespace zuvy
