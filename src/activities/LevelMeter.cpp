/*
 * Adds to the level's fill image and reads it back, so the image itself holds the progress.
 */
#include "activities/LevelMeter.h"

#include "platform/ui/Image.h"
#include "story/LevelController.h"

namespace zuvy {

bool fillLevelMeter(LevelController& level, float share) {
    Image& meter = *level.FillImage;
    meter.setFillAmount(meter.fillAmount() + share);
    return meter.fillAmount() >= 1;
}

}  // namespace zuvy
