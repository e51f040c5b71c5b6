#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterMotor.h"

namespace zuvy {

// The story levels' chaser: once the level is playing it runs after its
// target on the navigation mesh. Every step the player pushes on fills the
// level meter a little, and a full meter wins the level; a touch from the
// front or behind (the girl's detectors) is the catch.
class EnemyController : public Component {
public:
    // The first chaser created in the scene.
    static inline Handle<EnemyController> Instance;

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
    void catchPlayer(const char* deathParameter);
};

}  // namespace zuvy
