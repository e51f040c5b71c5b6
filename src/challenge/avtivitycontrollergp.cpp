/*
 * Runs one daily challenge from scene start to win. The first frame registers the sequencer as the
 * running level, then looks up the row for myLevelController::CurrentLevel, which sets the cameras
 * and the countdown. EnableControllers later hands over play, and onFrame counts down and can end
 * the challenge as lost. ActivateEndCutCam plays the win cut and stores the progress, while the
 * result panels come from myLevelController::EndLevel. The flag doneonce is shared between the
 * countdown and the win, so that the clock cannot fail a challenge already won.
 */
#include "challenge/avtivitycontrollergp.h"

#include <limits>

#include "ads/GoogleAdMobController.h"
#include "challenge/ChallengeTable.h"
#include "challenge/CountdownText.h"
#include "challenge/myLevelController.h"
#include "level/OptionalObject.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"

namespace zuvy {

namespace {

// Dereferences all three handles, so the scene must wire every camera, including those the row
// leaves hidden.
void showCameras(avtivitycontrollergp& s, const ChallengeRow& row) {
    setShown(s.PlayerMainCamera, row.mainCamera);
    setShown(s.mazecamera, row.mazeCamera);
    setShown(s.hurdlescamera, row.hurdlesCamera);
}

// A stored counter at the top of the int range stays there instead of
// wrapping round to a negative challenge number.
int plusOne(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }

}  // namespace

LevelEnd& avtivitycontrollergp::levelEnd() { return *mlc; }

// The counter is a static of myLevelController, so this const method can still hand out a writable
// reference, and a change made through it outlives the scene.
int& avtivitycontrollergp::levelCounter() const { return myLevelController::CurrentLevel; }

int avtivitycontrollergp::lastNumber() const { return kLastChallenge; }

// Relies on myLevelController's first frame having run, because that is where its Instance is set.
void avtivitycontrollergp::endLevel(bool isFailed) { myLevelController::Instance->EndLevel(isFailed); }

// Switched off, not greyed: the challenge's claim turns the buttons'
// behaviour off where the story level only makes them non-interactable.
void avtivitycontrollergp::switchOffRewardButtons() {
    ClaimButton->setEnabled(false);
    DoubleRewardButton->setEnabled(false);
}

// The challenge side hides only the main camera.
void avtivitycontrollergp::hidePlayCameras(bool) {
    // Goes through switchOptional so that a missing camera costs one log line and the remaining
    // steps of knockDown still run.
    switchOptional(PlayerMainCamera, false, "avtivitycontrollergp.PlayerMainCamera");
}

// Entering comes first so that RunningLevel::current() finds this sequencer even if a later step
// throws on broken wiring. Without a row for the number, the cameras and MyTimer keep the values
// they already had.
void avtivitycontrollergp::onFirstFrame() {
    Instance = this;
    enter();
    if (const auto row = challengeRow(myLevelController::CurrentLevel)) {
        showCameras(*this, *row);
        MyTimer = row->countdownSeconds;
    }
    playMusic(&AudioClipsSource::GamePlayClip);
    const int skin = PlayerPrefshand->LoadSelectedCharacter();
    // A negative skin number casts to a very large index, so at() turns it away just like one past
    // the end.
    Body->setMainTexture(SkinHandler->CharacterTextures.at(static_cast<std::size_t>(skin)).CharTexture);
    DollarText->text = std::to_string(PlayerPrefshand->GetDiamonds());
    ActivityPanelActive(ActivityShown::BeforePlacing);
}

void avtivitycontrollergp::onFrame() {
    // The balance label follows the balance while the challenge is up.
    if (PlayerPrefshand && DollarText) {
        const std::string balance = std::to_string(PlayerPrefshand->GetDiamonds());
        if (DollarText->text != balance) DollarText->text = balance;
    }
    // Game time, so only a time scale of 0 holds it: the challenge's own
    // pause button leaves the clock running.
    MyTimer -= engine().clock().deltaTime();
    TimerText->text = countdownText(MyTimer);
    const auto row = challengeRow(myLevelController::CurrentLevel);
    // Only rows with failsAtTimeOut lose on time; the others just count on below zero. With 0.01 s
    // left and a frame of 0.02 s, MyTimer becomes -0.01 and the level ends in that same frame.
    // doneonce then keeps the following frames, which are also below zero, from ending it again.
    if (row && row->failsAtTimeOut && MyTimer <= 0 && !doneonce) {
        doneonce = true;
        mlc->EndLevel(true);
    }
}

void avtivitycontrollergp::showStartCut() { current().StartCutCam->setActive(true); }

// Ends the start cut and begins play. getactivityfunc reaches it by timer through
// enableControllers(), after checking that she is not down; this method does not check that
// itself, so other callers have to.
void avtivitycontrollergp::EnableControllers() {
    setShown(SkipButton, false);
    GetReward = false;
    setShown(HomeButton, true);
    setShown(PauseButton, true);
    Activity& activity = current();
    activity.StartCutCam->setActive(false);
    if (const auto row = challengeRow(myLevelController::CurrentLevel)) {
        // Shows the same cameras as the first frame did, since both read the same row.
        showCameras(*this, *row);
        setShown(timer, true);
        setShown(Minimap, row->minimapWhilePlaying);
        if (row->chaser) {
            Animator* chaser = activity.Enemy->getComponent<Animator>();
            // Thrown before the controls appear and IsGameStarted is set, so a chaser without an
            // Animator stops the start half way instead of letting play begin with a chaser that
            // stands still.
            if (!chaser) throw MissingReference("missing reference Enemy's Animator");
            chaser->setBool("Run", true);
        }
    }
    mlc->Controls->setActive(true);
    IsGameStarted = true;
}

// Plays the win cut and records the win, but does not call EndLevel: the win panel needs a
// separate endLevel(false).
void avtivitycontrollergp::ActivateEndCutCam() {
    // One win per challenge: a second entry of the goal zone, or the chaser
    // asking again, must not advance the counter or schedule another reminder.
    if (winRequested_) return;
    winRequested_ = true;

    stopMusic(&AudioClipsSource::GamePlayClip);
    playEffect(&AudioClipsSource::Wohoo);
    setShown(PlayerMainCamera, false);
    // onFrame keeps subtracting time during the win cut, so without this a countdown reaching zero
    // there would still fail the challenge.
    doneonce = true;
    if (challengeRow(myLevelController::CurrentLevel)) {
        setShown(PlayerMainCamera, false);
        setShown(mazecamera, false);
        setShown(hurdlescamera, false);
        setShown(timer, false);
        setShown(Minimap, false);
        if (myLevelController::CurrentLevel == 0) current().ActivityObject->setActive(false);
    }
    mlc->Controls->setActive(false);
    setShown(CameraBrain, true);
    current().WinCutCam->setActive(true);
    playerAnimator().setBool("Win", true);
    // Counted here rather than with the reward, so the win stands even if the reward is never
    // claimed. Replayed challenges count too, unlike the "DTC" progress in myLevelController,
    // which moves only for the challenge that is due.
    advanceChallengeCounters();
    if (GoogleAdMobController* ads = GoogleAdMobController::Instance.get()) {
        ads->SendNotification();
    } else {
        logLine("No ad controller: the new-challenge reminder is not scheduled");
    }
}

void avtivitycontrollergp::advanceChallengeCounters() {
    Store& store = engine().store();
    store.setInt("dc", plusOne(store.getInt("dc", 0)));
    // The menu's daily-reward widget begins a fresh waiting period.
    store.setInt("ft", 0);
    // Keeps the stored counter cycling through 0 to 4: a win at 3 stores 4, and a win at 4 stores
    // 5, which is set back to 0 at once.
    if (store.getInt("dc", 0) == 5) store.setInt("dc", 0);
}

// The names are the strings by which members are reached from outside the code.
// RunningLevel::claimReward schedules "ChangeRewardPanelToLevelWinPanel" by such a name, so
// renaming an op here means changing its callers' strings as well.
ZUVY_REGISTER(avtivitycontrollergp) {
    using A = avtivitycontrollergp;
    cls.staticField("Instance", &A::Instance)
        .field("Activities", &A::Activities)
        .field("mlc", &A::mlc)
        .field("ActivityPanel", &A::ActivityPanel)
        .field("ActivityInfo", &A::ActivityInfo)
        .field("ActivityLevelText", &A::ActivityLevelText)
        .field("DollarText", &A::DollarText)
        .field("Player", &A::Player)
        .field("Body", &A::Body)
        .field("PlayerPrefshand", &A::PlayerPrefshand)
        .field("SkinHandler", &A::SkinHandler)
        .field("PlayerMainCamera", &A::PlayerMainCamera)
        .field("mazecamera", &A::mazecamera)
        .field("hurdlescamera", &A::hurdlescamera)
        .field("CameraBrain", &A::CameraBrain)
        .field("PausePanel", &A::PausePanel)
        .field("IsGameStarted", &A::IsGameStarted)
        .field("IsDie", &A::IsDie)
        .field("GetReward", &A::GetReward)
        .field("doubleRewardPressed", &A::doubleRewardPressed)
        .field("LevelPassed", &A::LevelPassed)
        .field("RewardPanel", &A::RewardPanel)
        .field("ClaimButton", &A::ClaimButton)
        .field("DoubleRewardButton", &A::DoubleRewardButton)
        .field("PauseButton", &A::PauseButton)
        .field("SkipButton", &A::SkipButton)
        .field("HomeButton", &A::HomeButton)
        .field("Minimap", &A::Minimap)
        .field("timer", &A::timer)
        .field("TimerText", &A::TimerText)
        .field("MyTimer", &A::MyTimer)
        .op("StartActivity", &A::StartActivity)
        .op("ActivateStartCutCam", &A::ActivateStartCutCam)
        .op("EnableControllers", &A::EnableControllers)
        .op("ActivateEndCutCam", &A::ActivateEndCutCam)
        .op("AddDollarReward", &A::AddDollarReward)
        .op("OnDoubleRewardClick", &A::OnDoubleRewardClick)
        .op("InvokeChangePanel", &A::InvokeChangePanel)
        .op("ChangeRewardPanelToLevelWinPanel", &A::ChangeRewardPanelToLevelWinPanel)
        .op("NextLevel", &A::NextLevel)
        .op("TryAgain", &A::TryAgain)
        .resetStatics([] { avtivitycontrollergp::Instance = nullptr; });
}

}  // namespace zuvy
