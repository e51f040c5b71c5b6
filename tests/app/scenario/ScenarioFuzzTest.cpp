/*
 * Feeds damaged scenario scripts to ScenarioRunner and checks the form of what it prints, not
 * which checks pass. Each test builds its script from kWords, kScript or raw bytes; runAndCheck()
 * runs it beside the scene file and holds the output to report lines that end in a summary. The
 * generator has a fixed seed, so a failure repeats with the same standard library, though another
 * library's distributions may draw differently.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "app/scenario/ScenarioRunner.h"
#include "platform/scene/SceneError.h"

namespace zuvy::scenario {
namespace {

namespace fs = std::filesystem;

// The names match the paths in kWords and kScript. numbers has two elements, so
// ProbeController.numbers[5] lies past the end.
constexpr const char* kScene = R"(objects:
  - name: Game
    components:
      - type: ProbeController
        numbers: [1, 2]
        entries: [{label: a, value: 1, target: Game/Box}]
        panel: Game/Box
    children:
      - name: Box
        components: [{type: BoxCollider, isTrigger: true}, {type: ProbeMarker}]
)";

// A valid script to cut into pieces.
constexpr const char* kScript = R"(load-file fuzz.yaml qwerty
set ProbeController.score 4
expect value ProbeController.score 4
call ProbeController.Add 1 2
expect returned 3
trigger ProbeController @Game/Box
collide @Game @Game/Box
teleport @Game 1 2 3
expect position @Game 1 2 3 0.5
expect text @Game/Box "x"
expect anim @Game Run true
pref Diamonds 3
expect pref Diamonds 3
expect log "line" 2
wait 0.1
frames 2
)";

// Good and bad words together. Among the bad, 1e40 is too big for a float and 99999999999 for a
// 32-bit int, "[" is no valid regular expression, and "(a+)+$" can make a matcher backtrack
// heavily.
const char* const kWords[] = {
    "load-file",
    "load",
    "restart",
    "pref",
    "set",
    "frames",
    "wait",
    "frametime",
    "call",
    "press",
    "input",
    "pointer",
    "teleport",
    "trigger",
    "collide",
    "focus",
    "ads",
    "clear",
    "expect",
    "active",
    "shown",
    "exists",
    "text",
    "text-matches",
    "returned",
    "texture",
    "interactable",
    "fill",
    "value",
    "scene",
    "timescale",
    "anim",
    "sound",
    "music",
    "log",
    "notifications",
    "notification",
    "position",
    "loaded",
    "earn",
    "close",
    "auto",
    "down",
    "up",
    "at",
    "absent",
    "fired",
    "true",
    "false",
    "none",
    "0",
    "1",
    "-1",
    "2.5",
    "10",
    "0.001",
    "1e40",
    "nan",
    "99999999999",
    "\"s\"",
    "\"\"",
    "\"(a+)+$\"",
    "\"[\"",
    "fuzz.yaml",
    "qwerty",
    "ProbeController",
    "ProbeController.score",
    "ProbeController.numbers[5]",
    "ProbeController.numbers.count",
    "ProbeController.Add",
    "ProbeController.Explode",
    "ProbeController.Instance.panel/0",
    "ProbeController.entries[0].target.ProbeMarker",
    "ProbeMarker",
    "ProbeRules.Count",
    "@Game",
    "@Game/Box",
    "@Game/0/0",
    "@Game/Box.BoxCollider.isTrigger",
    "@",
    "X[",
    "a..b",
    "Horizontal",
    "Mouse X",
    "#",
    "\\",
    "\"unterminated",
};

bool isReportLine(const std::string& line) {
    // Has to be the name that runAndCheck() gives the script.
    const std::string prefix = "fuzz.scn:";
    if (line.rfind(prefix, 0) != 0) return false;
    std::size_t i = prefix.size();
    const std::size_t digits = i;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    // At least one digit is needed: "fuzz.scn:12: error: " is accepted, "fuzz.scn:: error: " is
    // not.
    if (i == digits) return false;
    const std::string rest = line.substr(i);
    return rest.rfind(": error: ", 0) == 0 || rest.rfind(": expected ", 0) == 0;
}

bool isSummary(const std::string& line) {
    int passed = -1, failed = -1;
    char tail = 0;
    // The %c matches only when something follows "failed", which raises the count to 3: "4 passed,
    // 2 failed" gives 2 and is a summary, the same with a full stop is not.
    return std::sscanf(line.c_str(), "%d passed, %d failed%c", &passed, &failed, &tail) == 2 && passed >= 0;
}

// Every line printed is a failed check, a line in error or the summary.
void expectOnlyReportLines(const std::string& output) {
    std::istringstream in(output);
    std::string line, last;
    while (std::getline(in, line)) {
        EXPECT_TRUE(isReportLine(line) || isSummary(line)) << line;
        // Raw bytes of the script come back escaped: text, no control codes.
        EXPECT_EQ(printable(line), line);
        last = line;
    }
    // The summary has to come last. With no output at all, last is still empty and this fails too.
    EXPECT_TRUE(isSummary(last)) << last;
}

class ScenarioFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zuvy-fuzz-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "assets" / "data");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a runner reads it.
        std::ofstream(dir_ / "fuzz.yaml") << kScene;
        config_.assetsDir = dir_ / "assets";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void runAndCheck(const std::string& script) {
        std::ostringstream out;
        ScenarioRunner runner(config_, out);
        runner.runSource("fuzz.scn", script, dir_);
        // The output is read only after this, because expectOnlyReportLines() wants the summary as
        // its last line.
        runner.finish();
        expectOnlyReportLines(out.str());
    }

    fs::path dir_;
    ScenarioConfig config_;
    std::mt19937 rng_{20240611};
};

TEST_F(ScenarioFuzzTest, RandomCommandLinesEndInErrorsNotCrashes) {
    // The scene comes first, so that the random lines have objects to act on.
    std::string script = "load-file fuzz.yaml\n";
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
    std::uniform_int_distribution<int> length(1, 6);
    for (int i = 0; i < 1500; ++i) {
        const int n = length(rng_);
        for (int w = 0; w < n; ++w) script += std::string(w ? " " : "") + kWords[pick(rng_)];
        script += '\n';
    }
    runAndCheck(script);
}

TEST_F(ScenarioFuzzTest, TruncatedLinesOfAGoodScript) {
    std::string script;
    std::istringstream in(kScript);
    for (std::string line; std::getline(in, line);) {
        // Cuts run from the empty line to the whole one: "frames 2" has eight characters and gives
        // nine lines.
        for (std::size_t cut = 0; cut <= line.size(); ++cut) script += line.substr(0, cut) + '\n';
    }
    runAndCheck(script);
}

TEST_F(ScenarioFuzzTest, RandomBytes) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string script;
    // Newlines turn up among the bytes, about one in 256, so the noise breaks into some 78 lines.
    for (int i = 0; i < 20000; ++i) script += static_cast<char>(byte(rng_));
    runAndCheck(script);
    // Bytes mixed into good lines reach deeper than noise alone.
    std::string mixed;
    std::istringstream in(kScript);
    for (std::string line; std::getline(in, line);) {
        for (int k = 0; k < 20; ++k) {
            std::string copy = line;
            // Needs a non-empty line, as each one in kScript is; on an empty one size() - 1 would
            // wrap round. One byte is replaced and the length stays, but a newline drawn here
            // splits the line in two.
            copy[std::uniform_int_distribution<std::size_t>(0, copy.size() - 1)(rng_)] = static_cast<char>(byte(rng_));
            mixed += copy + '\n';
        }
    }
    runAndCheck(mixed);
}

}  // namespace
}  // namespace zuvy::scenario
