#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/SoundService.h"

namespace zuvy {

// The headless backend: no device, a record of what the game asked for.
// Effect requests are counted whether or not the effects channel was on
// ("asked to play"), and separately when they could be heard. Without a
// device nothing ends by itself: an effect sounds until it is stopped.
class SoundRecorder : public SoundService {
public:
    // Effect requests since the start or the last clearRecord().
    int timesAsked(const std::string& cue) const;
    int timesHeard(const std::string& cue) const;
    bool isEffectPlaying(const std::string& cue) const override { return sounding_.count(cue) > 0; }
    std::vector<std::string> effectsPlaying() const { return {sounding_.begin(), sounding_.end()}; }

    // Forgets the counts; what sounds now goes on sounding.
    void clearRecord();
    void restart() override;

protected:
    void startEffect(const std::string& cue) override { sounding_.insert(cue); }
    void endEffect(const std::string& cue) override { sounding_.erase(cue); }
    void endAllEffects() override { sounding_.clear(); }
    void startMusic(const std::string&) override {}
    void endMusic() override {}
    void effectRequested(const std::string& cue, bool heard) override;

private:
    struct Count {
        int asked = 0;
        int heard = 0;
    };
    std::map<std::string, Count, std::less<>> counts_;
    std::set<std::string, std::less<>> sounding_;
};

}  // namespace zuvy
