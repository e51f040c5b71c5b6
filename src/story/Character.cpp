/*
 * Runs the marble throw and turns animation events into level ends. The animator's Throw flag is
 * the state of a throw: Throw() raises it and locks the button, ThrowForward releases the marble,
 * and TurnOffThrow lowers the flag, asks for a new marble and unlocks the button. onFrame can end
 * the throw before that. The win and die events go to the running level through endLevel.
 */
#include "story/Character.h"

#include "level/MarbleThrow.h"
#include "level/RunningLevel.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/Button.h"

namespace zuvy {

void Character::onCreate() {
    if (!Instance) Instance = this;
}

Animator& Character::animator() {
    Animator* a = gameObject().getComponent<Animator>();
    if (!a) throw MissingReference("missing reference Character's Animator");
    return *a;
}

void Character::setThrowButtonInteractable(bool interactable) {
    Button* button = ThrowButton->getComponent<Button>();
    if (!button) throw MissingReference("missing reference ThrowButton's Button");
    button->interactable = interactable;
}

void Character::Throw() {
    // A press during a throw does nothing, not even the click sound.
    if (animator().getBool("Throw")) return;
    playEffect(&AudioClipsSource::GenericButtonClick);
    animator().setBool("Throw", true);
    setThrowButtonInteractable(false);
}

void Character::ThrowForward(int) {
    IsThrow = true;
    MarbleThrow::active().ThrowMarbleForward();
}

void Character::TurnOffThrow(int) {
    // Lowering the flag is what lets Throw() start again.
    animator().setBool("Throw", false);
    MarbleThrow::active().InstiateNewMarble();
    setThrowButtonInteractable(true);
}

// Cuts a throw short, for example when she leaves the ground. It does TurnOffThrow's work itself,
// and since it lowers the flag, the first test returns on the next frame and the cancel runs once
// per throw.
void Character::onFrame() {
    if (!animator().getBool("Throw")) return;
    const CharacterMotor& motor = *vThirdPerson;
    const bool moving = motor.input.x > 0 || motor.input.y > 0 || motor.input.z > 0;
    if (moving || !motor.isGrounded()) {
        animator().setBool("Throw", false);
        setThrowButtonInteractable(true);
        if (IsThrow) MarbleThrow::active().InstiateNewMarble();
    }
}

void Character::OffSadMode(int) { animator().setBool("Sad", false); }

void Character::endLevel(bool isFailed) {
    // Outside a level (a test rig, the menu) the event ends nothing.
    if (RunningLevel* level = RunningLevel::ofActiveScene()) level->endLevel(isFailed);
}

// The event's number is ignored; which of the two handlers is called decides between win and fail.
void Character::EnableEndLevel(int) { endLevel(false); }
void Character::EnableLevelFail(int) { endLevel(true); }

ZUVY_REGISTER(Character) {
    cls.staticField("Instance", &Character::Instance)
        .field("ThrowButton", &Character::ThrowButton)
        .field("vThirdPerson", &Character::vThirdPerson)
        .field("IsThrow", &Character::IsThrow)
        .op("Throw", &Character::Throw)
        .op("ThrowForward", &Character::ThrowForward)
        .op("TurnOffThrow", &Character::TurnOffThrow)
        .op("OffSadMode", &Character::OffSadMode)
        .op("EnableEndLevel", &Character::EnableEndLevel)
        .op("EnableLevelFail", &Character::EnableLevelFail)
        .resetStatics([] { Character::Instance = nullptr; });
}

}  // namespace zuvy
