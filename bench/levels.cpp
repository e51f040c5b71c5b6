// Each story level's whole headless frame (game logic, physics, navigation,
// the ad network, the scheduler) while the level's own winning scenario plays
// it with the stick and the buttons. Counters p50_us, p99_us and max_us are
// per-frame times over every frame of the scenario; frames is how many.
// The scenarios are found by name, tests/scenarios/**/levelNN_win.scn, so a
// level gets its row as soon as it has a winning scenario.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/ScenarioRunner.h"

namespace {

namespace fs = std::filesystem;

struct LevelScript {
    int number = 0;  // as the player counts levels, from 1
    fs::path file;
};

std::vector<LevelScript> findWinningScenarios(const fs::path& root) {
    static const std::regex kName(R"(level0*([0-9]+)_win\.scn)");
    std::vector<LevelScript> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(name, match, kName)) {
            found.push_back({std::stoi(match[1].str()), entry.path()});
        }
    }
    std::sort(found.begin(), found.end(), [](const LevelScript& a, const LevelScript& b) {
        return a.number != b.number ? a.number < b.number : a.file < b.file;
    });
    return found;
}

void playLevel(benchmark::State& state, const fs::path& script) {
    std::vector<double> micros;
    for (auto _ : state) {
        zuvy::scenario::ScenarioConfig config;
        config.frameTimer = [&micros](std::chrono::nanoseconds took) {
            micros.push_back(std::chrono::duration<double, std::micro>(took).count());
        };
        std::ostringstream out;
        zuvy::scenario::ScenarioRunner runner(config, out);
        runner.runFile(script);
        if (runner.report().failed() > 0) {
            state.SkipWithError(("the scenario no longer wins the level: " + out.str()).c_str());
            return;
        }
    }
    if (micros.empty()) return;
    const auto frames = micros.size();
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) {
        return micros[static_cast<std::size_t>(fraction * static_cast<double>(frames - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = fs::path(ZUVY_SOURCE_DIR) / "tests" / "scenarios";
    for (const LevelScript& level : findWinningScenarios(root)) {
        const std::string name = "BM_LevelFrame/" + level.file.stem().string();
        benchmark::RegisterBenchmark(name.c_str(),
                                     [file = level.file](benchmark::State& state) { playLevel(state, file); })
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
