/*
 * Drives the sound service through the recorder that headless runs use, which keeps what was asked
 * for apart from what was heard. Effects and music are separate channels, each with its own
 * switch: several effects can sound together, while music holds one cue. Switching a channel off
 * stops what plays, and switching it on again does not resume it.
 */
#include <gtest/gtest.h>

#include "platform/audio/SoundRecorder.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

class SoundServiceTest : public EngineTest {
protected:
    // The engine hands out the general service type; the cast gives access to the recorder's
    // counts.
    SoundRecorder& sound() {
        auto* recorder = dynamic_cast<SoundRecorder*>(&engine().service<SoundService>());
        EXPECT_NE(recorder, nullptr) << "headless runs record sound";
        return *recorder;
    }
};

TEST_F(SoundServiceTest, EffectRequestsAreCountedEvenWhileTheChannelIsOffButOnlyHeardWhileOn) {
    SoundRecorder& s = sound();
    s.playEffect("BalloonPop");
    s.playEffect("BalloonPop");
    s.setEffectsOn(false);
    s.playEffect("BalloonPop");
    s.playEffect("GenericButtonClick");

    // Three requests, but the last came after the switch-off, so two were heard.
    EXPECT_EQ(s.timesAsked("BalloonPop"), 3);
    EXPECT_EQ(s.timesHeard("BalloonPop"), 2);
    EXPECT_EQ(s.timesAsked("GenericButtonClick"), 1);
    EXPECT_EQ(s.timesHeard("GenericButtonClick"), 0);
    EXPECT_FALSE(s.isEffectPlaying("GenericButtonClick"));
    EXPECT_EQ(s.timesAsked("Wohoo"), 0);

    s.clearRecord();
    EXPECT_EQ(s.timesAsked("BalloonPop"), 0);
    EXPECT_EQ(s.timesHeard("BalloonPop"), 0);
}

TEST_F(SoundServiceTest, EffectsSoundUntilStoppedAndSwitchingTheChannelOffSilencesThem) {
    SoundRecorder& s = sound();
    s.playEffect("YayySound");
    s.playEffect("Wohoo");
    s.playEffect("");  // a cue left unset in the scene
    // The list comes back in alphabetical order, not in the order of playing: YayySound was
    // started first.
    EXPECT_EQ(s.effectsPlaying(), (std::vector<std::string>{"Wohoo", "YayySound"}));
    EXPECT_EQ(s.timesAsked(""), 0);

    s.stopEffect("YayySound");
    EXPECT_FALSE(s.isEffectPlaying("YayySound"));
    EXPECT_TRUE(s.isEffectPlaying("Wohoo"));

    s.playEffect("LevelFailedClip");
    // Unlike the switch, this ends the current effects and leaves the channel ready for the next
    // one.
    s.stopEffects();
    EXPECT_TRUE(s.effectsPlaying().empty());
    EXPECT_TRUE(s.effectsOn()) << "stopping the channel does not switch it off";

    s.playEffect("Wohoo");
    s.setEffectsOn(false);
    EXPECT_FALSE(s.isEffectPlaying("Wohoo"));
    s.setEffectsOn(true);
    EXPECT_FALSE(s.isEffectPlaying("Wohoo")) << "switching back on brings nothing back";
    s.playEffect("Wohoo");
    EXPECT_TRUE(s.isEffectPlaying("Wohoo"));
}

TEST_F(SoundServiceTest, MusicChannelHoldsOneCueAndOnlyItsOwnStopEndsIt) {
    SoundRecorder& s = sound();
    s.playMusic("MainMenuClip");
    EXPECT_TRUE(s.isMusicPlaying("MainMenuClip"));

    // A new cue replaces the old one without a stop in between.
    s.playMusic("GamePlayClip");
    EXPECT_FALSE(s.isMusicPlaying("MainMenuClip"));
    EXPECT_TRUE(s.isMusicPlaying("GamePlayClip"));

    s.stopMusic("MainMenuClip");
    EXPECT_TRUE(s.isMusicPlaying("GamePlayClip")) << "stopping a cue that does not play changes nothing";
    s.stopMusic("GamePlayClip");
    EXPECT_EQ(s.currentMusic(), "");
    // Silence must not count as a cue that is playing.
    EXPECT_FALSE(s.isMusicPlaying(""));
}

TEST_F(SoundServiceTest, SwitchedOffMusicStopsAndPlaysNothingUntilAskedAgainAfterSwitchingOn) {
    SoundRecorder& s = sound();
    s.playMusic("MainMenuClip");
    s.setMusicOn(false);
    EXPECT_FALSE(s.isMusicPlaying("MainMenuClip"));

    // A request made while the channel is off is dropped, not kept for later, so switching on
    // below stays silent.
    s.playMusic("MainMenuClip");
    EXPECT_FALSE(s.isMusicPlaying("MainMenuClip"));

    s.setMusicOn(true);
    EXPECT_FALSE(s.isMusicPlaying("MainMenuClip"));
    s.playMusic("MainMenuClip");
    EXPECT_TRUE(s.isMusicPlaying("MainMenuClip"));
}

TEST_F(SoundServiceTest, RestartIsARelaunchQuietWithBothChannelsOnAndNothingRecorded) {
    SoundRecorder& s = sound();
    s.playMusic("GamePlayClip");
    s.playEffect("Wohoo");
    s.setEffectsOn(false);
    s.setMusicOn(false);

    // The service object survives the restart, so the reference taken above stays usable and shows
    // the reset state: channels on, nothing playing, counts at zero.
    engine().restart();
    EXPECT_TRUE(s.effectsOn());
    EXPECT_TRUE(s.musicOn());
    EXPECT_EQ(s.currentMusic(), "");
    EXPECT_TRUE(s.effectsPlaying().empty());
    EXPECT_EQ(s.timesAsked("Wohoo"), 0);
}

}  // namespace

}  // namespace zuvy::test
