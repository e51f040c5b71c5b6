#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "app/frontend/AudioMixer.h"
#include "platform/audio/SoundService.h"

namespace zuvy::frontend {

// The window build's sound: the synthesised cues played through SDL's
// audio device, mixed on the device's thread.
class SynthSoundService : public SoundService {
public:
    // The service, or nullptr with `whyNot` set when no audio device opens.
    static std::unique_ptr<SynthSoundService> open(std::string& whyNot);
    ~SynthSoundService() override;

    bool isEffectPlaying(const std::string& cue) const override;
    AudioMixer& mixer() { return *mixer_; }

protected:
    void startEffect(const std::string& cue) override;
    void endEffect(const std::string& cue) override;
    void endAllEffects() override;
    void startMusic(const std::string& cue) override;
    void endMusic() override;
    void gainsChanged(float effects, float music) override { mixer_->setGains(effects, music); }

private:
    SynthSoundService();
    int cueId(const std::string& cue);

    std::unique_ptr<AudioMixer> mixer_;
    std::unordered_map<std::string, int> ids_;
    std::set<std::string> unknownReported_;
    unsigned device_ = 0;
};

}  // namespace zuvy::frontend
