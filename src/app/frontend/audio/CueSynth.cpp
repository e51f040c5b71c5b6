/*
 * Computes every sound cue from formulas instead of loading recordings. Small generators for
 * voices, tones, sweeps and noise each add a layer to a shared mono buffer at a given start time,
 * and build() combines them by cue name. The result is then scaled to a fixed peak, so gains
 * inside a cue only set the balance between its layers.
 */
#include "app/frontend/audio/CueSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace zuvy::frontend {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(CueSynth::kSampleRate);

int samplesFor(float seconds) { return static_cast<int>(seconds * kRate); }

// Note 69 is 440 Hz and twelve steps double the pitch, so 81 is 880 Hz.
float midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A repeatable noise source, so a cue sounds the same every run.
struct Noise {
    std::uint32_t state = 22222;
    float next() {
        // Relies on unsigned wrap-around at 32 bits.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits map to -1 up to just below 1; the lower ones, the least random in such
        // a generator, are dropped.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// Cues are mixed into one buffer: a sound that runs past its end lengthens it.
void makeRoom(std::vector<float>& out, int samples) {
    // Never shortens the buffer, so layers may be added in any order.
    if (static_cast<int>(out.size()) < samples) out.resize(static_cast<std::size_t>(samples), 0);
}

// Rises in a straight line to 1, then falls to 0 at `length`. With attack 0.02 and length 0.35 it
// is 0.5 at both 0.01 and 0.185 seconds. The small floor avoids dividing by zero when the two are
// equal.
float envelope(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::max(0.0f, 1.0f - (t - attack) / std::max(length - attack, 1e-4f));
}

// A glide from one pitch to another through a voice-like tone: a few
// harmonics weighted like an open vowel, with a little vibrato.
void voice(std::vector<float>& out, float start, float length, float fromHz, float toHz, float gain) {
    const int first = samplesFor(start), count = samplesFor(length);
    makeRoom(out, first + count);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float k = t / length;
        // The vibrato swings 2% either way six times a second: 500 Hz moves between 490 and 510.
        const float hz = (fromHz + (toHz - fromHz) * k) * (1 + 0.02f * std::sin(2 * kPi * 6 * t));
        // Phase is summed step by step, in cycles. Multiplying a moving pitch by the time would
        // give the wrong glide.
        phase += hz / kRate;
        float v = 0;
        const float weights[] = {1.0f, 0.7f, 0.45f, 0.3f, 0.12f, 0.08f};
        for (int h = 0; h < 6; ++h) v += weights[h] * std::sin(2 * kPi * phase * static_cast<float>(h + 1));
        // The weights add up to 2.65, so the factor 0.3 keeps the tone below 1 at a gain of 1.
        out[static_cast<std::size_t>(first + i)] += v * 0.3f * gain * envelope(t, 0.02f, length);
    }
}

void tone(std::vector<float>& out, float start, float length, float hz, float gain, bool square = false) {
    const int first = samplesFor(start), count = samplesFor(length);
    makeRoom(out, first + count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = std::sin(2 * kPi * hz * t);
        // Half a square wave plus a faint sine an octave higher, which peaks no higher than 0.65.
        if (square) v = (v > 0 ? 1.0f : -1.0f) * 0.5f + 0.5f * std::sin(2 * kPi * hz * 2 * t) * 0.3f;
        out[static_cast<std::size_t>(first + i)] += v * gain * envelope(t, 0.005f, length);
    }
}

void sweep(std::vector<float>& out, float start, float length, float fromHz, float toHz, float gain) {
    const int first = samplesFor(start), count = samplesFor(length);
    makeRoom(out, first + count);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += (fromHz + (toHz - fromHz) * t / length) / kRate;
        out[static_cast<std::size_t>(first + i)] += std::sin(2 * kPi * phase) * gain * envelope(t, 0.003f, length);
    }
}

// Noise through a one-pole low-pass whose cut-off moves, for pops and whooshes.
void noise(std::vector<float>& out, float start, float length, float fromCut, float toCut, float gain, float attack) {
    const int first = samplesFor(start), count = samplesFor(length);
    makeRoom(out, first + count);
    // A new generator for each call, so every layer starts from the same noise sequence.
    Noise n;
    float low = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float cut = fromCut + (toCut - fromCut) * t / length;
        // The share of the distance to the new noise value covered in one sample: near 0 for a low
        // cut-off, which dulls the sound, and nearer 1 for a high one.
        const float a = 1 - std::exp(-2 * kPi * cut / kRate);
        low += a * (n.next() - low);
        out[static_cast<std::size_t>(first + i)] += low * gain * envelope(t, attack, length);
    }
}

// One entry per beat, where 0 is a rest. Notes last 95% of the beat, so repeated ones stay
// distinct. A rest at the end adds no samples.
std::vector<float> melody(const std::vector<float>& notes, float beat, float gain, bool square) {
    std::vector<float> out;
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (notes[i] > 0) tone(out, static_cast<float>(i) * beat, beat * 0.95f, midi(notes[i]), gain, square);
    return out;
}

