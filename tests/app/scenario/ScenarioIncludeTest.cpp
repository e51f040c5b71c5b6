/*
 * Checks included scripts, the world hash, time marks and the calendar of scenario runs. Some
 * tests put whole scripts through run() and look at the counts, the output and the messages kept
 * by line; others hold a ScenarioSession themselves, because they need its engine between or after
 * commands. Expected line numbers count the lines inside the script strings, so adding a line to
 * one of these moves them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "ScenarioTest.h"
#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioReport.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/WorldHash.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy::scenario::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives the hashes in the order printed. A failed `expect hash` also prints the words "world hash"
// before the expected value, so that value would be picked up as well.
std::vector<std::string> hashesIn(const std::string& output) {
    static const std::regex line(R"(world hash ([0-9a-f]{16}))");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST_F(ScenarioTest, AnIncludedScriptRunsInTheSameProgramFromItsOwnFolder) {
    fs::create_directories(dir_ / "routes" / "more");
    write("routes/walk.scn",
          "expect pref Coins 1\n"
          "pref Coins 2\n"
          "load-file scene.yaml qwerty\n"
          "include more/last.scn\n"
          "expect pref Coins 9\n");
    write("routes/scene.yaml", "objects:\n  - name: Routed\n");
    write("routes/more/last.scn", "expect exists @Routed true\nbogus\n");
    // Four checks pass: Coins 1 and @Routed in the included files, then Coins 2 and the scene
    // here. Two lines fail: bogus, and Coins 9 in walk.scn.
    const Outcome o = run({
        "pref Coins 1\n"
        "include routes/walk.scn\n"
        "expect pref Coins 2\n"
        "expect scene qwerty\n",
    });
    // The included lines saw the profile and the scene of the includer, and
    // it sees theirs; a failure names the included file, line and trail.
    EXPECT_EQ(o.passed, 4);
    EXPECT_EQ(o.failed, 2);
    EXPECT_THAT(o.output, HasSubstr((dir_ / "routes/more/last.scn").string() +
                                    ":2: error: unknown command 'bogus' (included from " +
                                    (dir_ / "routes/walk.scn").string() + ":4, from test.scn:2)"));
    EXPECT_THAT(o.output, HasSubstr((dir_ / "routes/walk.scn").string() +
                                    ":5: expected pref \"Coins\" = 9, got 2 (included from test.scn:2)"));
    EXPECT_EQ(o.byLine.count(2), 0u) << "the include line itself passed";
}

TEST_F(ScenarioTest, IncludesThatLeaveTheTreeOrGoRoundAreRefused) {
    // The tree is the folder "scenarios" the script lives in; beside it lies
    // a file it must not reach, by a path or through a link.
    fs::create_directories(dir_ / "scenarios" / "routes");
    config_.includeRoot.reset();
    write("outside.scn", "pref Leaked 1\n");
    // By name the link lies inside the tree and only its target is outside, so the check has to
    // follow links before it compares.
    fs::create_symlink(dir_ / "outside.scn", dir_ / "scenarios" / "routes" / "link.scn");
    write("scenarios/routes/a.scn", "include b.scn\n");
    write("scenarios/routes/b.scn", "include a.scn\n");
    // A roundabout spelling of the script's own path: the cycle has to be found on the resolved
    // path, not on the text.
    write("scenarios/routes/self.scn", "include ../routes/self.scn\n");
    write("scenarios/top.scn",
          "include ../outside.scn\n"
          "include routes/link.scn\n"
          "include /etc/passwd\n"
          "include routes/missing.scn\n"
          "include routes/a.scn\n"
          "include routes/self.scn\n"
          "include\n"
          "expect pref Leaked absent\n");
    std::ostringstream out;
    ScenarioRunner runner(config_, out);
    runner.runFile(dir_ / "scenarios" / "top.scn");
    EXPECT_EQ(runner.finish(), 1);
    const std::string printed = out.str();
    const std::string top = (dir_ / "scenarios" / "top.scn").string();
    // Resolved as the message prints it, since the temporary folder may itself be reached through
    // a link.
    const std::string root = fs::weakly_canonical(dir_ / "scenarios").string();
    EXPECT_THAT(printed, HasSubstr(top + ":1: error: '../outside.scn' is outside the scenarios folder " + root));
    EXPECT_THAT(printed, HasSubstr(top + ":2: error: 'routes/link.scn' is outside the scenarios folder"));
    EXPECT_THAT(printed, HasSubstr(top + ":3: error: include needs a path relative to this script"));
    EXPECT_THAT(printed, HasSubstr(top + ":4: error: no script file"));
    EXPECT_THAT(printed, HasSubstr("routes/b.scn:1: error: include cycle: '" +
                                   (dir_ / "scenarios/routes/a.scn").string() + "' is already being run"));
    EXPECT_THAT(printed, HasSubstr("routes/self.scn:1: error: include cycle"));
    EXPECT_THAT(printed, HasSubstr(top + ":7: error: "));
    EXPECT_THAT(printed, Not(HasSubstr(":8:")));
    EXPECT_THAT(printed, HasSubstr("1 passed, 7 failed"));
}

TEST_F(ScenarioTest, TheWorldHashRepeatsForTheSamePlayAndTellsDifferentStatesApart) {
    const std::string play =
        "wallclock run \"2024-06-01 09:00:00\"\n"
        "load-file probe.yaml qwerty\n"
        "pref Coins 3\n"
        "frames 30\n"
        "hash\n";
    // The same script twice: equal hashes mean that the second run took over nothing from the
    // first that the hash can see.
    const Outcome twice = run({play, play});
    const auto hashes = hashesIn(twice.output);
    ASSERT_EQ(hashes.size(), 2u) << twice.output;
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_THAT(twice.output, HasSubstr("test.scn:5: world hash " + hashes[0]));

    // Each of these changes something a player or the next level would
    // notice; a move well under the rounding does not count.
    const std::vector<std::pair<std::string, bool>> changes = {
        {"pref Coins 4", true},
        {"pref Other 0", true},
        {"set ProbeController.Level 9", true},
        {"set ProbeController.score 4", true},
        {"set ProbeController.entries[1].value 21", true},
        {"set ProbeSettings.coins 8", true},
        {"teleport @Other 0 0 5.01", true},
        {"teleport @Other 0 0 5.00001", false},
        {"set ProbeController.flag true", true},
        {"frames 1", true},
    };
    // h[0] is the hash the play itself prints and h[1] the one after the change, with `frames 0`
    // adding no frame between them. A stored 0 for Other must differ from no entry at all, and
    // 5.00001 must round to the place the object already has.
    for (const auto& [change, differs] : changes) {
        const Outcome o = run({play + change + "\nframes 0\nhash\n"});
        const auto h = hashesIn(o.output);
        ASSERT_EQ(h.size(), 2u) << change << "\n" << o.output;
        EXPECT_EQ(h[0] != h[1], differs) << change;
    }

    // `expect hash` checks against a printed hash.
    EXPECT_EQ(run({play + "expect hash " + hashes[0] + "\n"}).failed, 0);
    const Outcome wrong = run({play + "expect hash 0123456789abcdef\n"});
    EXPECT_THAT(wrong.byLine.at(6), HasSubstr("expected world hash 0123456789abcdef, got " + hashes[0]));
    EXPECT_THAT(run({"expect hash 12ab\n"}).byLine.at(1), HasSubstr("16 lower-case hex digits"));
}

// The route timings subtract two `time` marks: each reads the game seconds
// the file has run, unscaled (a paused game's frames count too).
TEST_F(ScenarioTest, TimeMarksReadTheGameSecondsTheFileHasRun) {
    const Outcome o = run({"time start\nframes 90\ntime later\nframetime 0.5\nframes 3\ntime end\ntime\n"});
    EXPECT_THAT(o.output, HasSubstr("test.scn:1: time start 0.00 s"));
    EXPECT_THAT(o.output, HasSubstr("test.scn:3: time later 1.50 s"));
    EXPECT_THAT(o.output, HasSubstr("test.scn:6: time end 3.00 s"));
    EXPECT_THAT(o.byLine.at(7), HasSubstr("error"));
    EXPECT_EQ(o.failed, 1);
}

TEST_F(ScenarioTest, TheHashedTextNamesReferencesByPathAndRoundsNumbers) {
    std::ostringstream out;
    ScenarioReport report(out);
    // A session is used directly because describe() needs its engine once the lines have run.
    ScenarioSession session(config_, report, "t.scn", dir_, dir_);
    for (const ScenarioLine& line :
         ScenarioParser::parse("load-file probe.yaml qwerty\npref Coins 12\nset ProbeController.speed 0.123456\n"))
        session.run(line);
    ASSERT_EQ(report.failed(), 0) << out.str();
    const std::string text = WorldHash::describe(session.engine());
    EXPECT_THAT(text, HasSubstr("scene \"qwerty\"\n"));
    EXPECT_THAT(text, HasSubstr("pref \"Coins\" 12\n"));
    EXPECT_THAT(text, HasSubstr("static ProbeController.Level 8\n"));
    // References are written as paths, not addresses, so that the same play gives the same text in
    // another run.
    EXPECT_THAT(text, HasSubstr("static ProbeController.Instance @Game.ProbeController\n"));
    EXPECT_THAT(text, HasSubstr("object \"Game/Panel\" inactive tag \"Untagged\"\n"));
    EXPECT_THAT(text, HasSubstr("speed=0.123 "));
    EXPECT_THAT(text, HasSubstr("entries=[{label=\"first\" value=10 target=@Game/Panel}, {label=\"second\" value=20 "
                                "target=none}]"));
    // The field only names the asset; the asset's own values stand once, on a separate line.
    EXPECT_THAT(text, HasSubstr("settings=asset ProbeSettings"));
    EXPECT_THAT(text, HasSubstr("asset ProbeSettings coins=7\n"));
    // The full 16 digits matter, leading zeros included: hashesIn() and `expect hash` take no
    // shorter form.
    EXPECT_EQ(WorldHash::hex(WorldHash::of(session.engine())).size(), 16u);
}

TEST_F(ScenarioTest, ACalendarThatRunsMovesOnWithTheFrames) {
    std::ostringstream out;
    ScenarioReport report(out);
    ScenarioSession session(config_, report, "t.scn", dir_, dir_);
    // Read again after relaunch() through this same reference, so the service has to live through
    // a relaunch.
    WallClock& calendar = session.engine().service<WallClock>();
    constexpr std::int64_t kJuneFirst = 1717232400;  // 2024-06-01 09:00:00 UTC
    session.run(ScenarioParser::parse("wallclock run \"2024-06-01 09:00:00\"")[0]);
    EXPECT_EQ(calendar.nowUnixSeconds(), kJuneFirst);
    session.runFrames(59);
    EXPECT_EQ(calendar.nowUnixSeconds(), kJuneFirst) << "59 frames are under a second";
    // 59 and 61 make 120 frames, two seconds at 60 a second. The part of a second left from the
    // first call has to carry over, or 61 frames would add only one.
    session.runFrames(61);
    EXPECT_EQ(calendar.nowUnixSeconds(), kJuneFirst + 2);
    // A relaunch keeps it going; a move shifts it and it runs on from there.
    session.relaunch();
    EXPECT_EQ(calendar.nowUnixSeconds(), kJuneFirst + 2);
    session.run(ScenarioParser::parse("wallclock move 3600")[0]);
    session.runFrames(60);
    // Two seconds so far, 3600 from the move and one for the 60 frames.
    EXPECT_EQ(calendar.nowUnixSeconds(), kJuneFirst + 3603);
    // Set, it stands still.
    session.run(ScenarioParser::parse("wallclock set \"2024-06-02 00:00:00\"")[0]);
    session.runFrames(600);
    // Midnight UTC, fifteen hours after kJuneFirst; the 600 frames, ten seconds of play, add
    // nothing.
    EXPECT_EQ(calendar.nowUnixSeconds(), 1717286400);
    // The empty first line yields no command, so [0] is the wallclock line and keeps its number 2.
    // A time that cannot be read is reported like any other bad line.
    session.run(ScenarioParser::parse("\nwallclock run \"June\"")[0]);
    EXPECT_THAT(out.str(), HasSubstr("t.scn:2: error: the time must read"));
}

}  // namespace
}  // namespace zuvy::scenario::test
