/*
 * Runs animators frame by frame on a small controller and watches their state, parameters and clip
 * events. The fixture installs the system with a folder of YAML controllers, and each animated
 * object carries a listener that records which handler was called in which frame. Within a frame,
 * a transition is taken first and the new clip then advances by that frame's time, which explains
 * the frame numbers expected below.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "support/EngineFixture.h"

namespace zuvy {

// Stands in for the game's handlers of clip events; writes "Name arg @frame".
class ClipListener : public Component {
public:
    std::vector<std::string> calls;
    void Release(int n) { calls.push_back("Release " + std::to_string(n) + " @" + frame()); }
    void Done() { calls.push_back("Done @" + frame()); }
    void Step() { calls.push_back("Step @" + frame()); }
    // Takes a string, which a clip event cannot supply; it exists to provoke the log message about
    // unusable arguments.
    void Named(std::string) {}
    // Read at the moment of the call, so the recorded number is the frame in which the event
    // fired.
    static std::string frame() { return std::to_string(Engine::current().clock().frameCount()); }
};

// A second handler on the same object: events reach every component that has the operation.
class ClipEcho : public Component {
public:
    int releases = 0;
    void Release(int) { ++releases; }
};

// Clip events name their handler as text, so a method has to be registered under that name to be
// reachable.
ZUVY_REGISTER(ClipListener) {
    cls.base<Component>()
        .op("Release", &ClipListener::Release)
        .op("Done", &ClipListener::Done)
        .op("Step", &ClipListener::Step)
        .op("Named", &ClipListener::Named);
}
ZUVY_REGISTER(ClipEcho) { cls.base<Component>().op("Release", &ClipEcho::Release); }

namespace test {
namespace {

// No start state is named, so the first one, Idle, is used. The events of Throw are listed out of
// time order on purpose of the ordering test: 0.6 s comes before 0.3 s. Throw has no atEnd exit
// and holds its last frame until the parameter is cleared, while Cry leaves by itself.
constexpr const char* kGirl = R"(
parameters:
  Run: false
  Throw: false
  InputVertical: 0
  Cry: trigger
states:
  - name: Idle
    length: 1
    loop: true
  - name: Run
    length: 0.5
    loop: true
    events:
      - {time: 0.25, call: Step}
  - name: Throw
    length: 0.6
    events:
      - {time: 0.6, call: Done}
      - {time: 0.3, call: Release, arg: 7}
  - name: Cry
    length: 0.4
transitions:
  - {from: any, to: Cry, when: Cry}
  - {from: Idle, to: Run, when: [Run, InputVertical > 0.5]}
  - {from: Run, to: Idle, when: not Run}
  - {from: Idle, to: Throw, when: Throw}
  - {from: Throw, to: Idle, when: not Throw}
  - {from: Cry, to: Idle, atEnd: true}
)";

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = tempDir() / "animators";
        std::filesystem::create_directories(dir);
        engine().install(std::make_unique<AnimatorSystem>(dir));
        write("Girl", kGirl);
    }
    void write(const std::string& name, const std::string& yaml) { std::ofstream(dir / (name + ".yaml")) << yaml; }
    // Each call makes a new object and points listener at that object's component, so the listener
    // of an earlier object is no longer reachable through it.
    Animator& animated(const std::string& controller = "Girl") {
        SceneObject& o = scene().createObject("Girl");
        listener = &o.addComponent<ClipListener>();
        Animator& a = o.addComponent<Animator>();
        a.controller = controller;
        return a;
    }
    // Eighth-second frames land exactly on binary fractions.
    void tick(int n = 1) { frames(n, 0.125f); }

    std::filesystem::path dir;
    ClipListener* listener = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(AnimatorTest, ParametersKeepTheirKindsAndUndeclaredOnesStillWork) {
    Animator& a = animated();
    tick();
    EXPECT_EQ(a.parameter("Run").describe(), "false");
    a.setBool("Run", true);
    // An integer is accepted for a number parameter and reads back as 1.0.
    a.setInteger("InputVertical", 1);
    a.setBool("Happy", true);  // not in the controller: kept, drives nothing
    a.setFloat("Speed", 2.5f);
    EXPECT_TRUE(a.getBool("Run"));
    EXPECT_FLOAT_EQ(a.getFloat("InputVertical"), 1.0f);
    EXPECT_TRUE(a.getBool("Happy"));
    EXPECT_TRUE(a.parameter("Speed").matches(Value(2.5f)));
    EXPECT_TRUE(a.parameter("Nothing").isNone());

    // A declared parameter refuses another kind, and says so once.
    a.setFloat("Run", 3.0f);
    // The repeated attempt is refused as well, but must not add a second log line.
    a.setFloat("Run", 4.0f);
    EXPECT_TRUE(a.getBool("Run"));
    EXPECT_EQ(engine().log().count("Animator on 'Girl': 'Run' is a bool parameter of controller 'Girl', not a number"),
              1u);

    // Counts the calls, not the pending state: two in a row give 2, even for a name the controller
    // does not declare.
    a.setTrigger("Found");
    a.setTrigger("Found");
    EXPECT_EQ(a.triggerCount("Found"), 2);
    engine().service<AnimatorSystem>().clearTriggerCounts();
    EXPECT_EQ(a.triggerCount("Found"), 0);
    a.setTrigger("Found");
    EXPECT_EQ(a.triggerCount("Found"), 1);
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditionsAndConsumeTriggers) {
    Animator& a = animated();
    tick();
    // The first frame loads the controller and enters the start state.
    EXPECT_EQ(a.currentState(), "Idle");

    a.setBool("Run", true);  // InputVertical still 0: both conditions must hold
    tick();
    EXPECT_EQ(a.currentState(), "Idle");
    a.setFloat("InputVertical", 0.8f);
    tick();
    EXPECT_EQ(a.currentState(), "Run");

    // "any" wins over the state's own way out; the trigger is used up.
    a.setBool("Run", false);
    // Both ways out of Run now hold, 'not Run' to Idle and the trigger to Cry.
    a.setTrigger("Cry");
    tick();
    EXPECT_EQ(a.currentState(), "Cry");
    EXPECT_FALSE(a.isTriggerSet("Cry"));
    // The count is a record of requests, so using up the trigger leaves it at 1.
    EXPECT_EQ(a.triggerCount("Cry"), 1);

    // Back to Idle only once the 0.4 s clip has played out.
    tick(3);
    // The entry frame already counted 0.125 s, so three more make 0.5 s, which is held at the
    // clip's 0.4 s and gives a normalized time of 1. The atEnd transition follows in the next
    // frame.
    EXPECT_EQ(a.currentState(), "Cry");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);
    tick();
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimatorTest, EventsFireInClipOrderAndTheEndOfAOneShotClipOnce) {
    Animator& a = animated();
    ClipEcho& echo = a.gameObject().addComponent<ClipEcho>();
    tick();
    a.setBool("Throw", true);
    tick(20);  // enters Throw at frame 2; 0.3 s is passed in frame 4, the 0.6 s end in frame 6
    // Clip time is 0.375 s in frame 4 and 0.625 s in frame 6, the first frames at or past 0.3 s
    // and 0.6 s. An event placed exactly at the clip's end still fires, and the remaining frames
    // do not repeat it.
    EXPECT_EQ(listener->calls, (Calls{"Release 7 @4", "Done @6"}));
    EXPECT_EQ(echo.releases, 1);
    EXPECT_EQ(a.currentState(), "Throw");

    a.setBool("Throw", false);
    tick();
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventEveryCycle) {
    Animator& a = animated();
    // Values set before the first frame survive the loading of the controller, so Idle is left for
    // Run in frame 1.
    a.setBool("Run", true);
    a.setFloat("InputVertical", 1);
    tick(8);  // Run from frame 1; 0.25 s into each 0.5 s cycle: frames 2, 6
    EXPECT_EQ(listener->calls, (Calls{"Step @2", "Step @6"}));
    // Eight frames make 1 s, two whole cycles, so the clip is back at its beginning.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTransitionsAndEvents) {
    Animator& a = animated();
    tick();
    engine().clock().setTimeScale(0);
    a.setBool("Throw", true);
    // Frames are still counted while time stands still: these are 2 to 31.
    tick(30);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_TRUE(listener->calls.empty());

    engine().clock().setTimeScale(1);
    tick(3);
    EXPECT_EQ(a.currentState(), "Throw");
    // Throw is entered in frame 32 with 0.125 s, so 0.3 s is passed two frames later, in frame 34.
    EXPECT_EQ(listener->calls, (Calls{"Release 7 @34"}));
}

TEST_F(AnimatorTest, EventsWithoutAHandlerOrWithUnusableArgumentsAreLoggedOnce) {
    write("Odd", R"(
states:
  - name: Loop
    length: 0.25
    loop: true
    events:
      - {time: 0.125, call: Missing}
      - {time: 0.125, call: Named}
)");
    animated("Odd");
    // Eight frames are four cycles of 0.25 s, so each faulty event comes up four times and must be
    // logged once.
    tick(8);
    EXPECT_EQ(engine().log().count(
                  "Animator on 'Girl': no component has the operation 'Missing' that a clip event of 'Loop' calls"),
              1u);
    EXPECT_EQ(engine().log().count("Animator on 'Girl': ClipListener.Named takes arguments that a clip event "
                                   "cannot pass (none or one int)"),
              1u);
}

TEST_F(AnimatorTest, ControllersAreReadOnceAndBadOnesLeaveParametersWorking) {
    Animator& first = animated();
    tick();
    write("Girl", "not: [a controller");  // changes after the first read are not seen
    Animator& second = animated();
    tick();
    // The same data object is shared, not an equal copy.
    EXPECT_EQ(first.controllerData(), second.controllerData());
    EXPECT_EQ(second.currentState(), "Idle");

    write("Broken", "states: []\n");
    Animator& broken = animated("Broken");
    // Two animators over two frames use the broken controller, and its error must still appear
    // once.
    animated("Broken");
    tick(2);
    const std::string error = (dir / "Broken.yaml").string() + ":1: 'states' must be a list of at least one state";
    EXPECT_EQ(engine().log().count(error), 1u);
    EXPECT_EQ(broken.currentState(), "");
    broken.setTrigger("Win");
    // Trigger counts work even though no state was ever entered.
    EXPECT_EQ(broken.triggerCount("Win"), 1);

    // Such a name would lead out of the animators folder, so it is refused.
    animated("../Girl");
    tick();
    EXPECT_TRUE(engine().log().contains("the animator controller name '../Girl' is not a plain file name"));
}

}  // namespace
}  // namespace test
}  // namespace zuvy
