#pragma once

#include "car2d/CarController.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zuvy {

// The car game's run from the start to the finish line: the clock (from the
// first push on the pedals), how far along the track the car is, the result
// at the finish, and the ways out (home to the menu, or drive again).
class CarRace : public Component {
public:
    Handle<CarController> car;
    Handle<Transform> finishLine;
    Handle<Text> TimeText;
    Handle<Image> ProgressFill;
    Handle<SceneObject> ResultPanel;
    Handle<Text> ResultText;
    Handle<SceneObject> Celebration;  // optional

    bool started = false;
    bool finished = false;
    float raceTime = 0;  // seconds of driving so far, or to the finish

    void onFirstFrame() override;
    void onFrame() override;

    // The car crossed the finish line: it stops and the result shows.
    void Finish();
    void GoHome();
    void DriveAgain();

private:
    void showProgress();
    float startX_ = 0;
};

}  // namespace zuvy
