#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/CharacterMotor.h"

namespace zuvy {

class Animator;

// The girl's own actions: the marble throw and the handlers of her clips'
// animation events (end of a throw, end of the sad pose, end of the win and
// die animations).
class Character : public Component {
public:
    static inline Handle<Character> Instance;
    Handle<SceneObject> ThrowButton;
    Handle<CharacterMotor> vThirdPerson;
    bool IsThrow = false;

    void onCreate() override;
    void onFrame() override;

    void Throw();
    void ThrowForward(int num);
    void TurnOffThrow(int num);
    void OffSadMode(int num);
    void EnableEndLevel(int num);
    void EnableLevelFail(int num);

private:
    Animator& animator();
    void setThrowButtonInteractable(bool interactable);
    void endLevel(bool isFailed);
};

}  // namespace zuvy
