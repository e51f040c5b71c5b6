#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterMotor.h"

namespace zuvy {

// The daily challenges' chaser: the story chaser's twin, reporting to the
// challenge sequencer. There is no meter: the player wins by being on the
// move once the countdown has run out, and a touch is the catch.
class EnemyControllerchallenge : public Component {
public:
    // The first challenge chaser created in the scene.
    static inline Handle<EnemyControllerchallenge> Instance;

private:
    // Its own agent, fetched from its object at the first frame.
    Handle<NavMeshAgent> agent;

public:
    Handle<Transform> Target;
    Handle<CharacterMotor> vThirdPerson;

    void onCreate() override;
    void onFirstFrame() override;
    void onFixedStep() override;

    void OnPlayerDieFromBack();
    void OnPlayerDieFromFront();

private:
    // The challenge's end advances the persisted challenge counter each time
    // it runs, so the win is asked for once.
    bool winRequested = false;

    void catchPlayer(const char* deathParameter);
};

}  // namespace zuvy
