/*
 * Keeps a marble in the hand, launches it on request and runs the delayed win and money steps.
 * Enabling the component spawns the first marble; clone then carries it from InstiateNewMarble to
 * ThrowMarbleForward. A throw does not refill the hand, so InstiateNewMarble has to be called
 * before the next one.
 */
#include "activities/Activity5Manager.h"

#include "activities/RequiredComponent.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/ClassBuilder.h"
#include "story/ActivityController.h"
#include "story/Character.h"

namespace zuvy {

void Activity5Manager::onCreate() {
    // The first manager created claims both statics, and later ones leave them alone.
    if (!Instance) {
        Instance = this;
        MarbleThrow::current = this;
    }
}

void Activity5Manager::onEnable() {
    ThrowButton->setActive(true);
    InstiateNewMarble();
}

void Activity5Manager::InstiateNewMarble() {
    Transform& hand = *InstantiatePosition;
    SceneObject& marble = engine().scenes().instantiate(*Marble, &hand.gameObject());
    marble.transform().setLocalPosition(Vec3(0));
    marble.transform().setLocalRotation(Quat(1, 0, 0, 0));
    // The template waits hidden in the scene; the copy in the hand is shown.
    marble.setActive(true);
    clone = &marble;
}

void Activity5Manager::ThrowMarbleForward() {
    SceneObject* marble = clone.get();
    // Covers a throw before a marble was made, or after the last one was destroyed.
    if (!marble) return;
    // Detached first, so the flying marble no longer follows the hand and is not among the
    // children EnableWinCutCam destroys.
    marble->setParent(nullptr, true);
    Rigidbody& body = requiredComponent<Rigidbody>(*marble, "Rigidbody");
    // A kinematic body ignores impulses, so this has to come before addRelativeImpulse.
    body.isKinematic = false;
    // The aim is the girl's facing: the impulse is in the marble's own axes,
    // which it took from the hand.
    const Vec3 input = Character::Instance->vThirdPerson->input;
    // The input scales the Force values and the Plus values are added regardless: input.z 0.5 with
    // ForceOnZ 10 and PlusZ 2 gives 7, and with no input 2 remains.
    const Vec3 impulse(input.x * static_cast<float>(ForceOnX) + static_cast<float>(PlusX),
                       input.y * static_cast<float>(ForceOnY) + static_cast<float>(PlusY),
                       input.z * static_cast<float>(ForceOnZ) + static_cast<float>(PlusZ));
    body.addRelativeImpulse(impulse);
    requiredComponent<SphereCollider>(*marble, "SphereCollider").setEnabled(true);
    body.useGravity = true;
    engine().scenes().destroyObject(marble, 2.0f);
}

void Activity5Manager::EnableWinCouroutine() { startSequence(EnableWinCutCam()); }

Sequence Activity5Manager::EnableWinCutCam() {
    co_await seconds(3.0f);
    Transform& hand = *InstantiatePosition;
    for (int i = 0; i < hand.childCount(); ++i) engine().scenes().destroyObject(&hand.child(i)->gameObject());
    ActivityController::Instance->ActivateEndCutCam();
}

// The pointer becomes a Handle in the sequence's parameter, and that Handle is what is kept across
// the wait.
void Activity5Manager::EnableMoney(SceneObject* money) { startSequence(EnableMoneyAfterDelay(money)); }

Sequence Activity5Manager::EnableMoneyAfterDelay(Handle<SceneObject> money) {
    co_await seconds(1.5f);
    money->setActive(true);
}

ZUVY_REGISTER(Activity5Manager) {
    using A = Activity5Manager;
    cls.staticField("Instance", &A::Instance)
        .field("ThrowButton", &A::ThrowButton)
        .field("InstantiatePosition", &A::InstantiatePosition)
        .field("Marble", &A::Marble)
        .field("currenthit", &A::currenthit)
        .field("ForceOnY", &A::ForceOnY)
        .field("ForceOnX", &A::ForceOnX)
        .field("ForceOnZ", &A::ForceOnZ)
        .field("PlusX", &A::PlusX)
        .field("PlusY", &A::PlusY)
        .field("PlusZ", &A::PlusZ)
        .op("InstiateNewMarble", &A::InstiateNewMarble)
        .op("ThrowMarbleForward", &A::ThrowMarbleForward)
        .op("EnableWinCouroutine", &A::EnableWinCouroutine)
        .op("EnableMoney", &A::EnableMoney)
        .resetStatics([] {
            // Both statics name the same manager, so they are cleared together.
            A::Instance = nullptr;
            MarbleThrow::current = nullptr;
        });
}

}  // namespace zuvy
