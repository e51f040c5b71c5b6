#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "app/frontend/audio/CommandRing.h"
#include "app/frontend/audio/CueSynth.h"

namespace zuvy::frontend {

// Mixes the synthesised cues for the audio device. The frame thread posts
// commands; the audio thread takes them at the start of each buffer and
// mixes. They share only the command ring and per-cue counters, so the
// frame never waits on the device.
class AudioMixer {
public:
    enum class Op : unsigned char { PlayEffect, StopEffect, StopEffects, PlayMusic, StopMusic };
    struct Command {
        Op op = Op::StopEffects;
        int cue = -1;
    };
    static constexpr int kMaxVoices = 32;

    // Cue ids are indexes into `cues`; the samples are never changed after this.
    explicit AudioMixer(std::vector<SynthCue> cues);

    // Frame thread. False when the queue is full and the command was dropped.
    bool post(Command command);
    // Whether the effect cue sounds or has been asked to and not yet started.
    bool effectSounding(int cue) const;
    // How many times the audio thread has started the effect cue.
    int effectStarts(int cue) const;
    // The music cue the audio thread plays, -1 for none.
    int musicCue() const { return musicCue_.load(); }
    int droppedCommands() const { return dropped_.load(std::memory_order_relaxed); }
    // Frame thread: loudness of each channel, 0 silent .. 1 as made. The
    // audio thread takes them at its next buffer.
    void setGains(float effects, float music) {
        effectsGain_.store(effects, std::memory_order_relaxed);
        musicGain_.store(music, std::memory_order_relaxed);
    }

    // Audio thread: `frames` interleaved stereo float frames.
    void mix(float* out, int frames);

private:
    struct Voice {
        int cue = -1;
        std::size_t position = 0;
    };
    void apply(const Command& c);
    void endVoice(Voice& v);

    const std::vector<SynthCue> cues_;
    CommandRing<Command, 256> ring_;
    std::unique_ptr<std::atomic<int>[]> pending_;   // posted plays not yet taken
    std::unique_ptr<std::atomic<int>[]> sounding_;  // voices per cue
    std::unique_ptr<std::atomic<int>[]> started_;   // plays taken, ever
    std::atomic<int> musicCue_{-1};
    std::atomic<int> dropped_{0};
    std::atomic<float> effectsGain_{1};
    std::atomic<float> musicGain_{1};
    // Audio thread only.
    std::array<Voice, kMaxVoices> voices_{};
    Voice music_;
};

}  // namespace zuvy::frontend