// A loop of a lead over a bass line; its length is exactly the bars, so
// the seam does not click.
std::vector<float> tune(const std::vector<float>& lead, const std::vector<float>& bass, float beat) {
    std::vector<float> out = melody(lead, beat, 0.22f, true);
    // Each bass note spans two lead beats, so a bass list half as long as the lead fills the same
    // time.
    const std::vector<float> low = melody(bass, beat * 2, 0.25f, false);
    out.resize(std::max(out.size(), low.size()), 0);
    for (std::size_t i = 0; i < low.size(); ++i) out[i] += low[i];
    // Restores a closing rest and trims any excess. Sixteen beats of 0.25 give exactly 4 seconds,
    // although the menu lead's last note ends at about 3.74. The mixer loops at the buffer's end,
    // so this length keeps the beat.
    out.resize(static_cast<std::size_t>(samplesFor(beat * static_cast<float>(lead.size()))), 0);
    return out;
}

// Scales the loudest sample to `peak`; silence and an empty buffer are left as they are.
void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

// Every name in cueNames() needs a branch here, or its cue stays empty.
SynthCue build(std::string_view name) {
    SynthCue cue;
    auto& s = cue.samples;
    if (name == "MainMenuClip") {
        cue.loops = true;
        s = tune({72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 0}, {48, 53, 48, 55, 48, 53, 55, 55},
                 0.25f);
    } else if (name == "GamePlayClip") {
        cue.loops = true;
        s = tune({69, 72, 76, 72, 71, 74, 77, 74, 69, 72, 76, 81, 79, 76, 72, 74}, {45, 45, 50, 52, 45, 45, 50, 52},
                 0.18f);
    } else if (name == "GenericButtonClick") {
        sweep(s, 0, 0.05f, 1600, 900, 0.8f);
    } else if (name == "GirlGetHitSound") {
        voice(s, 0, 0.35f, 720, 420, 1);
    } else if (name == "BoyGetHitSound") {
        voice(s, 0, 0.35f, 330, 190, 1);
    } else if (name == "LevelFailedClip") {
        // Three falling cries laid end to end, the last one held longest, 1.5 seconds in all.
        voice(s, 0.0f, 0.3f, midi(67), midi(66), 0.8f);
        voice(s, 0.3f, 0.3f, midi(65), midi(64), 0.8f);
        voice(s, 0.6f, 0.9f, midi(62), midi(58), 0.8f);
    } else if (name == "LevelSuccessClip") {
        const float notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i)
            tone(s, static_cast<float>(i) * 0.12f, i == 3 ? 0.6f : 0.14f, midi(notes[i]), 0.6f, true);
        // Starts with the fourth note, at 3 * 0.12, and sounds four semitones above it.
        tone(s, 0.36f, 0.6f, midi(88), 0.25f);
    } else if (name == "BalloonPop") {
        noise(s, 0, 0.09f, 9000, 1500, 1.0f, 0.001f);
        sweep(s, 0, 0.08f, 180, 60, 0.6f);
    } else if (name == "ThrowSound") {
        noise(s, 0, 0.35f, 400, 3500, 0.9f, 0.12f);
    } else if (name == "PickItemSound") {
        tone(s, 0, 0.07f, midi(84), 0.6f, true);
        tone(s, 0.07f, 0.12f, midi(91), 0.6f, true);
    } else if (name == "Wohoo") {
        voice(s, 0, 0.28f, 330, 520, 1);
        voice(s, 0.3f, 0.45f, 440, 780, 1);
    } else if (name == "BoySadClip") {
        voice(s, 0, 0.5f, 280, 240, 0.9f);
        voice(s, 0.5f, 0.8f, 250, 170, 0.9f);
    } else if (name == "GirlLaughClip") {
        // Four short bursts, each 30 Hz lower than the one before: the first glides from 620 to
        // 560, the last from 530 to 470. Starting every 0.16 seconds but lasting 0.12, they leave
        // a short silence between them.
        for (int i = 0; i < 4; ++i)
            voice(s, static_cast<float>(i) * 0.16f, 0.12f, 620 - static_cast<float>(i) * 30,
                  560 - static_cast<float>(i) * 30, 1);
    } else if (name == "Thankyou") {
        voice(s, 0, 0.22f, 420, 470, 1);
        voice(s, 0.26f, 0.4f, 520, 380, 1);
    } else if (name == "YayySound") {
        voice(s, 0, 0.7f, 420, 820, 1);
    } else if (name == "CountdownTick") {
        tone(s, 0, 0.09f, midi(93), 0.7f, true);
    } else {
        return cue;
    }
    // Looping music gets the lower peak, which leaves room for effects on top.
    normalise(s, cue.loops ? 0.5f : 0.8f);
    return cue;
}

}  // namespace

// The order here sets the cue numbers that SynthSoundService hands to the mixer.
const std::vector<std::string_view>& CueSynth::cueNames() {
    static const std::vector<std::string_view> names = {
        "MainMenuClip", "GamePlayClip", "GenericButtonClick", "GirlGetHitSound", "BoyGetHitSound", "LevelFailedClip",
        "LevelSuccessClip", "BalloonPop", "ThrowSound", "PickItemSound", "Wohoo", "BoySadClip", "GirlLaughClip",
        "Thankyou", "YayySound",
        // The game's own beyond the catalogue: a challenge's last seconds.
        "CountdownTick"};
    return names;
}

SynthCue CueSynth::make(std::string_view name) { return build(name); }

}  // namespace zuvy::frontend
