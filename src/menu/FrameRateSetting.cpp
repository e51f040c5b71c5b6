/*
 * Steps the frame rate choice through its three values and shows its name. The label is read back
 * from PlayerSettings each time, so it follows the stored choice and not a copy kept here.
 */
#include "menu/FrameRateSetting.h"

#include "platform/audio/CatalogueCues.h"
#include "platform/reflect/ClassBuilder.h"
#include "profile/PlayerSettings.h"

namespace zuvy {

std::string FrameRateSetting::nameOf(int mode) {
    switch (mode) {
        case 1: return "Battery 30";
        case 2: return "Unlimited";
        // Takes 0 and also any value outside the known range.
        default: return "As display";
    }
}

void FrameRateSetting::onEnable() { show(); }

void FrameRateSetting::Next() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    // The remainder wraps the choice: 0 goes to 1, 1 to 2, and 2 gives 3 % 3, which is 0 again.
    PlayerSettings::SetFrameRate((PlayerSettings::frameRate() + 1) % 3);
    show();
}

void FrameRateSetting::show() {
    if (Text* t = label.get()) t->text = nameOf(PlayerSettings::frameRate());
}

ZUVY_REGISTER(FrameRateSetting) {
    cls.base<Component>().field("label", &FrameRateSetting::label).op("Next", &FrameRateSetting::Next);
}

}  // namespace zuvy
