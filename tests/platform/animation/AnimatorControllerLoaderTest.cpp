/*
 * Writes small YAML texts to a file in the fixture's temporary directory, loads them with
 * AnimatorControllerLoader::load and checks either the controller that comes back or the
 * SceneError thrown. One test reads a complete controller back field by field. Another pairs
 * faulty texts with the exact line and sentence their errors must carry, and the last covers
 * broken YAML and an absent file. The texts share one file name, so each must be loaded before the
 * next is written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/scene/SceneError.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

class AnimatorControllerLoaderTest : public EngineTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on file
    // before the caller loads it. Opening it again truncates, so a shorter text leaves nothing of
    // a longer one behind.
    std::filesystem::path write(const std::string& yaml) {
        const auto file = tempDir() / "C.yaml";
        std::ofstream(file) << yaml;
        return file;
    }
};

constexpr const char* kStates = "states:\n  - {name: Idle, length: 1, loop: true}\n";

TEST_F(AnimatorControllerLoaderTest, ReadsParametersStatesEventsAndTransitions) {
    // 'start' names a state declared further down, and the two events are listed latest first, so
    // neither may depend on the order of the text.
    const auto c = AnimatorControllerLoader::load(write(R"(
parameters: {Run: true, Speed: 0.5, Hit: trigger}
start: Walk
states:
  - {name: Idle, length: 1, loop: true}
  - name: Walk
    length: 2
    events: [{time: 1.5, call: B}, {time: 0.5, call: A, arg: -3}]
transitions:
  - {from: any, to: Idle, when: [Hit, not Run, Speed < 0.2]}
)"),
                                                  "C");
    using Kind = AnimatorController::ParameterKind;
    using Cond = AnimatorController::Condition::Test;
    // Parameters keep the order of the text: Run is 0, Speed 1 and Hit 2. The count is asserted
    // because the indexing below would otherwise run past the end.
    ASSERT_EQ(c->parameters.size(), 3u);
    EXPECT_EQ(c->parameters[0].kind, Kind::Bool);
    EXPECT_TRUE(c->parameters[0].boolDefault);
    EXPECT_EQ(c->parameters[1].kind, Kind::Number);
    EXPECT_FLOAT_EQ(c->parameters[1].numberDefault, 0.5f);
    EXPECT_EQ(c->parameters[2].kind, Kind::Trigger);
    // The start state is held as an index into the states, and Walk is the second of them.
    EXPECT_EQ(c->startState, 1);
    ASSERT_EQ(c->states[1].events.size(), 2u);
    EXPECT_EQ(c->states[1].events[0].operation, "A");  // ordered by time
    // The argument must travel with its call when the events are sorted: -3 was written on the
    // second event, which is now the first.
    EXPECT_EQ(c->states[1].events[0].argument, -3);
    ASSERT_EQ(c->transitions.size(), 1u);
    const auto& t = c->transitions[0];
    // 'any' is no state, so it is stored as -1 instead of an index.
    EXPECT_EQ(t.from, -1);
    ASSERT_EQ(t.conditions.size(), 3u);
    // A bare name takes its test from the parameter's kind: Hit is a trigger, so it becomes
    // TriggerSet.
    EXPECT_EQ(t.conditions[0].test, Cond::TriggerSet);
    EXPECT_EQ(t.conditions[1].test, Cond::IsFalse);
    EXPECT_EQ(t.conditions[2].test, Cond::Less);
    EXPECT_FLOAT_EQ(t.conditions[2].threshold, 0.2f);
}

TEST_F(AnimatorControllerLoaderTest, BadDataNamesFileLineAndWhatIsWrong) {
    // The line counts from 1 within the YAML text, and the sentence is what follows the
    // "file:line: " prefix.
    struct Case {
        std::string yaml;
        int line;
        std::string sentence;
    };
    const std::string s = kStates;
    const Case cases[] = {
        {"states: []\n", 1, "'states' must be a list of at least one state"},
        {s + "stats: 1\n", 3, "a controller has no key 'stats' (it takes parameters, states, start, transitions)"},
        {"parameters:\n  Run: maybe\n" + s, 2,
         "the parameter 'Run' must default to true, false, a number or 'trigger'"},
        {"states:\n  - {name: A, length: 0, loop: true}\n", 2, "the clip 'A' needs a length above 0 to loop"},
        {"states:\n  - {name: A, length: -1}\n", 2, "the clip 'A' needs a length of 0 or more"},
        {"states:\n  - {name: A, length: x}\n", 2, "a clip length must be a number, got 'x'"},
        {"states:\n  - {name: A, length: 1}\n  - {name: A, length: 1}\n", 3, "the state 'A' is declared twice"},
        {"states:\n  - name: A\n    length: 1\n    events:\n      - {time: 1.5, call: X}\n", 5,
         "the event time 1.5 lies outside the clip 'A' (0 to 1 s)"},
        {"states:\n  - name: A\n    length: 1\n    events:\n      - {time: 0.5}\n", 5,
         "an event of 'A' needs a 'call'"},
        {"states:\n  - name: A\n    length: 1\n    events:\n      - {time: 0.5, call: X, arg: 1.5}\n", 5,
         "an event's 'arg' must be a whole number, got '1.5'"},
        {s + "start: Run\n", 3, "'start' names 'Run', which is not among the states"},
        {s + "transitions:\n  - {from: Idle, to: Jump, when: X}\n", 4,
         "'to' names 'Jump', which is not among the states"},
        {s + "transitions:\n  - {from: any, to: Idle, when: Hit}\n", 4,
         "the condition names 'Hit', which is not among the parameters"},
        {"parameters: {Run: false}\n" + s + "transitions:\n  - {from: any, to: Idle, when: Run > 1}\n", 5,
         "'Run' is not a number and cannot be compared with >"},
        {"parameters: {Speed: 0}\n" + s + "transitions:\n  - {from: any, to: Idle, when: Speed}\n", 5,
         "'Speed' is a number: compare it with > or <"},
        {"parameters: {Speed: 0}\n" + s + "transitions:\n  - {from: any, to: Idle, when: Speed >= 1}\n", 5,
         "cannot read the condition 'Speed >= 1' (it takes NAME, not NAME, NAME > NUMBER or NAME < NUMBER)"},
        {s + "transitions:\n  - {from: Idle, to: Idle}\n", 4, "a transition needs a 'when' condition or 'atEnd: true'"},
    };
    for (const Case& c : cases) {
        const auto file = write(c.yaml);
        try {
            // Getting past this call means the bad text was accepted. ADD_FAILURE records that
            // without ending the test, so the remaining cases still run.
            AnimatorControllerLoader::load(file, "C");
            ADD_FAILURE() << "accepted:\n" << c.yaml;
        } catch (const SceneError& e) {
            // The whole message is compared, prefix included, so rewording an error in the loader
            // means changing the table too.
            EXPECT_EQ(e.what(), file.string() + ":" + std::to_string(c.line) + ": " + c.sentence) << c.yaml;
        }
    }
}

TEST_F(AnimatorControllerLoaderTest, SyntaxErrorsAndMissingFilesAreSceneErrors) {
    // The list is never closed, so the YAML parser itself fails, and that failure too must come
    // out as a SceneError.
    EXPECT_THROW(AnimatorControllerLoader::load(write("states: [\n"), "C"), SceneError);
    EXPECT_THROW(AnimatorControllerLoader::load(tempDir() / "Nope.yaml", "Nope"), SceneError);
}

}  // namespace
}  // namespace zuvy::test
