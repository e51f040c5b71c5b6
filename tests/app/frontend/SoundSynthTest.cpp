#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "app/frontend/audio/AudioMixer.h"
#include "app/frontend/audio/CueSynth.h"
#include "platform/audio/AudioClipsSource.h"

namespace zuvy::frontend {
namespace {

// An empty buffer counts as silence. A NaN would slip through, since std::max keeps m when the
// comparison is false, which is why the cue test checks for finite samples first.
float peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    return m;
}

TEST(CueSynth, MakesEveryCueOfTheCatalogue) {
    // The catalogue's default cue names are its field names.
    const AudioClipsSource catalogue;
    const std::string names[] = {catalogue.MainMenuClip,
                                 catalogue.GamePlayClip,
                                 catalogue.GenericButtonClick,
                                 catalogue.GirlGetHitSound,
                                 catalogue.BoyGetHitSound,
                                 catalogue.LevelFailedClip,
                                 catalogue.LevelSuccessClip,
                                 catalogue.BalloonPop,
                                 catalogue.ThrowSound,
                                 catalogue.PickItemSound,
                                 catalogue.Wohoo,
                                 catalogue.BoySadClip,
                                 catalogue.GirlLaughClip,
                                 catalogue.Thankyou,
                                 catalogue.YayySound,
                                 "CountdownTick"};
    std::set<std::vector<float>> distinct;
    for (const std::string& name : names) {
        const SynthCue cue = CueSynth::make(name);
        ASSERT_FALSE(cue.samples.empty()) << name;
        for (float v : cue.samples) ASSERT_TRUE(std::isfinite(v)) << name;
        EXPECT_GT(peak(cue.samples), 0.3f) << name << " is too quiet";
        EXPECT_LE(peak(cue.samples), 1.0f) << name << " clips";
        EXPECT_EQ(cue.loops, name == "MainMenuClip" || name == "GamePlayClip") << name;
        distinct.insert(cue.samples);
    }
    EXPECT_EQ(distinct.size(), std::size(names));
    EXPECT_EQ(CueSynth::cueNames().size(), std::size(names));
    EXPECT_TRUE(CueSynth::make("NoSuchCue").samples.empty());
}

class AudioMixerTest : public ::testing::Test {
protected:
    static std::vector<SynthCue> cues() {
        SynthCue beep;
        beep.samples.assign(1000, 0.5f);
        SynthCue tune;
        tune.samples.assign(300, 0.25f);
        tune.loops = true;
        SynthCue hum;  // far longer than any test mixes
        hum.samples.assign(1000000, 0.1f);
        return {beep, tune, hum};
    }
    // Mixes `frames` frames and returns the loudest sample.
    float mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.mix(out.data(), frames);
        return peak(out);
    }
    AudioMixer mixer{cues()};
};

TEST_F(AudioMixerTest, AnEffectSoundsUntilItsSamplesRunOut) {
    ASSERT_TRUE(mixer.post({AudioMixer::Op::PlayEffect, 0}));
    // Asked for but not yet taken by the device: already counts as playing.
    EXPECT_TRUE(mixer.effectSounding(0));
    EXPECT_EQ(mixer.effectStarts(0), 0);
    EXPECT_GT(mix(600), 0.1f);
    EXPECT_TRUE(mixer.effectSounding(0));
    EXPECT_EQ(mixer.effectStarts(0), 1);
    EXPECT_GT(mix(600), 0.1f);
    EXPECT_FALSE(mixer.effectSounding(0));
    EXPECT_EQ(mix(100), 0.0f);
}

TEST_F(AudioMixerTest, StoppingSilencesAtTheNextBuffer) {
    mixer.post({AudioMixer::Op::PlayEffect, 0});
    mixer.post({AudioMixer::Op::PlayEffect, 0});
    mix(10);
    // One stop has to end both plays of the cue.
    mixer.post({AudioMixer::Op::StopEffect, 0});
    EXPECT_EQ(mix(10), 0.0f);
    EXPECT_FALSE(mixer.effectSounding(0));

    mixer.post({AudioMixer::Op::PlayEffect, 0});
    // Both commands reach the same buffer and are carried out in order, so the play is gone before
    // it is heard. The -1 stands where no single cue is meant.
    mixer.post({AudioMixer::Op::StopEffects, -1});
    EXPECT_EQ(mix(10), 0.0f);
}

TEST_F(AudioMixerTest, MusicLoopsUntilStopped) {
    mixer.post({AudioMixer::Op::PlayMusic, 1});
    EXPECT_EQ(mixer.musicCue(), -1);
    // Ten times the tune's length: still sounding at the end.
    std::vector<float> out(3000 * 2);
    mixer.mix(out.data(), 3000);
    EXPECT_GT(std::abs(out[out.size() - 1]), 0.05f);
    EXPECT_EQ(mixer.musicCue(), 1);
    mixer.post({AudioMixer::Op::StopMusic, -1});
    EXPECT_EQ(mix(10), 0.0f);
    EXPECT_EQ(mixer.musicCue(), -1);
}

// The audio thread takes a play while the frame thread asks about the cue:
// from the post until the voice ends, the cue never reads as silent, even
// in the instant the play moves from asked-for to sounding.
TEST_F(AudioMixerTest, APlayBeingTakenNeverReadsAsSilent) {
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> out(16);
        while (!done.load()) mixer.mix(out.data(), 8);
    });
    int silentReads = 0;
    for (int round = 0; round < 3000 && silentReads == 0; ++round) {
        const int before = mixer.effectStarts(2);
        ASSERT_TRUE(mixer.post({AudioMixer::Op::PlayEffect, 2}));
        // Until the device has started it; the hum outlasts the test.
        for (;;) {
            const bool sounding = mixer.effectSounding(2);
            const bool started = mixer.effectStarts(2) > before;
            if (!sounding && !started) ++silentReads;
            if (started) break;
        }
        mixer.post({AudioMixer::Op::StopEffect, 2});
    }
    done = true;
    device.join();
    EXPECT_EQ(silentReads, 0);
}

TEST_F(AudioMixerTest, RefusesUnknownCuesAndNeverBlocksWhenFull) {
    // Only cues 0 and 1 exist, so 7 lies past the end and -1 before the start.
    EXPECT_FALSE(mixer.post({AudioMixer::Op::PlayEffect, 7}));
    EXPECT_FALSE(mixer.post({AudioMixer::Op::PlayMusic, -1}));
    EXPECT_FALSE(mixer.effectSounding(7));
    // Nobody drains the queue: posts beyond its room are dropped, not waited on.
    int accepted = 0;
    for (int i = 0; i < 1000; ++i) accepted += mixer.post({AudioMixer::Op::PlayEffect, 0}) ? 1 : 0;
    EXPECT_LT(accepted, 1000);
    // Every refused post in the loop is counted: with 100 accepted, 900 would be dropped. The two
    // unknown cues refused above do not count as dropped.
    EXPECT_EQ(mixer.droppedCommands(), 1000 - accepted);
    mix(10);
    // More plays than voices: the mix is still bounded.
    EXPECT_LE(mix(10), 1.0f);
}

}  // namespace
}  // namespace zuvy::frontend
