/*
 * Carries out posted commands and sums the running voices into stereo. post() and the counter
 * queries belong to the frame thread, while mix(), apply() and endVoice() belong to the audio
 * thread. A play is counted as pending when posted and moves to sounding when taken, so a query
 * sees it from the moment it is posted.
 */
#include "app/frontend/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace zuvy::frontend {

// cues_ is declared first and so is already filled when the counter arrays take their size from
// it.
AudioMixer::AudioMixer(std::vector<SynthCue> cues)
    : cues_(std::move(cues)),
      pending_(new std::atomic<int>[cues_.size()]),
      sounding_(new std::atomic<int>[cues_.size()]),
      started_(new std::atomic<int>[cues_.size()]) {
    for (std::size_t i = 0; i < cues_.size(); ++i) {
        pending_[i].store(0);
        sounding_[i].store(0);
        started_[i].store(0);
    }
}

// Also false for a cue out of range when the command needs one. Stopping all effects or the music
// needs none, so -1 passes there.
bool AudioMixer::post(Command command) {
    const bool valid = command.cue >= 0 && command.cue < static_cast<int>(cues_.size());
    if ((command.op == Op::PlayEffect || command.op == Op::StopEffect || command.op == Op::PlayMusic) && !valid)
        return false;
    // Counted before the push, since the audio thread may take the command at once and lower a
    // count not yet raised. A failed push takes it back.
    if (command.op == Op::PlayEffect) pending_[static_cast<std::size_t>(command.cue)].fetch_add(1);
    if (!ring_.push(command)) {
        if (command.op == Op::PlayEffect) pending_[static_cast<std::size_t>(command.cue)].fetch_sub(1);
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    return true;
}

bool AudioMixer::effectSounding(int cue) const {
    if (cue < 0 || cue >= static_cast<int>(cues_.size())) return false;
    const auto i = static_cast<std::size_t>(cue);
    // Pending first: apply() raises the voice count before it lowers this,
    // so a play being taken between the two reads still counts once.
    return pending_[i].load() + sounding_[i].load() > 0;
}

int AudioMixer::effectStarts(int cue) const {
    if (cue < 0 || cue >= static_cast<int>(cues_.size())) return 0;
    return started_[static_cast<std::size_t>(cue)].load();
}

// An idle voice leaves the counters alone, so callers need not test for one.
void AudioMixer::endVoice(Voice& v) {
    if (v.cue >= 0) sounding_[static_cast<std::size_t>(v.cue)].fetch_sub(1);
    v.cue = -1;
}

void AudioMixer::apply(const Command& c) {
    switch (c.op) {
        case Op::PlayEffect: {
            const auto cue = static_cast<std::size_t>(c.cue);
            // Sounding before no longer pending: the frame thread must never
            // see a cue that is being started as silent.
            sounding_[cue].fetch_add(1);
            pending_[cue].fetch_sub(1);
            started_[cue].fetch_add(1);
            // With every voice busy the oldest gives way: a new sound
            // matters more than the tail of an old one.
            Voice* slot = &voices_[0];
            // The first idle voice wins; otherwise the one that has played the most samples. Of
            // positions 100, 900 and 400, the second is replaced.
            for (Voice& v : voices_) {
                if (v.cue < 0) {
                    slot = &v;
                    break;
                }
                if (v.position > slot->position) slot = &v;
            }
            endVoice(*slot);
            slot->cue = c.cue;
            slot->position = 0;
            break;
        }
        case Op::StopEffect:
            for (Voice& v : voices_)
                if (v.cue == c.cue) endVoice(v);
            break;
        case Op::StopEffects:
            for (Voice& v : voices_) endVoice(v);
            break;
        case Op::PlayMusic:
            // Music has a single voice, so a new cue replaces the old one, and the same cue starts
            // over.
            music_.cue = c.cue;
            music_.position = 0;
            musicCue_.store(c.cue);
            break;
        case Op::StopMusic:
            music_.cue = -1;
            musicCue_.store(-1);
            break;
    }
}

// Takes all waiting commands first, so each takes effect at the start of a buffer.
void AudioMixer::mix(float* out, int frames) {
    while (auto c = ring_.pop()) apply(*c);
    std::fill(out, out + frames * 2, 0.0f);
    const float effectsGain = effectsGain_.load(std::memory_order_relaxed);
    const float musicGain = musicGain_.load(std::memory_order_relaxed) * 0.6f;
    for (Voice& v : voices_) {
        if (v.cue < 0) continue;
        const std::vector<float>& s = cues_[static_cast<std::size_t>(v.cue)].samples;
        // Mixes no more than the cue has left: with 100 samples to go in a 512-frame buffer, only
        // 100 are added.
        const std::size_t n =
            std::min<std::size_t>(static_cast<std::size_t>(frames), s.size() - std::min(v.position, s.size()));
        for (std::size_t i = 0; i < n; ++i) {
            out[i * 2] += s[v.position + i] * effectsGain;
            out[i * 2 + 1] += s[v.position + i] * effectsGain;
        }
        v.position += n;
        // Frees the voice in the same buffer its cue ends in. An empty cue ends here at once.
        if (v.position >= s.size()) endVoice(v);
    }
    if (music_.cue >= 0) {
        const std::vector<float>& s = cues_[static_cast<std::size_t>(music_.cue)].samples;
        // Music wraps inside the buffer, so the loop has no gap. The empty test guards the index
        // below.
        for (int i = 0; i < frames && !s.empty(); ++i) {
            const float m = s[music_.position] * musicGain;
            out[i * 2] += m;
            out[i * 2 + 1] += m;
            if (++music_.position >= s.size()) music_.position = 0;
        }
    }
    // A soft limit instead of a hard clip keeps many sounds at once from crackling.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace zuvy::frontend
