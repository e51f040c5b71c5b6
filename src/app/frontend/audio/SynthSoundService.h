#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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
//
// Letting SDL's audio go is slow too: its ALSA driver watches for devices
// on a thread that looks at its stop flag every 100 ms, and quitting waits
// for it. So the same thread lets the device go: as soon as opening fails,
// or once the game says it is closing, while the rest of the game is taken
// down. Only SDL's audio is started and stopped there (not its event
// subsystem, whose use count the window's thread changes), after the window's
// thread has set its hints and started its controllers.
class SynthSoundService : public SoundService {
public:
    // Starts opening the device. If none opens, the engine's log gets one
    // line at the next frame after that is known, and the game plays silent.
    static std::unique_ptr<SynthSoundService> open();
    // Waits for the device's thread, after close() if that was not called.
    ~SynthSoundService() override;

    // The game is closing: the device stops and is let go on its own thread,
    // without waiting for it (the destructor does). Opening, if still under
    // way, stops at the next cue. The sound stops as soon as that thread
    // runs; nothing else changes.
    void close();
    // SDL's audio has been let go (after close(), or at once when no device opened).
    bool letGo() const { return letGo_.load(std::memory_order_acquire); }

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
    // On the device's thread (on the caller's where there are no threads).
    void runDevice();
    void openDevice();
    void closeDevice();
    bool closing() const;
    bool ready() const { return adopted_; }
    int cueId(const std::string& cue);

    std::unordered_map<std::string, int> ids_;
    std::set<std::string> unknownReported_;

    // Written by the device's thread before `opened_` is set, read after.
    std::unique_ptr<AudioMixer> mixer_;
    unsigned device_ = 0;
    std::string whyNot_;
    std::atomic<bool> opened_{false};
    std::atomic<bool> letGo_{false};
    std::thread deviceThread_;
    // Set once by close(); the device's thread waits for it while it plays.
    mutable std::mutex closingMutex_;
    std::condition_variable closingChanged_;
    bool closing_ = false;
    // The device's thread's own (the caller's where there are no threads).
    bool audioUp_ = false;
    // Frame thread: the outcome has been taken in; close() was called.
    bool adopted_ = false;
    bool closed_ = false;
    bool settled_ = false;
    float effectsGain_ = 1;  // what the device gets once it is up
    float musicGain_ = 1;
};

}  // namespace zuvy::frontend
