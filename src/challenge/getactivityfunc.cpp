#include "challenge/getactivityfunc.h"

#include "level/RunningLevel.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void getactivityfunc::onFirstFrame() { callLater("getfunctionfromactivity", 5.0f); }

void getactivityfunc::getfunctionfromactivity() {
    RunningLevel* level = RunningLevel::ofActiveScene();
    if (!level) return;
    // A girl already caught stays down: enabling now would bring the
    // controls, the play camera and the chaser's run back over her fall.
    if (level->isDie()) return;
    level->enableControllers();
}

// The op carries the same name as the string given to callLater, so the two must change together.
ZUVY_REGISTER(getactivityfunc) { cls.op("getfunctionfromactivity", &getactivityfunc::getfunctionfromactivity); }

}  // namespace zuvy
