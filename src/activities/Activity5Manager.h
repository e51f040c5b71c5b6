#pragma once

#include "level/MarbleThrow.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Sequence.h"

namespace zuvy {

// The marble-throw activity: keeps a marble in the girl's hand, launches it
// when her throw clip releases it, counts the hits and starts the win.
class Activity5Manager : public Component, public MarbleThrow {
public:
    static inline Handle<Activity5Manager> Instance;
    Handle<SceneObject> ThrowButton;
    Handle<Transform> InstantiatePosition;  // the holding point in her hand
    // The marble template: a rigid body, a sphere collider and a
    // MarbleDetector, kinematic, without gravity and with its collider off.
    Handle<SceneObject> Marble;
    int currenthit = 0;  // one count for balloons and boys
    int ForceOnY = 0;
    int ForceOnX = 0;
    int ForceOnZ = 0;
    int PlusX = 0;
    int PlusY = 0;
    int PlusZ = 0;

    void onCreate() override;
    void onEnable() override;

    void InstiateNewMarble() override;
    void ThrowMarbleForward() override;
    void EnableWinCouroutine();
    void EnableMoney(SceneObject* money);

    Sequence EnableWinCutCam();
    Sequence EnableMoneyAfterDelay(Handle<SceneObject> money);

    // The marble most recently put in the hand; it stays referenced once thrown.
    SceneObject* heldMarble() const { return clone.get(); }

private:
    Handle<SceneObject> clone;
};

}  // namespace zuvy
