/*
 * Checks when a particle effect starts, how long it plays and what ends it. Effects are configured
 * while their object is inactive, then shown, and time is advanced in frames of 0.02 s so that
 * play time can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/effects/ParticleEffect.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

class ParticleEffectTest : public EngineTest {
protected:
    // Added to an inactive object, so settings are in place before it shows.
    ParticleEffect& effect(bool playOnEnable, bool looping = false, float duration = 0.5f) {
        SceneObject& o = scene().createObject("Burst");
        o.setActive(false);
        auto& e = o.addComponent<ParticleEffect>();
        e.playOnEnable = playOnEnable;
        e.looping = looping;
        e.duration = duration;
        return e;
    }
};

TEST_F(ParticleEffectTest, ABurstPlaysForItsDurationOfGameTimeAndLoopsOnlyWhenAsked) {
    ParticleEffect& burst = effect(true);
    ParticleEffect& stream = effect(true, true);
    burst.gameObject().setActive(true);
    stream.gameObject().setActive(true);
    EXPECT_TRUE(burst.isPlaying());

    // 20 x 0.02 = 0.4 s is inside the 0.5 s duration; six more frames make 0.52 s, which ends the
    // burst but not the looping effect.
    frames(20, 0.02f);
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_NEAR(burst.playTime(), 0.4f, 1e-4);
    frames(6, 0.02f);
    EXPECT_FALSE(burst.isPlaying());
    EXPECT_TRUE(stream.isPlaying());

    engine().clock().setTimeScale(0);
    // Stopping and starting are requested with the clock halted, and both must take effect all the
    // same.
    stream.stop();
    burst.play();
    frames(60, 0.02f);
    EXPECT_TRUE(burst.isPlaying()) << "paused time holds the burst";
    EXPECT_FALSE(stream.isPlaying());
}

TEST_F(ParticleEffectTest, PlayOnEnableDecidesTheStartAndHidingTheObjectStopsIt) {
    ParticleEffect& idle = effect(false);
    idle.gameObject().setActive(true);
    EXPECT_FALSE(idle.isPlaying());
    idle.play();
    frames(10, 0.02f);
    idle.play();
    EXPECT_FLOAT_EQ(idle.playTime(), 0) << "playing again starts over";

    idle.gameObject().setActive(false);
    EXPECT_FALSE(idle.isPlaying());
    // The effect was playing when hidden, yet showing it again does not resume it because
    // playOnEnable is false.
    idle.gameObject().setActive(true);
    EXPECT_FALSE(idle.isPlaying());
}

}  // namespace

}  // namespace zuvy::test
