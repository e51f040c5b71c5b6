/*
 * Runs small scripts through the scenario runner and checks the outcome of their lines, the
 * printed report and the exit code. Most tests are tables that pair a script line with a part of
 * the message it must fail with, where an empty string means the line must pass. The lines of a
 * table run in order as one script, so later lines depend on the state earlier ones leave, and
 * moving or inserting a line can change the outcome of others.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "ScenarioTest.h"
#include "app/scenario/ScenarioRunner.h"

namespace zuvy::scenario::test {
namespace {

using ::testing::HasSubstr;

// A class name resolves to its registered Instance first, and otherwise to the one shown component
// of that class. After LoseInstance two shown controllers are left, so the line that passed before
// becomes an error instead of a guess. A path starting with @ names an object directly, and a part
// after / is a child's name or index: @Game/1 and @Game/Marker both lead to the marker with id 1.
TEST_F(ScenarioTest, ResolvesEveryFormOfTarget) {
    // active reads the object's own switch, while shown takes its parents in as well: Label is
    // active but sits under the inactive Panel, so it is not shown.
    expectOutcomes({
        {"load-file probe.yaml qwerty", ""},
        {"expect scene qwerty", ""},
        // The registered Instance wins although two controllers are shown.
        {"expect value ProbeController.score 3", ""},
        {"expect value ProbeController.Instance.score 3", ""},
        {"expect value ProbeController.Level 8", ""},
        {"expect value ProbeController.numbers.count 3", ""},
        {"expect value ProbeController.numbers[2] 6", ""},
        {"expect value ProbeController.numbers[3] 6", "index 3 is out of range (3 elements)"},
        {"expect value ProbeController.entries[0].label \"first\"", ""},
        {"expect value ProbeController.entries[0].value 10", ""},
        {"expect shown ProbeController.entries[0].target false", ""},
        {"expect value ProbeController.entries[1].target none", ""},
        {"expect shown ProbeController.entries[1].target false", "is an empty reference"},
        {"expect value ProbeController.settings.coins 7", ""},
        {"expect value ProbeSettings.coins 7", ""},
        {"expect exists ProbeController.panel/Label true", ""},
        {"expect exists ProbeController.panel/Nope false", ""},
        {"expect active @Game/Panel false", ""},
        {"expect shown @Game/Panel/Label false", ""},
        {"expect active @Game/Panel/Label true", ""},
        {"expect value @Game/1.ProbeMarker.id 1", ""},
        {"expect value @Game/Marker.id 1", ""},
        {"expect value @Game/1.Transform.enabled true", ""},
        {"expect value ProbeMarker.id 1", ""},  // the only one shown
        {"expect value @Game.ProbeMarker.id 1", "'Game' has no ProbeMarker"},
        {"expect value @Game/7.id 1", "no object '@Game/7'"},
        {"expect value ProbeController.panel/3.id 1", "'Game/Panel' has no child 3 (1 children)"},
        {"expect value @Game.enabled true", ""},
        {"expect value @Game/Panel.nothing 1", "no component of 'Game/Panel' has a field 'nothing'"},
        {"expect value @Nowhere.id 1", "no object '@Nowhere'"},
        {"expect value ProbeController.numbers 3", "check its count, an element or a field"},
        {"expect value ProbeController.nothing 1", "ProbeController has no field or component 'nothing'"},
        {"expect value ProbeController.score.more 1", "a int value has no 'more'"},
        {"expect value ProbeController.numbers.size 1", "a list has no 'size'"},
        {"expect value Nobody.x 1", "unknown class 'Nobody'"},
        {"expect value ProbeRules.Calls 0", ""},
        {"expect value ProbeRules.Nope 0", "ProbeRules has no static field 'Nope'"},
        {"expect value ProbeEntry.label 0", "record type"},
        {"expect value ProbeController.score 4", "expected 'ProbeController.score' = 4, got 3"},
        {"expect value ProbeController.flag 0", "= 0, got false"},
        {"expect value @Game 1", "names an object, not a value"},
        {"call ProbeController.LoseInstance", ""},
        {"expect value ProbeController.score 3", "2 components of class ProbeController are shown"},
        {"expect value @Second.ProbeController.score 100", ""},
        {"load-file two-hidden.yaml", ""},
        {"expect value ProbeMarker.id 0", "2 components of class ProbeMarker in the loaded scenes, none shown"},
        {"load-file empty.yaml", ""},
        {"expect value ProbeMarker.id 0", "no ProbeMarker in the loaded scenes"},
        {"expect exists ProbeMarker false", ""},
    });
}

// Numbers are compared with some slack: speed holds 2 and passes against 2.00005. Positions allow
// 0.01 unless the line gives its own limit, so (1, 2, 3) is 0.5 away from (1, 2, 3.5), which
// passes with 0.6 and fails without. Marker is found at 1 2 3 too, because it moves with its
// parent Game.
TEST_F(ScenarioTest, WritesFieldsAndStaticsOfEveryKind) {
    // A value has to fit the type of the field: the whole number 2 is taken for the float speed,
    // but 1.5 is refused for the int score. A list is written through its elements, not as a whole
    // or by its count.
    expectOutcomes({
        {"load-file probe.yaml", ""},
        {"set ProbeController.Level 4", ""},
        {"expect value ProbeController.Level 4", ""},
        {"set ProbeController.speed 2", ""},  // an int is a fine float
        {"expect value ProbeController.speed 2.00005", ""},
        {"set ProbeController.title \"two words\"", ""},
        {"expect value ProbeController.title \"two words\"", ""},
        {"set ProbeController.flag true", ""},
        {"expect value ProbeController.flag true", ""},
        {"set ProbeController.tint \"#00ff00\"", ""},
        {"expect value ProbeController.tint \"0, 1, 0\"", ""},
        {"set ProbeController.entries[1].value 21", ""},
        {"expect value ProbeController.entries[1].value 21", ""},
        {"set ProbeController.panel none", ""},
        {"expect value ProbeController.panel none", ""},
        {"set @Game.Transform.position \"1 2 3\"", ""},
        {"expect position @Game/Marker 1 2 3", ""},
        {"expect position @Game 1 2 3.5 0.6", ""},
        {"expect position @Game 1 2 3.5", "expected '@Game' at (1, 2, 3.5) within 0.01, got (1, 2, 3)"},
        {"set ProbeController.score \"x\"", "expects a whole number"},
        {"set ProbeController.score 1.5", "expects a whole number"},
        {"set ProbeController.numbers.count 1", "is a count and cannot be written"},
        {"set ProbeController.numbers 1", "cannot be written as one value"},
        {"set ProbeController.score", "too few arguments"},
        {"set ProbeController.score maybe", "must be a value"},
    });
}

// Each call replaces what "expect returned" sees, and an operation without a result leaves nothing
// rather than the older value: after Bump, the 1 from Count is gone. The score goes from 3 to 5
// because Bump runs twice, once through the class and once through @Game.
TEST_F(ScenarioTest, CallsOperationsAndKeepsWhatTheyReturn) {
    // Wrong arguments, an unknown name or an exception thrown by the operation fail just that
    // line, and the script goes on.
    expectOutcomes({
        {"load-file probe.yaml", ""},
        {"expect returned 1", "expected returned 1, got no call yet"},
        {"call ProbeController.Add 2 3", ""},
        {"expect returned 5", ""},
        {"call ProbeController.Greet \"you\"", ""},
        {"expect returned \"hi you\"", ""},
        {"call ProbeController.Half 3", ""},
        {"expect returned 1.5", ""},
        {"call ProbeController.Twice 21", ""},
        {"expect returned 42", ""},
        {"call ProbeRules.Count", ""},
        {"expect value ProbeRules.Calls 1", ""},
        {"call ProbeController.Bump", ""},
        {"expect returned 1", "got nothing"},
        {"call @Game.Bump", ""},  // a scene object: the component that has it
        {"expect value ProbeController.score 5", ""},
        {"call ProbeController.Add 1", "takes 2 argument(s), got 1"},
        {"call ProbeController.Add 1 \"a\"", "expects an int"},
        {"call ProbeController.Explode", "ProbeController.Explode raised an error: probe exploded"},
        {"call ProbeController.Missing", "ProbeController has no operation 'Missing'"},
        {"call ProbeController", "name the operation after a dot"},
        {"call @Game.Missing", "no component of 'Game' has an operation 'Missing'"},
    });
}

// The first target receives the event and the second is the other party, which needs a collider:
// Game has none and so cannot come second. Only the receiver is told, so the controller on Second
// still has 0 triggers.
TEST_F(ScenarioTest, DeliversContactsToTheTargetOnly) {
    // teleport takes either an object, whose position is copied, as with the 0 0 5 of Other, or
    // three coordinates; two fit neither form.
    expectOutcomes({
        {"load-file probe.yaml", ""},
        {"trigger ProbeController @Other", ""},
        {"expect value ProbeController.triggers 1", ""},
        {"expect value ProbeController.lastOther \"Other\"", ""},
        {"collide @Game @Other", ""},
        {"expect value ProbeController.collisions 1", ""},
        {"expect value @Second.ProbeController.triggers 0", ""},
        {"trigger @Game @Game", "'Game' has no Collider"},
        {"trigger @Hidden @Other", "'@Hidden' is not shown"},
        {"set @Game/Marker.explodeOnTrigger true", ""},
        {"trigger @Game/Marker @Other", "ProbeMarker.onTriggerEntered: marker exploded"},
        {"teleport @Game @Other", ""},
        {"expect position @Game 0 0 5", ""},
        {"teleport @Game 1 2", "give a target or three coordinates"},
    });
}

// framesSeen is the measure: loading runs 1 frame, 10 more make 11, and 0.5 seconds at 60 frames a
// second add 30 for 41. With a frame time of 0.1, waiting 1 second adds 10 for 51. The last line
// still finds 51, so neither "wait 0" nor the refused amounts ran a frame.
TEST_F(ScenarioTest, RunsFramesAndWaitsWithinBounds) {
    expectOutcomes({
        {"load-file probe.yaml", ""},  // one frame
        {"frames 10", ""},
        {"expect value ProbeController.framesSeen 11", ""},
        {"wait 0.5", ""},
        {"expect value ProbeController.framesSeen 41", ""},
        {"frametime 0.1", ""},
        {"wait 1", ""},
        {"expect value ProbeController.framesSeen 51", ""},
        {"wait 0", ""},
        {"frames -1", "frames must be 0 to"},
        {"frames 999999999", "frames must be 0 to"},
        {"frames 2.5", "must be a whole number"},
        {"wait 100000000", "at most"},
        {"wait -1", "0 or more seconds"},
        {"frametime 0", "frame time must be"},
        {"frametime nan", "must be a number"},
        {"expect value ProbeController.framesSeen 51", ""},
    });
}

// No scene gets loaded here, so the profile, clock, log and sound checks must work without one. An
// absent entry is not the same as 0: once Diamonds is removed, a check for 0 fails with "got
// absent". A log check with a count of 0 passes when the line never appeared, while the same check
// without a count fails.
TEST_F(ScenarioTest, ChecksProfileClockLogAndSound) {
    expectOutcomes({
        {"pref Diamonds 20", ""},
        {"expect pref Diamonds 20", ""},
        {"expect pref Diamonds absent", "expected pref \"Diamonds\" absent, got 20"},
        {"pref Diamonds absent", ""},
        {"expect pref Diamonds absent", ""},
        {"expect pref Diamonds 0", "got absent"},
        {"pref Diamonds 1.5", "must be a whole number"},
        {"expect scene qwerty", "expected scene \"qwerty\", got no scene"},
        {"expect timescale 1", ""},
        {"focus false", ""},
        {"expect log \"never\" 0", ""},
        {"expect log \"never\"", "expected log line \"never\", got 0 times"},
        {"expect log never", "must be a quoted string"},
        {"expect sound BalloonPop 0", ""},
        {"expect music GamePlayClip false", ""},
        {"load Nowhere", "scene 'Nowhere' is not in the build list"},
        {"load-file ../probe.yaml", "inside the script's folder"},
        {"load-file /etc/passwd", "inside the script's folder"},
        {"load-file missing.yaml", "no scene file"},
        {"bogus 1", "error: unknown command 'bogus'"},
        {"expect bogus 1", "unknown check 'expect bogus'"},
        {"expect", "'expect' needs a check"},
        {"\"frames\" 1", "must start with a command"},
    });
}

// restart returns Level from 3 to its default 8 and drops the scene, but keeps the stored
// Diamonds. The second script starts without that profile, so Diamonds is absent there. Three
// checks pass in the first script and two in the second.
TEST_F(ScenarioTest, EachFileStartsAFreshProgramAndRestartKeepsTheProfile) {
    const Outcome o = run({
        "load-file probe.yaml qwerty\n"
        "set ProbeController.Level 3\n"
        "pref Diamonds 5\n"
        "restart\n"
        "expect value ProbeController.Level 8\n"
        "expect pref Diamonds 5\n"
        "expect exists @Game false\n",
        "expect pref Diamonds absent\n"
        "expect value ProbeController.Level 8\n"
        "expect scene qwerty\n",
    });
    EXPECT_EQ(o.passed, 5);
    EXPECT_EQ(o.failed, 1);
    EXPECT_EQ(o.byLine.at(3), "test.scn:3: expected scene \"qwerty\", got no scene");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_THAT(o.output, ::testing::EndsWith("5 passed, 1 failed\n"));
}

TEST_F(ScenarioTest, ExitsZeroOnlyWhenNothingFailed) {
    EXPECT_EQ(run({"pref A 1\nexpect pref A 1\n"}).exitCode, 0);
    EXPECT_EQ(run({"expect pref A 1\n"}).exitCode, 1);
    // A line in error counts as a failure just like a check that does not hold, although no check
    // was run.
    const Outcome erred = run({"frames x\n"});
    EXPECT_EQ(erred.exitCode, 1);
    EXPECT_EQ(erred.failed, 1);
    EXPECT_THAT(erred.output, ::testing::EndsWith("0 passed, 1 failed\n"));
}

TEST_F(ScenarioTest, AnUnreadableFileIsOneErrorAndTheRunGoesOn) {
    std::ostringstream out;
    ScenarioRunner runner(config_, out);
    // No line was read, so the error carries the number 0. It counts as one failure and keeps the
    // exit code at 1 even though ok.scn passes.
    runner.runFile(dir_ / "missing.scn");
    write("ok.scn", "pref A 1\nexpect pref A 1\n");
    runner.runFile(dir_ / "ok.scn");
    EXPECT_EQ(runner.finish(), 1);
    EXPECT_THAT(out.str(), HasSubstr("missing.scn:0: error: cannot read the scenario file"));
    EXPECT_THAT(out.str(), ::testing::EndsWith("1 passed, 1 failed\n"));
}

}  // namespace
}  // namespace zuvy::scenario::test
