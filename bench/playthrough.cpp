// The whole game played headless, as `make test` plays it: how many times
// faster than real time the scenario runner gets through it. Scenario
// suites and bug reports replay long sessions, so a full playthrough must
// take seconds, not the minutes a player spends on it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/scenario/ScenarioRunner.h"

namespace zuvy {

namespace {

const std::filesystem::path kPlaythrough =
    std::filesystem::path(ZUVY_SOURCE_DIR) / "tests" / "scenarios" / "playthrough" / "whole_game.scn";

void WholeGameHeadless(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        std::ostringstream out;
        scenario::ScenarioRunner runner({}, out);
        runner.runFile(kPlaythrough);
        if (runner.finish() != 0) {
            state.SkipWithError(("the playthrough failed:\n" + out.str()).c_str());
            return;
        }
        simulated += runner.simulatedSeconds();
    }
    // Seconds of game time per second of wall-clock time.
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["game_seconds"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(WholeGameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace zuvy

BENCHMARK_MAIN();
