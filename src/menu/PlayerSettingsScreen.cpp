/*
 * Ties the settings controls to PlayerSettings, keeping no copy of any setting in the component
 * itself. Opening the screen fills every control from the stored values; a button press then works
 * out the next value from the stored one, stores it and redraws its label or pair from what it
 * reads back. The key labels work differently: they are rewritten each frame from KeyMap, which
 * can end a capture without this screen being told. Controls are looked up through their handles
 * each time, and one that is not bound is skipped.
 */
#include "menu/PlayerSettingsScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/CatalogueCues.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/KeyMap.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/text/Language.h"
#include "profile/PlayerSettings.h"

namespace zuvy {

namespace {

// With `state` true the first object is shown and the second hidden, with false the reverse.
// Either may be missing without affecting the other.
void showPair(const Handle<SceneObject>& on, const Handle<SceneObject>& off, bool state) {
    if (SceneObject* o = on.get()) o->setActive(state);
    if (SceneObject* o = off.get()) o->setActive(!state);
}

// Thresholds, tested from the largest down, so a value between two steps takes the name of the
// lower one: 130 reads "Large", 124 reads "Normal".
std::string textSizeName(int percent) {
    if (percent >= 150) return "Largest";
    if (percent >= 125) return "Large";
    return "Normal";
}

std::string sizeName(const PlayerSettings::Resolution& r) {
    return std::to_string(r.width) + " x " + std::to_string(r.height);
}

std::string languageName() { return Engine::current().service<Language>().currentName(); }

// The clamp comes before the rounding, so the result is within 0 to 100: 49.6 gives 50 and 120
// gives 100.
int percentOf(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 100.0f))); }

}  // namespace

// The same fill as onEnable does; it only reads the settings, so doing it twice shows the same
// values.
void PlayerSettingsScreen::onFirstFrame() { showStored(); }

// The screen opens on the settings as stored, the keys' page closed.
void PlayerSettingsScreen::onEnable() {
    if (SceneObject* panel = keysPanel.get()) panel->setActive(false);
    showStored();
}

void PlayerSettingsScreen::showStored() {
    if (Slider* s = musicVolume.get()) s->setValue(static_cast<float>(PlayerSettings::musicVolume()));
    if (Slider* s = effectsVolume.get()) s->setValue(static_cast<float>(PlayerSettings::effectsVolume()));
    showPair(captionsOn, captionsOff, PlayerSettings::captions());
    showPair(fullscreenOn, fullscreenOff, PlayerSettings::fullscreen());
    if (Text* t = textSizeLabel.get()) t->text = textSizeName(PlayerSettings::textSize());
    if (Text* t = resolutionLabel.get()) t->text = sizeName(PlayerSettings::resolution());
    if (Text* t = languageLabel.get()) t->text = languageName();
    showKeys();
}

// Every frame: a key may have been taken while the screen was open.
void PlayerSettingsScreen::onFrame() { showKeys(); }

void PlayerSettingsScreen::showKeys() {
    const KeyMap& keys = engine().service<KeyMap>();
    // Label i belongs to kRemappable[i], the same index RemapKey takes. The loop ends with the
    // shorter of the two lists, so a surplus label keeps its text.
    for (std::size_t i = 0; i < keyLabels.size() && i < KeyMap::kRemappable.size(); ++i) {
        Text* label = keyLabels[i].get();
        if (!label) continue;
        const Command command = KeyMap::kRemappable[i];
        // Only the command being captured shows the prompt, and it goes back to a key name as soon
        // as the capture ends.
        label->text = keys.capturing() == command ? "Press a key" : keyName(keys.key(command));
    }
}

void PlayerSettingsScreen::SetMusicVolume(float percent) {
    // Compared in whole percents, so a slider reporting the stored value stores nothing: with 50
    // stored, 49.6 and 50.2 both leave it alone.
    if (percentOf(percent) != PlayerSettings::musicVolume()) PlayerSettings::SetMusicVolume(percentOf(percent));
}

void PlayerSettingsScreen::SetEffectsVolume(float percent) {
    if (percentOf(percent) != PlayerSettings::effectsVolume()) PlayerSettings::SetEffectsVolume(percentOf(percent));
}

void PlayerSettingsScreen::SwitchCaptions() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    PlayerSettings::SetCaptions(!PlayerSettings::captions());
    // Read again after storing, so the pair shows what the settings hold and not what was asked
    // for.
    showPair(captionsOn, captionsOff, PlayerSettings::captions());
}

