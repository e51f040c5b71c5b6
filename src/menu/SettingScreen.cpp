#include "menu/SettingScreen.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"
#include "profile/GameConstant.h"

namespace zuvy {

namespace {

constexpr const char* kSoundKey = "SOUND";
constexpr const char* kMusicKey = "MUSIC";

// Turns one switch over: a stored "on" becomes "off" and the other way round.
void flip(const char* key, Image& image, const Sprite& on, const Sprite& off) {
    if (GameConstant::GetConstant(key) != 0) {
        image.sprite = off;
        GameConstant::SetConstant(key, 0);
    } else {
        image.sprite = on;
        GameConstant::SetConstant(key, 1);
    }
}

// The screen opens on what the player last chose. A switch never touched
// opens on, the way the game starts, and that is stored.
void showStored(const char* key, Image& image, const Sprite& on, const Sprite& off) {
    if (!Engine::current().store().has(key)) {
        flip(key, image, on, off);
        return;
    }
    image.sprite = GameConstant::GetConstant(key) != 0 ? on : off;
}

}  // namespace

// Turning both switches over here, as each opening once did, would show the
// opposite of the player's choice on every other visit and store it so.
void SettingScreen::onFirstFrame() { showStoredOnce(); }

void SettingScreen::showStoredOnce() {
    if (shown_) return;
    shown_ = true;
    showStored(kMusicKey, *BGMusic, MusicOn, MusicOff);
    showStored(kSoundKey, *SoundEffect, SoundOn, SoundOff);
}

// A switch pressed in the very frame the screen opened still turns over
// what the screen shows.
void SettingScreen::SwitchMusic() {
    showStoredOnce();
    flip(kMusicKey, *BGMusic, MusicOn, MusicOff);
}

void SettingScreen::SwitchSound() {
    showStoredOnce();
    flip(kSoundKey, *SoundEffect, SoundOn, SoundOff);
}

ZUVY_REGISTER(SettingScreen) {
    using S = SettingScreen;
    cls.base<Component>()
        .field("SoundEffect", &S::SoundEffect)
        .field("BGMusic", &S::BGMusic)
        .field("SoundOn", &S::SoundOn)
        .field("SoundOff", &S::SoundOff)
        .field("MusicOn", &S::MusicOn)
        .field("MusicOff", &S::MusicOff)
        .op("SwitchSound", &S::SwitchSound)
        .op("SwitchMusic", &S::SwitchMusic);
}

}  // namespace zuvy
