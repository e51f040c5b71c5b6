/*
 * Counts effect requests per cue, apart from the set of cues now sounding.
 */
#include "platform/audio/SoundRecorder.h"

namespace zuvy {

int SoundRecorder::timesAsked(const std::string& cue) const {
    auto it = counts_.find(cue);
    return it == counts_.end() ? 0 : it->second.asked;
}

int SoundRecorder::timesHeard(const std::string& cue) const {
    auto it = counts_.find(cue);
    return it == counts_.end() ? 0 : it->second.heard;
}

void SoundRecorder::clearRecord() { counts_.clear(); }

void SoundRecorder::restart() {
    // The base ends all effects, which empties the sounding set; the counts are this class's own
    // to clear.
    SoundService::restart();
    clearRecord();
}

void SoundRecorder::effectRequested(const std::string& cue, bool heard) {
    // A cue's first request creates its entry at zero.
    Count& c = counts_[cue];
    ++c.asked;
    if (heard) ++c.heard;
}

}  // namespace zuvy
