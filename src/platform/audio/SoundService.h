#pragma once

#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// The game's two sound channels, effects and music, each switchable. The
// rules every backend shares live here: a switched-off channel plays
// nothing, switching a channel off silences it, and the music channel holds
// one looping cue at a time. A backend only makes (or records) the noise.
// Cues are named; an empty name is a cue left unset in the scene and plays
// nothing.
class SoundService : public Service, public EngineSystem {
public:
    void setEffectsOn(bool on);
    bool effectsOn() const { return effectsOn_; }
    void setMusicOn(bool on);
    bool musicOn() const { return musicOn_; }

    void playEffect(const std::string& cue);
    void stopEffect(const std::string& cue);
    // Silences the whole effects channel; it stays switched on.
    void stopEffects();
    virtual bool isEffectPlaying(const std::string& cue) const = 0;

    // Loops `cue` in place of whatever music was playing; asking again for
    // the cue that already plays keeps it going rather than starting over.
    void playMusic(const std::string& cue);
    // Stops the music only when `cue` is what plays.
    void stopMusic(const std::string& cue);
    bool isMusicPlaying(const std::string& cue) const { return !cue.empty() && music_ == cue; }
    // The cue on the music channel, or "" when it is quiet.
    const std::string& currentMusic() const { return music_; }

    // How loud each channel plays, 0 silent .. 1 full, apart from its
    // switch: a switched-on channel at 0 still "plays" (and its cues are
    // counted and captioned), only nobody hears it.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    // Held silent whatever the volumes, as while the game is out of focus;
    // nothing stops, so it sounds again where it is when this is lifted.
    void setSilenced(bool silenced);
    bool silenced() const { return silenced_; }

    // Out of focus the game is silent, as a phone's app in the background.
    void focusChanged(bool focused) override { setSilenced(!focused); }
    // A relaunch: quiet, both channels back on, at full volume.
    void restart() override;

protected:
    // What a backend does with its device; the rules above decide when.
    virtual void startEffect(const std::string& cue) = 0;
    virtual void endEffect(const std::string& cue) = 0;
    virtual void endAllEffects() = 0;
    virtual void startMusic(const std::string& cue) = 0;
    virtual void endMusic() = 0;
    // Every effect request, whether the channel let it be heard or not.
    virtual void effectRequested(const std::string& /*cue*/, bool /*heard*/) {}
    // The loudness the device should give each channel now (0 while silenced).
    virtual void gainsChanged(float /*effects*/, float /*music*/) {}

private:
    bool effectsOn_ = true;
    bool musicOn_ = true;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    bool silenced_ = false;
    std::string music_;
    void applyGains();
};

template <>
struct DefaultService<SoundService> {
    static std::unique_ptr<SoundService> create(Engine& engine);
};

}  // namespace zuvy
