#include "challenge/getactivityfunc.h"

#include "level/RunningLevel.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void getactivityfunc::onFirstFrame() { callLater("getfunctionfromactivity", 5.0f); }

void getactivityfunc::getfunctionfromactivity() {
    if (RunningLevel* level = RunningLevel::ofActiveScene()) level->enableControllers();
}

ZUVY_REGISTER(getactivityfunc) { cls.op("getfunctionfromactivity", &getactivityfunc::getfunctionfromactivity); }

}  // namespace zuvy
