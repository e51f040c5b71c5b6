#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "profile/PlayerPrefsHandler.h"

namespace zuvy {

class Animator;

// The two kinds of level, each with its own scene and sequencer.
enum class LevelMode { Story, Challenge };
struct Activity;

// The level being played, story or daily challenge, as everything outside
// its sequencer sees it: the pause button, the reward panel and its pay,
// the level end, whether she is down, the controls. Each sequencer
// implements it and enters itself when its scene starts; the rules that
// serve a level ask `current()` instead of the scene's name.
class RunningLevel {
public:
    virtual ~RunningLevel() = default;

    // The sequencer that entered last while it still exists; none between
    // levels (the menu) and in a level scene that has no sequencer.
    static RunningLevel* current();
    // The mode whose scene is the active one; none outside the level scenes.
    static std::optional<LevelMode> activeMode();
    // The running level of the active scene: none outside the level scenes;
    // MissingReference naming the scene's sequencer when it has none.
    static RunningLevel* ofActiveScene();

    virtual LevelMode mode() const = 0;

    // The sequencer itself, for weak handles and timed calls.
    virtual Component& sequencer() = 0;
    // "ActivityController" or "avtivitycontrollergp", for log lines.
    virtual const char* sequencerName() const = 0;

    virtual Handle<Button>& pauseButton() = 0;
    virtual Handle<SceneObject>& pausePanel() = 0;
    virtual Handle<SceneObject>& rewardPanel() = 0;
    virtual Handle<Button>& doubleRewardButton() = 0;
    virtual Handle<SceneObject>& levelPassed() = 0;
    virtual Handle<PlayerPrefsHandler>& profile() = 0;
    // The play controls of its level end.
    virtual SceneObject& controls() = 0;
    virtual Handle<SceneObject>& cameraBrain() = 0;
    virtual Handle<Transform>& player() = 0;
    virtual bool& isDie() = 0;
    virtual bool gameStarted() const = 0;
    // The record of the level (or challenge) being played, if the list has one.
    virtual Activity* currentRecord() = 0;
    virtual int currentNumber() const = 0;
    // Seconds left on the level's countdown; none where the level has none.
    virtual std::optional<float> secondsLeft() const { return std::nullopt; }

    // Its level end shows the win or fail panel after its delay.
    virtual void endLevel(bool isFailed) = 0;
    virtual void enableControllers() = 0;
    virtual void activateEndCutCam() = 0;
    virtual void invokeChangePanel() = 0;

    void hidePauseButton();

    // She is down (a chaser or an obstacle got her): the run ends where she
    // stands. `everyCamera` also hides the level's own maze and hurdle
    // cameras where it has them. False, and nothing done, if she already is.
    bool knockDown(const char* deathParameter, bool everyCamera);

    // The level end's two outcomes: the fail panel, or the win with the
    // reward panel (`progress` runs between, for the mode's own counters).
    void showFailed(SceneObject& failedPanel);
    template <class Progress>
    void showWon(SceneObject& endPanel, Progress&& progress) {
        beginWin();
        progress();
        finishWin(endPanel);
    }

    // The reward panel: the claim pays `reward` and turns to the level-win
    // panel after a while; an advert's pay adds `amount` and turns to it
    // later, with the double's button greyed.
    void claimReward(int reward);
    void payAdvertReward(int amount);
    void showLevelWinPanel();

    Animator& playerAnimator();

protected:
    // Makes this the running level.
    void enter();
    // The claim's way of switching the two buttons off.
    virtual void switchOffRewardButtons() = 0;
    // The cameras hidden when she is down.
    virtual void hidePlayCameras(bool everyCamera) = 0;

private:
    void beginWin();
    void finishWin(SceneObject& endPanel);
};

// A weak handle on a running level: empty once its sequencer is gone.
class LevelHandle {
public:
    LevelHandle() = default;
    explicit LevelHandle(RunningLevel* level) : component_(level ? &level->sequencer() : nullptr), level_(level) {}
    RunningLevel* get() const { return component_.get() ? level_ : nullptr; }
    const Handle<Component>& component() const { return component_; }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const LevelHandle& other) const { return get() && get() == other.get(); }

private:
    Handle<Component> component_;
    RunningLevel* level_ = nullptr;
};

}  // namespace zuvy
