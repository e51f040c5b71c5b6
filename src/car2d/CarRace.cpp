/*
 * Times the run from the first throttle and shows progress until Finish() sets finished, after
 * which onFrame does nothing more. Progress is measured along x from startX_, taken on the first
 * frame. GoHome and DriveAgain leave by requesting a scene load.
 */
#include "car2d/CarRace.h"

#include <cmath>
#include <cstdio>

#include "platform/audio/CatalogueCues.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/time/Clock.h"

namespace zuvy {

namespace {

std::string secondsText(float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.1f s", static_cast<double>(seconds));
    return buffer;
}

}  // namespace

void CarRace::onFirstFrame() {
    startX_ = car->body->transform().position().x;
    playMusic(&AudioClipsSource::GamePlayClip);
    showProgress();
}

void CarRace::onFrame() {
    if (finished) return;
    // Once set, started stays set, so letting go of the throttle doesn't stop the clock. The frame
    // of the first push already counts.
    if (!started && car->throttle() != 0) started = true;
    if (started) raceTime += engine().clock().deltaTime();
    showProgress();
}

void CarRace::showProgress() {
    TimeText->text = "Time " + secondsText(raceTime);
    const float length = finishLine->position().x - startX_;
    // From a start at 10 to a line at 110, a car at 35 has done 0.25. A line at or behind the
    // start counts as done, which avoids dividing by zero.
    const float done = length > 0 ? (car->body->transform().position().x - startX_) / length : 1.0f;
    // A front wheel can end the race before the chassis reaches the line, so a finished race shows
    // a full bar.
    ProgressFill->setFillAmount(finished ? 1.0f : done);
}

void CarRace::Finish() {
    // Several parts of the car may cross the line; only the first call counts.
    if (finished) return;
    finished = true;
    car->driving = false;
    showProgress();
    ResultText->text = "You made it in " + secondsText(raceTime) + "!";
    ResultPanel->setActive(true);
    if (SceneObject* party = Celebration.get()) party->setActive(true);
    stopMusic(&AudioClipsSource::GamePlayClip);
    playEffect(&AudioClipsSource::Wohoo);
    logLine("Finished");
}

void CarRace::GoHome() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    engine().scenes().requestLoad("MainGUi");
}

void CarRace::DriveAgain() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    engine().scenes().requestLoad("Car2dGame");
}

ZUVY_REGISTER(CarRace) {
    cls.field("car", &CarRace::car)
        .field("finishLine", &CarRace::finishLine)
        .field("TimeText", &CarRace::TimeText)
        .field("ProgressFill", &CarRace::ProgressFill)
        .field("ResultPanel", &CarRace::ResultPanel)
        .field("ResultText", &CarRace::ResultText)
        .field("Celebration", &CarRace::Celebration)
        .field("started", &CarRace::started)
        .field("finished", &CarRace::finished)
        .field("raceTime", &CarRace::raceTime)
        .op("Finish", &CarRace::Finish)
        .op("GoHome", &CarRace::GoHome)
        .op("DriveAgain", &CarRace::DriveAgain);
}

}  // namespace zuvy
