#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"

namespace zuvy {

// The settings screen's two image switches, sound effects and music. Each
// keeps its state in a persisted integer of its own ("SOUND", "MUSIC": 1 on,
// 0 off) and shows it by the switch's sprite; neither touches the sound
// service, which the menu controller's own switches drive.
class SettingScreen : public Component {
public:
    Handle<Image> SoundEffect;
    Handle<Image> BGMusic;
    Sprite SoundOn;
    Sprite SoundOff;
    Sprite MusicOn;
    Sprite MusicOff;

    void onFirstFrame() override;
    void SwitchSound();
    void SwitchMusic();

private:
    void showStoredOnce();
    bool shown_ = false;
};

}  // namespace zuvy
