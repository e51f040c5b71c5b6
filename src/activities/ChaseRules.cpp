#include "activities/ChaseRules.h"
#include "platform/core/CharConv.h"

#include <charconv>

#include "challenge/avtivitycontrollergp.h"
#include "challenge/myLevelController.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/core/MissingReference.h"
#include "story/Activity.h"
#include "story/ActivityController.h"
#include "story/LevelController.h"
#include "story/OptionalObject.h"

namespace zuvy::chase {

bool hasPositiveInput(const Vec3& input) { return input.x > 0 || input.y > 0 || input.z > 0; }

void stopChaser(SceneObject& chaser, NavMeshAgent& agent) {
    agent.speed = 0;
    if (Animator* animator = chaser.getComponent<Animator>()) animator->setBool("Run", false);
}

namespace {
void showLoseCutCam(Activity* record, const std::string& what) {
    if (!record) {
        logSkipped(what + " is missing");
        return;
    }
    switchOptional(record->LoseCutCam, true, what + ".LoseCutCam");
}
}  // namespace

void showLoseCutCam(ActivityController& sequencer) {
    const int level = LevelController::CurrentLevel;
    auto& records = sequencer.Activities;
    Activity* record =
        level >= 0 && level < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(level)] : nullptr;
    showLoseCutCam(record, "ActivityController.Activities[" + std::to_string(level) + "]");
}

void showLoseCutCam(avtivitycontrollergp& sequencer) {
    const int number = myLevelController::CurrentLevel;
    auto& records = sequencer.Activities;
    Activity* record =
        number >= 0 && number < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(number)] : nullptr;
    showLoseCutCam(record, "avtivitycontrollergp.Activities[" + std::to_string(number) + "]");
}

Animator& playerAnimator(ActivityController& sequencer) {
    Animator* animator = sequencer.Player->gameObject().getComponent<Animator>();
    if (!animator) throw MissingReference("missing reference ActivityController.Player's Animator");
    return *animator;
}

Animator& playerAnimator(avtivitycontrollergp& sequencer) {
    Animator* animator = sequencer.Player->gameObject().getComponent<Animator>();
    if (!animator) throw MissingReference("missing reference avtivitycontrollergp.Player's Animator");
    return *animator;
}

avtivitycontrollergp& challengeSequencer() {
    avtivitycontrollergp* sequencer = avtivitycontrollergp::Instance.get();
    if (!sequencer) throw MissingReference("missing reference avtivitycontrollergp.Instance");
    return *sequencer;
}

std::string numberText(float value) {
    char text[32];
    const auto result = toChars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace zuvy::chase
