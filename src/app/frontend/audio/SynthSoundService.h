#pragma once

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>

#include "app/frontend/audio/AudioMixer.h"
#include "platform/audio/SoundService.h"

namespace zuvy::frontend {

// The window build's sound: the synthesised cues played through SDL's
// audio device, mixed on the device's thread. Opening the device and
// synthesising the cues take a good part of a second on some machines (a
// sound server that is not there is waited for), so both happen on a thread
// of their own while the game starts: until the device is up, effects are
// not heard and the music starts when it is.
class SynthSoundService : public SoundService {
public:
    // Starts opening the device. If none opens, the engine's log gets one
    // line at the next frame after that is known, and the game plays silent.
    static std::unique_ptr<SynthSoundService> open();
    ~SynthSoundService() override;

    bool isEffectPlaying(const std::string& cue) const override;
    // What the device has done with the cues: how many times it started an
    // effect, and whether it plays this music now. Both false or 0 until
    // the device is up.
    int effectStarts(const std::string& cue) const;
    bool musicSounding(const std::string& cue) const;
    // Null until the device is up.
    AudioMixer* mixer() { return ready() ? mixer_.get() : nullptr; }
    // Takes in the opening's outcome on the frame thread.
    void frame() override;
    // The device's thread: `frames` stereo frames.
    void mixDevice(float* out, int frames);

protected:
    void startEffect(const std::string& cue) override;
    void endEffect(const std::string& cue) override;
    void endAllEffects() override;
    void startMusic(const std::string& cue) override;
    void endMusic() override;
    void gainsChanged(float effects, float music) override;

private:
    SynthSoundService();
    void openDevice();  // on the opener thread
    bool ready() const { return adopted_; }
    int cueId(const std::string& cue);

    std::unordered_map<std::string, int> ids_;
    std::set<std::string> unknownReported_;

    // Written by the opener thread before `opened_` is set, read after.
    std::unique_ptr<AudioMixer> mixer_;
    unsigned device_ = 0;
    std::string whyNot_;
    std::atomic<bool> opened_{false};
    std::thread opener_;
    // Frame thread: the outcome has been taken in.
    bool adopted_ = false;
    bool settled_ = false;
    float effectsGain_ = 1;  // what the device gets once it is up
    float musicGain_ = 1;
};

}  // namespace zuvy::frontend
