#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "story/Activity.h"

namespace zuvy {

class Animator;
class SceneObject;
class Transform;

// The daily-challenge sequencer and its level end as the chase sees them.
// Those classes live with the challenge mode; the chase reaches them by the
// names they are registered under, the way the level end does, so a build
// or a scene without them still runs. A member that is missing raises
// MissingReference, which the engine logs as one line around the callback.
class ChallengeSequencer {
public:
    // The live challenge sequencer (`avtivitycontrollergp.Instance`), if any.
    static ChallengeSequencer current();
    // The challenge number (`myLevelController.CurrentLevel`).
    static int currentLevel();

    explicit operator bool() const { return sequencer_ != nullptr; }

    bool& IsGameStarted() const;
    bool& IsDie() const;
    float MyTimer() const;
    Transform& Player() const;
    Animator& playerAnimator() const;
    SceneObject* PlayerMainCamera() const;
    SceneObject* CameraBrain() const;
    // The record of the challenge being played, or nullptr when the list has none.
    Activity* currentActivity() const;
    // `mlc.Controls`: the touch controls of the challenge level end.
    SceneObject* Controls() const;
    void ActivateEndCutCam() const;

private:
    explicit ChallengeSequencer(Object* sequencer) : sequencer_(sequencer) {}
    template <class T>
    T& member(const char* field) const;

    Object* sequencer_ = nullptr;
};

}  // namespace zuvy
