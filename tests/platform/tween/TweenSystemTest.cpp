/*
 * Runs scale, path and rotation tweens on scene objects frame by frame and compares the transforms
 * with values worked out by hand. A tween is started through the engine's tween service, moves on
 * only when frames are run, and ends by completing, by being stopped or by losing its object.
 * Since a tick is 0.125 s, eight of them make a second, and the tick counts in the tests are
 * durations written that way. An id of 0 stands for a tween that was never started.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

class TweenSystemTest : public EngineTest {
protected:
    TweenSystem& tweens() { return engine().service<TweenSystem>(); }
    SceneObject& object(const char* name = "Thing") { return scene().createObject(name); }
    // Eighth-second frames keep the arithmetic exact.
    void tick(int n = 1) { frames(n, 0.125f); }
    // The tolerance takes up rounding in the path and rotation arithmetic. Where a tween must land
    // exactly on its target, the tests use EXPECT_EQ instead.
    static void expectNear(const Vec3& got, const Vec3& want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
};

TEST_F(TweenSystemTest, ScaleTweenLandsOnItsTargetAndCompletesOnceSoTheNextCanStart) {
    // The counter's pulse: out with elastic, back with back-out.
    SceneObject& label = object();
    int outDone = 0, backDone = 0;
    tweens().scaleTo(label, Vec3(1.1f), 1.0f, Ease::ElasticOut, [&] {
        ++outDone;
        // The second tween starts from inside the first one's completion callback, on the same
        // object. The service has to cope with a tween being added while it is finishing another,
        // and the finished one must not overwrite the new one's scale.
        tweens().scaleTo(label, Vec3(1.0f), 1.0f, Ease::BackOut, [&] { ++backDone; });
    });
    tick(4);
    EXPECT_GT(label.transform().localScale().x, 1.05f);  // elastic is most of the way after half the time
    tick(4);
    EXPECT_EQ(outDone, 1);
    // Exact equality: the last step has to set the target itself, not an eased value close to it.
    EXPECT_EQ(label.transform().localScale(), Vec3(1.1f));
    // 2.5 s, well past the one second the way back takes, so a callback that fired twice would
    // show in the counts.
    tick(20);
    EXPECT_EQ(outDone, 1);
    EXPECT_EQ(backDone, 1);
    EXPECT_EQ(label.transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenSystemTest, PathTweenWaitsItsDelayThenLoopsAtAnEvenSpeedFacingAlongThePath) {
    SceneObject& kid = object("Kid");
    // The last point repeats the first, so the loop restarts without a jump. Four sides of 2 units
    // make 8 units, or 4 s a lap at speed 2.
    const std::vector<Vec3> square{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {0, 0, 0}};
    const TweenId id = tweens().moveOnPath(kid, TweenOptions{{"path", square},
                                                             {"speed", 2.0f},
                                                             {"looptype", "loop"},
                                                             {"easetype", "linear"},
                                                             {"orienttopath", true},
                                                             {"delay", 0.5f}});
    ASSERT_NE(id, 0u);
    tick(4);  // the delay
    expectNear(kid.transform().position(), Vec3(0, 0, 0));
    tick(6);  // 0.75 s at 2 units/s: 1.5 along the first side
    expectNear(kid.transform().position(), Vec3(1.5f, 0, 0));
    expectNear(kid.transform().forward(), Vec3(1, 0, 0));
    tick(6);  // 3 units: 1 along the second side
    expectNear(kid.transform().position(), Vec3(2, 0, 1));
    expectNear(kid.transform().forward(), Vec3(0, 0, 1));
    tick(32);  // one 4 s lap later, same place
    expectNear(kid.transform().position(), Vec3(2, 0, 1));
    EXPECT_TRUE(tweens().isRunning(id));
}

TEST_F(TweenSystemTest, PingPongRunsBackAndFacesBack) {
    SceneObject& kid = object();
    tweens().moveOnPath(kid, {{"path", std::vector<Vec3>{{0, 0, 0}, {4, 0, 0}}},
                              {"time", 1.0f},
                              {"looptype", "pingpong"},
                              {"orienttopath", true}});
    // The way out takes 1 s, leaving 0.25 s on the way back: 4 - 0.25 * 4 = 3. No easetype is
    // given, so this also depends on the default being linear.
    tick(10);  // 1.25 s: on the way back, a quarter from the end
    expectNear(kid.transform().position(), Vec3(3, 0, 0));
    expectNear(kid.transform().forward(), Vec3(-1, 0, 0));
}

TEST_F(TweenSystemTest, RotateByCountsFullTurnsAtItsSpeedThenStops) {
    SceneObject& prop = object();
    // -20 turns at 360 degrees a second: 20 s at an even rate.
    const TweenId id =
        tweens().rotateBy(prop, {{"x", 0}, {"y", -20}, {"z", 0}, {"speed", 360.0f}, {"easetype", "linear"}});
    // The amounts are whole turns, not degrees, and a negative y turns left: 0.25 s at 360 degrees
    // a second is 90 degrees, from +z round to -x.
    tick(2);  // 0.25 s: a quarter turn to the left
    expectNear(prop.transform().forward(), Vec3(-1, 0, 0));
    // 2 + 157 = 159 ticks, one short of the 160 that make 20 s.
    tick(157);  // 19.875 s in
    EXPECT_TRUE(tweens().isRunning(id));
    tick(1);
    EXPECT_FALSE(tweens().isRunning(id));
    expectNear(prop.transform().forward(), Vec3(0, 0, 1));
    // If it were still turning, another 0.5 s would be half a turn and leave the object facing -z.
    tick(4);
    expectNear(prop.transform().forward(), Vec3(0, 0, 1));
}

TEST_F(TweenSystemTest, StopAllEndsEveryTweenOfOneObjectWithoutCompleting) {
    SceneObject& a = object("A");
    SceneObject& b = object("B");
    bool completed = false;
    tweens().scaleTo(a, Vec3(2), 1, Ease::Linear, [&] { completed = true; });
    // A looping tween never ends by itself, so the zero count further down can only come from
    // stopAll().
    tweens().rotateBy(a, {{"y", 1}, {"time", 1.0f}, {"looptype", "loop"}});
    const TweenId other = tweens().scaleTo(b, Vec3(2), 1);
    // 0.375 s in, the scale tween is partway. The scale held at that point must stay, neither
    // snapping to the target nor going back to the start.
    tick(3);
    tweens().stopAll(a);
    const Vec3 held = a.transform().localScale();
    tick(20);
    EXPECT_EQ(tweens().countOn(a), 0u);
    EXPECT_EQ(a.transform().localScale(), held);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tweens().isRunning(other));  // it completed on its own
    EXPECT_EQ(b.transform().localScale(), Vec3(2));
}

TEST_F(TweenSystemTest, TweenOnADestroyedObjectJustEnds) {
    SceneObject& doomed = object();
    bool completed = false;
    // 10 units at speed 1 take 10 s, or 80 ticks. The object goes after 2 of them, and the 200
    // that follow run far beyond the point where the callback would have been due.
    tweens().moveOnPath(doomed, {{"path", std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}}}, {"speed", 1.0f}},
                        [&] { completed = true; });
    tick(2);
    engine().scenes().destroyObject(&doomed);
    tick(200);
    EXPECT_EQ(tweens().runningCount(), 0u);
    EXPECT_FALSE(completed);
}

// Held time isn't made up later: after ten frames at time scale 0 and ten more while inactive, the
// tween still has its whole second to run. The last 4 ticks are half of it, which takes the scale
// from 1 halfway to 3, that is 2.
TEST_F(TweenSystemTest, TimeScaleZeroAndInactiveObjectsHoldTweens) {
    SceneObject& thing = object();
    tweens().scaleTo(thing, Vec3(3), 1);
    engine().clock().setTimeScale(0);
    tick(10);
    EXPECT_EQ(thing.transform().localScale(), Vec3(1));
    engine().clock().setTimeScale(1);
    thing.setActive(false);
    tick(10);
    EXPECT_EQ(thing.transform().localScale(), Vec3(1));
    thing.setActive(true);
    tick(4);
    expectNear(thing.transform().localScale(), Vec3(2));
}

TEST_F(TweenSystemTest, BadOptionsAreLoggedAndStartNothing) {
    SceneObject& kid = object("Kid");
    const std::vector<Vec3> line{{0, 0, 0}, {1, 0, 0}};
    struct Case {
        TweenOptions options;
        bool rotate;
        std::string line;
    };
    // Each case has one mistake in otherwise usable options, and the text names the option, what
    // it got or what is allowed. The message is part of what is tested, so adding an option or an
    // ease type means changing the lists here too.
    const Case cases[] = {
        {{{"path", line}, {"sped", 1.0f}},
         false,
         "unknown option 'sped' (path tweens take path, speed, time, looptype, easetype, orienttopath, delay)"},
        {{{"speed", 1.0f}}, false, "a path tween needs the option 'path'"},
        {{{"path", 3.0f}}, false, "'path' must be a list of points or transforms, got 3"},
        {{{"path", line}, {"easetype", "wobbly"}}, false, "unknown easetype 'wobbly' (linear, elasticOut, backOut)"},
        {{{"path", line}, {"looptype", "forever"}}, false, "unknown looptype 'forever' (none, loop, pingpong)"},
        {{{"path", line}, {"speed", 0}}, false, "'speed' must be above 0"},
        {{{"y", "one"}}, true, "'y' must be a number, got \"one\""},
        {{{"y", 1}, {"delay", -1}}, true, "'delay' must not be negative"},
    };
    for (const Case& c : cases) {
        // The flag picks the call because the two kinds of tween take different options: path and
        // looptype mistakes go to moveOnPath(), axis values to rotateBy().
        const TweenId id = c.rotate ? tweens().rotateBy(kid, c.options) : tweens().moveOnPath(kid, c.options);
        EXPECT_EQ(id, 0u) << c.line;
        EXPECT_TRUE(engine().log().contains("tween on 'Kid': " + c.line)) << c.line;
    }
    EXPECT_EQ(tweens().runningCount(), 0u);
}

}  // namespace
}  // namespace zuvy::test
