#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zuvy {

// The settings screen's controls beyond the two sound switches: the music
// and effects volumes, captions, text size, the window, the language and
// the keys. Each
// control shows the stored setting when the screen opens and stores (and
// applies) a change at once, through PlayerSettings.
class PlayerSettingsScreen : public Component {
public:
    Handle<Slider> musicVolume;    // 0..100
    Handle<Slider> effectsVolume;  // 0..100
    // Each switch is a pair of buttons in one place; the one shown says the state.
    Handle<SceneObject> captionsOn;
    Handle<SceneObject> captionsOff;
    Handle<SceneObject> fullscreenOn;
    Handle<SceneObject> fullscreenOff;
    Handle<Text> textSizeLabel;
    Handle<Text> resolutionLabel;
    Handle<Text> languageLabel;  // the language's own name: "Deutsch"
    // The key of each remappable command, in the order MoveUp, MoveDown,
    // MoveLeft, MoveRight, Throw, Pause, Confirm.
    std::vector<Handle<Text>> keyLabels;
    Handle<SceneObject> keysPanel;  // the keys' own page over the screen

    void onFirstFrame() override;
    void onEnable() override;
    void onFrame() override;

    // Slider bindings, with the slider's value.
    void SetMusicVolume(float percent);
    void SetEffectsVolume(float percent);
    void SwitchCaptions();
    void NextTextSize();
    void SwitchFullscreen();
    void NextResolution();
    // The next language in the catalogue's order, English first.
    void NextLanguage();
    void ShowKeys();
    void HideKeys();
    // The command at `index` of keyLabels takes the next key pressed; a
    // second press of its button takes that back.
    void RemapKey(int index);
    void ResetKeys();

private:
    void showStored();
    void showKeys();
};

}  // namespace zuvy
