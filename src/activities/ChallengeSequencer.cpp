/*
 * Reaches the challenge sequencer through names looked up at run time. current() wraps whatever
 * instance is registered; test the wrapper as a bool before calling an accessor. Accessors built
 * on member() throw MissingReference when the field is not found, while the camera and Controls
 * look-ups hand back their result as it is. The wrapper holds a plain pointer and does not keep
 * the sequencer alive.
 */
#include "activities/ChallengeSequencer.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/LateBinding.h"

namespace zuvy {

namespace {
constexpr const char* kSequencer = "avtivitycontrollergp";
constexpr const char* kLevelEnd = "myLevelController";

// Names the missing member, e.g. "avtivitycontrollergp.Instance.IsDie".
[[noreturn]] void missing(std::string_view owner, std::string_view member = {}) {
    std::string line = "missing reference ";
    line += owner;
    line += member;
    throw MissingReference(line);
}
}  // namespace

ChallengeSequencer ChallengeSequencer::current() { return ChallengeSequencer(registeredInstance(kSequencer)); }

int ChallengeSequencer::currentLevel() {
    const int* level = staticFieldPointer<int>(kLevelEnd, "CurrentLevel");
    if (!level) missing(kLevelEnd, ".CurrentLevel");
    return *level;
}

template <class T>
T& ChallengeSequencer::member(const char* field) const {
    // The reference points at the sequencer's own field, so a write through IsDie() or
    // IsGameStarted() changes the live value. T has to match the field's type.
    T* value = fieldPointer<T>(sequencer_, field);
    if (!value) {
        std::string member = ".Instance.";
        member += field;
        missing(kSequencer, member);
    }
    return *value;
}

bool& ChallengeSequencer::IsGameStarted() const { return member<bool>("IsGameStarted"); }
bool& ChallengeSequencer::IsDie() const { return member<bool>("IsDie"); }
float ChallengeSequencer::MyTimer() const { return member<float>("MyTimer"); }

Transform& ChallengeSequencer::Player() const {
    SceneObject* player = objectFieldByName(sequencer_, "Player");
    if (!player) missing(kSequencer, ".Instance.Player");
    return player->transform();
}

Animator& ChallengeSequencer::playerAnimator() const {
    Animator* animator = Player().gameObject().getComponent<Animator>();
    if (!animator) missing(kSequencer, ".Instance.Player's Animator");
    return *animator;
}

SceneObject* ChallengeSequencer::PlayerMainCamera() const { return objectFieldByName(sequencer_, "PlayerMainCamera"); }
SceneObject* ChallengeSequencer::CameraBrain() const { return objectFieldByName(sequencer_, "CameraBrain"); }

Activity* ChallengeSequencer::currentActivity() const {
    auto& records = member<std::vector<Activity>>("Activities");
    const int level = currentLevel();
    // With three records, levels 0 to 2 are valid, while 3 or -1 gives nullptr. The result points
    // into the vector, so don't keep it across a change to the list.
    if (level < 0 || level >= static_cast<int>(records.size())) return nullptr;
    return &records[static_cast<std::size_t>(level)];
}

SceneObject* ChallengeSequencer::Controls() const {
    return objectFieldByName(fieldByName(sequencer_, "mlc").asObject(), "Controls");
}

void ChallengeSequencer::ActivateEndCutCam() const { callByName(sequencer_, "ActivateEndCutCam"); }

}  // namespace zuvy
