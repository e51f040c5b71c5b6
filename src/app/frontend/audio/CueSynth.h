#pragma once

#include <string_view>
#include <vector>

namespace zuvy::frontend {

// A sound made in code: mono samples and whether it loops.
struct SynthCue {
    std::vector<float> samples;
    bool loops = false;
};

// The fifteen cues of the sound catalogue, synthesised: pops, clicks and
// whooshes from noise and tones, jingles from short melodies, voices as
// pitch patterns through vowel-like harmonics, and two looping tunes for
// the music channel. The same name always gives the same samples.
class CueSynth {
public:
    static constexpr int kSampleRate = 44100;

    static const std::vector<std::string_view>& cueNames();
    // The cue, or empty samples for a name the catalogue does not have.
    static SynthCue make(std::string_view name);
};

}  // namespace zuvy::frontend
