#pragma once

#include "level/LevelEnd.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace zuvy {

// The story scene's level end: the meter, the win and fail panels, the two
// control groups, pause and the way home. Owns the story level index.
class LevelController : public LevelEnd {
public:
    static inline Handle<LevelController> Instance;
    Handle<Image> FillImage;
    // The story level index, 0-based; 8 when the program starts.
    static inline int CurrentLevel = 8;
    Handle<SceneObject> HealthBar;

    void onCreate() override;

    void GotoHome();
    void OnPauseButtonClick();
    void OnResumeButtonClick();

private:
    void showWin() override;
    void showFail() override;
};

}  // namespace zuvy
