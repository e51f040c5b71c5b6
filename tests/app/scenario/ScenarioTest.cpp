/*
 * Gives scenario tests a temporary folder of scenes and data, runs scripts against it and sorts
 * the printed messages by script line. SetUp fills the folder and points the configuration at its
 * assets, run() feeds the scripts to one ScenarioRunner, and expectOutcomes compares the result
 * line by line.
 */
#include "ScenarioTest.h"

#include <gmock/gmock.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/scenario/ScenarioRunner.h"

namespace zuvy::scenario::test {

namespace fs = std::filesystem;

namespace {

// Holds deliberate contrasts: two ProbeControllers with different scores, a marker on an active
// object and one on an inactive object, and an entry whose target is null.
constexpr const char* kProbeScene = R"(objects:
  - name: Game
    components:
      - type: ProbeController
        score: 3
        speed: 1.5
        title: "Fetch"
        tint: "#ff0000"
        numbers: [4, 5, 6]
        entries:
          - {label: first, value: 10, target: Game/Panel}
          - {label: second, value: 20, target: ~}
        panel: Game/Panel
        settings: ProbeSettings
    children:
      - name: Panel
        active: false
        children:
          - name: Label
      - name: Marker
        components: [{type: ProbeMarker, id: 1}]
  - name: Hidden
    active: false
    components: [{type: ProbeMarker, id: 2}]
  - name: Other
    position: [0, 0, 5]
    components: [{type: BoxCollider, isTrigger: true}]
  - name: Second
    components: [{type: ProbeController, score: 100}]
)";

}  // namespace

void ScenarioTest::SetUp() {
    std::random_device rd;
    // The random number keeps tests that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("zuvy-scenario-" + std::to_string(rd()));
    fs::create_directories(dir_ / "assets" / "data");
    fs::create_directories(dir_ / "assets" / "scenes" / "prefabs");
    write("assets/data/ProbeSettings.yaml", "type: ProbeSettings\ncoins: 7\n");
    write("probe.yaml", kProbeScene);
    write("two-hidden.yaml",
          "objects:\n  - name: A\n    active: false\n    components: [{type: ProbeMarker}]\n"
          "  - name: B\n    active: false\n    components: [{type: ProbeMarker}]\n");
    write("empty.yaml", "objects: []\n");
    config_.assetsDir = dir_ / "assets";
}

void ScenarioTest::TearDown() { fs::remove_all(dir_); }

void ScenarioTest::write(const std::string& relative, const std::string& text) {
    // The parent folder must exist already: a stream that cannot open its file reports nothing
    // here.
    std::ofstream(dir_ / relative) << text;
}

ScenarioTest::Outcome ScenarioTest::run(const std::vector<std::string>& scripts) {
    std::ostringstream out;
    ScenarioRunner runner(config_, out);
    for (const auto& s : scripts) runner.runSource("test.scn", s, dir_);
    Outcome o;
    // The counts and the output are read after finish(), once the run is over.
    o.exitCode = runner.finish();
    o.passed = runner.report().passed();
    o.failed = runner.report().failed();
    o.output = out.str();
    std::istringstream lines(o.output);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("test.scn:", 0) != 0) continue;
        // The prefix "test.scn:" is nine characters long, so stoi starts at the line number and
        // stops at the first non-digit: "test.scn:12: ..." gives 12. Several messages for one line
        // are joined, as are those for equal line numbers of different scripts.
        o.byLine[std::stoi(l.substr(9))] += l;
    }
    return o;
}

void ScenarioTest::expectOutcomes(const std::vector<std::pair<std::string, std::string>>& cases) {
    std::string script;
    for (const auto& c : cases) script += c.first + "\n";
    const Outcome o = run({script});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Case i is script line i + 1, which holds as long as no command contains a line break.
        const int line = static_cast<int>(i + 1);
        const auto it = o.byLine.find(line);
        const std::string printed = it == o.byLine.end() ? "" : it->second;
        if (cases[i].second.empty()) {
            EXPECT_EQ(printed, "") << "line " << line << ": " << cases[i].first;
        } else {
            EXPECT_THAT(printed, ::testing::HasSubstr(cases[i].second)) << "line " << line << ": " << cases[i].first;
        }
    }
}

}  // namespace zuvy::scenario::test
