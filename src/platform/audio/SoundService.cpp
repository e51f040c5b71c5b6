/*
 * Turns requests for named cues into calls on a backend, which does the actual starting and
 * ending. The two channel switches and the cue held in music_ decide whether a request gets
 * through. Volumes and silencing stop nothing; they change loudness alone, and reach the backend
 * through applyGains.
 */
#include "platform/audio/SoundService.h"

#include "platform/audio/Captions.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace zuvy {

void SoundService::setEffectsOn(bool on) {
    if (effectsOn_ == on) return;
    effectsOn_ = on;
    if (!on) endAllEffects();
}

void SoundService::setMusicOn(bool on) {
    if (musicOn_ == on) return;
    musicOn_ = on;
    // Switching back on does not bring the old music back: the game asks
    // for the cue it wants when it turns music on.
    if (!on && !music_.empty()) {
        endMusic();
        music_.clear();
    }
}

void SoundService::playEffect(const std::string& cue) {
    if (cue.empty()) return;
    // Reported before the switch is checked, so counts and captions include a cue that a
    // switched-off channel keeps silent.
    effectRequested(cue, effectsOn_);
    if (Engine::exists())
        if (auto* captions = Engine::current().findService<Captions>()) captions->cueAsked(cue);
    if (effectsOn_) startEffect(cue);
}

void SoundService::stopEffect(const std::string& cue) {
    if (!cue.empty()) endEffect(cue);
}

void SoundService::stopEffects() { endAllEffects(); }

void SoundService::playMusic(const std::string& cue) {
    if (cue.empty() || !musicOn_ || music_ == cue) return;
    if (!music_.empty()) endMusic();
    music_ = cue;
    startMusic(cue);
}

void SoundService::stopMusic(const std::string& cue) {
    if (!isMusicPlaying(cue)) return;
    endMusic();
    music_.clear();
}

void SoundService::setEffectsVolume(float volume) {
    // NaN would pass through std::clamp, since comparisons with it are false. Other values are
    // pulled into range: 1.5 becomes 1 and -0.2 becomes 0.
    if (std::isnan(volume)) return;
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGains();
}

void SoundService::setMusicVolume(float volume) {
    if (std::isnan(volume)) return;
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGains();
}

void SoundService::setSilenced(bool silenced) {
    if (silenced_ == silenced) return;
    silenced_ = silenced;
    applyGains();
}

// The stored volumes stay untouched while silenced: with effects at 0.5 and music at 1, silencing
// sends 0 and 0, and lifting it sends 0.5 and 1 again.
void SoundService::applyGains() { gainsChanged(silenced_ ? 0.0f : effectsVolume_, silenced_ ? 0.0f : musicVolume_); }

void SoundService::restart() {
    endAllEffects();
    if (!music_.empty()) endMusic();
    music_.clear();
    effectsOn_ = true;
    musicOn_ = true;
    effectsVolume_ = musicVolume_ = 1;
    silenced_ = false;
    applyGains();
}

std::unique_ptr<SoundService> DefaultService<SoundService>::create(Engine&) {
    return std::make_unique<SoundRecorder>();
}

}  // namespace zuvy