void PlayerSettingsScreen::NextTextSize() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    const auto& sizes = PlayerSettings::kTextSizes;
    const auto at = std::find(sizes.begin(), sizes.end(), PlayerSettings::textSize());
    // The end is tested before looking one further, since end() cannot be advanced. Both the last
    // size and a stored size missing from the list lead to the first.
    const int next = (at == sizes.end() || at + 1 == sizes.end()) ? sizes.front() : *(at + 1);
    PlayerSettings::SetTextSize(next);
    if (Text* t = textSizeLabel.get()) t->text = textSizeName(PlayerSettings::textSize());
}

void PlayerSettingsScreen::SwitchFullscreen() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    PlayerSettings::SetFullscreen(!PlayerSettings::fullscreen());
    showPair(fullscreenOn, fullscreenOff, PlayerSettings::fullscreen());
}

void PlayerSettingsScreen::NextResolution() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    const auto& all = PlayerSettings::resolutions();
    const auto at = std::find(all.begin(), all.end(), PlayerSettings::resolution());
    // Wraps like the text size: a resolution that is not in the list restarts at the first entry.
    // The list must hold at least one, as front() is the fallback.
    const auto& next = (at == all.end() || at + 1 == all.end()) ? all.front() : *(at + 1);
    PlayerSettings::SetResolution(next.width, next.height);
    if (Text* t = resolutionLabel.get()) t->text = sizeName(PlayerSettings::resolution());
}

void PlayerSettingsScreen::NextLanguage() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    const Language& language = engine().service<Language>();
    const auto& all = language.choices();
    // The current language is found by its code; the name serves only for the label.
    const auto at = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.code == language.current(); });
    const auto& next = (at == all.end() || at + 1 == all.end()) ? all.front() : *(at + 1);
    PlayerSettings::SetLanguage(next.code);
    if (Text* t = languageLabel.get()) t->text = languageName();
}

void PlayerSettingsScreen::RemapKey(int index) {
    // An index outside the remappable commands is dropped before the click sounds, so nothing at
    // all happens.
    if (index < 0 || index >= static_cast<int>(KeyMap::kRemappable.size())) return;
    playEffect(&AudioClipsSource::GenericButtonClick);
    const Command command = KeyMap::kRemappable[static_cast<std::size_t>(index)];
    KeyMap& keys = engine().service<KeyMap>();
    // A second press on the same key's button takes it back.
    if (keys.capturing() == command) {
        keys.cancelCapture();
    } else {
        // The setting is addressed by the command's name, not by its position in the list.
        PlayerSettings::RemapKey(std::string(KeyMap::commandName(command)));
    }
    // Shows or removes the prompt at once instead of at the next onFrame.
    showKeys();
}

void PlayerSettingsScreen::ShowKeys() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    if (SceneObject* panel = keysPanel.get()) panel->setActive(true);
    showKeys();
}

void PlayerSettingsScreen::HideKeys() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    // A capture still waiting is dropped with the page; otherwise the next key pressed on the
    // screen behind it would be taken as the new key.
    engine().service<KeyMap>().cancelCapture();
    if (SceneObject* panel = keysPanel.get()) panel->setActive(false);
}

void PlayerSettingsScreen::ResetKeys() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    // Cancelled before the reset, so a key pressed afterwards cannot replace one just restored.
    engine().service<KeyMap>().cancelCapture();
    PlayerSettings::ResetKeys();
    showKeys();
}

// Only the fields and the operations that controls call are registered; the frame callbacks and
// the private helpers are not.
ZUVY_REGISTER(PlayerSettingsScreen) {
    using S = PlayerSettingsScreen;
    cls.base<Component>()
        .field("musicVolume", &S::musicVolume)
        .field("effectsVolume", &S::effectsVolume)
        .field("captionsOn", &S::captionsOn)
        .field("captionsOff", &S::captionsOff)
        .field("fullscreenOn", &S::fullscreenOn)
        .field("fullscreenOff", &S::fullscreenOff)
        .field("textSizeLabel", &S::textSizeLabel)
        .field("resolutionLabel", &S::resolutionLabel)
        .field("languageLabel", &S::languageLabel)
        .field("keyLabels", &S::keyLabels)
        .field("keysPanel", &S::keysPanel)
        .op("SetMusicVolume", &S::SetMusicVolume)
        .op("SetEffectsVolume", &S::SetEffectsVolume)
        .op("SwitchCaptions", &S::SwitchCaptions)
        .op("NextTextSize", &S::NextTextSize)
        .op("SwitchFullscreen", &S::SwitchFullscreen)
        .op("NextResolution", &S::NextResolution)
        .op("NextLanguage", &S::NextLanguage)
        .op("ShowKeys", &S::ShowKeys)
        .op("HideKeys", &S::HideKeys)
        .op("RemapKey", &S::RemapKey)
        .op("ResetKeys", &S::ResetKeys);
}

}  // namespace zuvy
