#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/frontend/audio/SynthSoundService.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

// Frames until the device's opening has been taken in, however long the machine takes.
void untilSettled(Engine& engine, frontend::SynthSoundService& sound, bool& logged) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!sound.mixer() && !logged && std::chrono::steady_clock::now() < giveUp) {
        engine.frame(1.0f / 60.0f);
        for (const auto& line : engine.log().lines()) logged = logged || line.rfind("playing without sound", 0) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Frames until `done` holds: the device's thread takes what the game posts
// at its next buffer, which a busy machine may delay by any amount.
template <class Done>
bool eventually(Engine& engine, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        engine.frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class SynthSoundServiceTest : public EngineTest {};

// The device opens on its own thread while the game runs; once it is up the
// effects sound, and the music the game asked for meanwhile is still wanted.
TEST_F(SynthSoundServiceTest, TheDeviceOpensWhileTheGameRunsAndThenPlays) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device on any machine, silent
    auto& sound =
        static_cast<frontend::SynthSoundService&>(engine().install<SoundService>(frontend::SynthSoundService::open()));
    sound.playMusic("GamePlayClip");
    sound.playEffect("BalloonPop");
    bool logged = false;
    untilSettled(engine(), sound, logged);
    ASSERT_FALSE(logged) << "the dummy driver opened no device";
    ASSERT_NE(sound.mixer(), nullptr);
    EXPECT_EQ(sound.currentMusic(), "GamePlayClip");
    EXPECT_TRUE(eventually(engine(), [&] { return sound.musicSounding("GamePlayClip"); }));
    // The short pop may be over by the time it is looked at; that it was
    // started, and only the once asked for since the device is up, is not.
    sound.playEffect("BalloonPop");
    EXPECT_TRUE(eventually(engine(), [&] { return sound.effectStarts("BalloonPop") >= 1; }));
    EXPECT_EQ(sound.effectStarts("BalloonPop"), 1);
    EXPECT_EQ(sound.mixer()->droppedCommands(), 0);
    // The music loops until stopped, so it still sounds whatever the delay.
    EXPECT_TRUE(sound.musicSounding("GamePlayClip"));
}

// The game closing lets the device go on its own thread, wherever the
// opening has got to; the frame thread may still ask and post meanwhile.
TEST_F(SynthSoundServiceTest, ClosingLetsTheDeviceGoWhereverTheOpeningIs) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const bool waitForTheDevice : {false, true}) {
        SCOPED_TRACE(waitForTheDevice ? "closed once the device is up" : "closed while it opens");
        auto& sound = static_cast<frontend::SynthSoundService&>(
            engine().install<SoundService>(frontend::SynthSoundService::open()));
        sound.playMusic("GamePlayClip");
        bool logged = false;
        if (waitForTheDevice) {
            untilSettled(engine(), sound, logged);
            ASSERT_NE(sound.mixer(), nullptr);
        }
        sound.close();
        sound.playEffect("BalloonPop");
        (void)sound.isEffectPlaying("BalloonPop");
        EXPECT_TRUE(eventually(engine(), [&] { return sound.letGo(); }));
        frames(2);
        for (const auto& line : engine().log().lines()) logged = logged || line.rfind("playing without sound", 0) == 0;
        EXPECT_FALSE(logged) << "a closing game is not playing without sound";
        EXPECT_EQ(sound.mixer() != nullptr, waitForTheDevice);
        sound.close();  // a second close does nothing
    }
}

TEST_F(SynthSoundServiceTest, NoDeviceIsOneLineAndASilentGame) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto& sound =
        static_cast<frontend::SynthSoundService&>(engine().install<SoundService>(frontend::SynthSoundService::open()));
    bool logged = false;
    untilSettled(engine(), sound, logged);
    EXPECT_TRUE(logged);
    EXPECT_EQ(sound.mixer(), nullptr);
    // SDL's audio is let go as soon as no device opens, not when the game ends.
    EXPECT_TRUE(eventually(engine(), [&] { return sound.letGo(); }));
    sound.playMusic("GamePlayClip");
    sound.playEffect("BalloonPop");
    EXPECT_FALSE(sound.isEffectPlaying("BalloonPop"));
    frames(3);
    int lines = 0;
    for (const auto& line : engine().log().lines()) lines += line.rfind("playing without sound", 0) == 0;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace zuvy::test
