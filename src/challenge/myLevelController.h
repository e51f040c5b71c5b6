#pragma once

#include "level/LevelEnd.h"
#include "platform/core/Handle.h"

namespace zuvy {

// The daily-challenge scene's level end: the win and fail screens after a
// short wait, the "DTC" progress, pause and the way home. Owns the number
// of the challenge being played.
class myLevelController : public LevelEnd {
public:
    static inline Handle<myLevelController> Instance;
    // The challenge number, 0 to 4 in play; 8 when the program starts.
    static inline int CurrentLevel = 8;

    void onFirstFrame() override;

    void GotoHome();
    void OnPauseButtonClick();
    void OnResumeButtonClick();

private:
    void showWin() override;
    void showFail() override;
    void advanceDueChallenge();
};

}  // namespace zuvy
