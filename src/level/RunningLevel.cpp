/*
 * Holds what both level modes share: which sequencer is running, being knocked down, and the win,
 * fail and reward screens. A sequencer calls enter(), and from then on outside code reaches it
 * through current() or ofActiveScene(). The shared steps work on the sequencer's own objects
 * through the virtual accessors, so each mode supplies the parts and the order of steps stays
 * here.
 */
#include "level/RunningLevel.h"

#include "level/Activity.h"
#include "level/OptionalObject.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

namespace zuvy {

namespace {
// One level runs at a time: a scene load destroys the sequencer of the
// level before, which empties its handle.
LevelHandle& running() {
    static LevelHandle level;
    return level;
}

struct LevelScene {
    std::string_view scene;
    LevelMode mode;
    const char* sequencer;
};
// Ties each level scene to its mode and sequencer; a scene not listed counts as no level, so
// triggers there do nothing.
constexpr LevelScene kLevelScenes[] = {
    {"qwerty", LevelMode::Story, "ActivityController"},
    {"gp", LevelMode::Challenge, "avtivitycontrollergp"},
};

const LevelScene* activeLevelScene() {
    const std::string& active = Engine::current().scenes().activeSceneName();
    for (const LevelScene& entry : kLevelScenes)
        if (entry.scene == active) return &entry;
    return nullptr;
}
}  // namespace

RunningLevel* RunningLevel::current() { return running().get(); }

std::optional<LevelMode> RunningLevel::activeMode() {
    const LevelScene* entry = activeLevelScene();
    return entry ? std::optional(entry->mode) : std::nullopt;
}

RunningLevel* RunningLevel::ofActiveScene() {
    const LevelScene* entry = activeLevelScene();
    if (!entry) return nullptr;
    RunningLevel* level = current();
    // A sequencer of the other mode counts as missing too: with "gp" active and a Story level
    // still registered, this throws instead of handing out the wrong level.
    if (!level || level->mode() != entry->mode)
        throw MissingReference(std::string("missing reference ") + entry->sequencer + ".Instance");
    return level;
}

void RunningLevel::enter() { running() = LevelHandle(this); }

void RunningLevel::hidePauseButton() { pauseButton()->gameObject().setActive(false); }

Animator& RunningLevel::playerAnimator() {
    Animator* animator = player()->gameObject().getComponent<Animator>();
    if (!animator) throw MissingReference(std::string("missing reference ") + sequencerName() + ".Player's Animator");
    return *animator;
}

// The isDie() check makes a second hit harmless, and the flag is set before the steps that can
// throw on a missing object, so a failed attempt is not repeated. It does not end the level; that
// takes a separate endLevel(true).
bool RunningLevel::knockDown(const char* deathParameter, bool everyCamera) {
    if (isDie()) return false;
    stopMusic(&AudioClipsSource::GamePlayClip);
    playEffect(&AudioClipsSource::GirlGetHitSound);
    isDie() = true;
    controls().setActive(false);
    hidePlayCameras(everyCamera);
    cameraBrain()->setActive(true);
    // Names the record for the log: challenge 3 without a lose camera gives
    // "avtivitycontrollergp.Activities[3].LoseCutCam is missing; skipped".
    const std::string what = std::string(sequencerName()) + ".Activities[" + std::to_string(currentNumber()) + "]";
    if (Activity* record = currentRecord()) {
        switchOptional(record->LoseCutCam, true, what + ".LoseCutCam");
    } else {
        logSkipped(what + " is missing");
    }
    playerAnimator().setBool(deathParameter, true);
    return true;
}

void RunningLevel::showFailed(SceneObject& failedPanel) {
    hidePauseButton();
    playEffect(&AudioClipsSource::LevelFailedClip);
    failedPanel.setActive(true);
}

void RunningLevel::beginWin() {
    playEffect(&AudioClipsSource::YayySound);
    hidePauseButton();
}

void RunningLevel::finishWin(SceneObject& endPanel) {
    endPanel.setActive(true);
    rewardPanel()->setActive(true);
}

// The buttons go off before the diamonds are added, so a second press during the 3.2 second wait
// cannot pay again. The panel change is called by name and must be registered as an op of the
// sequencer.
void RunningLevel::claimReward(int reward) {
    stopEffect(&AudioClipsSource::YayySound);
    switchOffRewardButtons();
    profile()->AddDiamonds(reward);
    sequencer().callLater("ChangeRewardPanelToLevelWinPanel", 3.2f);
}

void RunningLevel::payAdvertReward(int amount) {
    if (PlayerPrefsHandler* prefs = profile().get()) {
        prefs->AddDiamonds(amount);
    } else {
        // Without a profile the pay is lost, but the panel still changes, so the player is not
        // left on the reward screen.
        logLine("GiveRewardHere: the level has no profile store; the reward is not paid");
    }
    invokeChangePanel();
    if (Button* button = doubleRewardButton().get()) button->interactable = false;
}

void RunningLevel::showLevelWinPanel() {
    playEffect(&AudioClipsSource::LevelSuccessClip);
    rewardPanel()->setActive(false);
    if (SceneObject* content = levelPassed()->child(0)) content->setActive(true);
}

}  // namespace zuvy
