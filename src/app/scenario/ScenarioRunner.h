#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/ScenarioReport.h"
#include "app/scenario/ScenarioSession.h"

namespace zuvy::scenario {

// Runs scenario scripts one after the other, each from a fresh program, and
// reports over all of them.
class ScenarioRunner {
public:
    ScenarioRunner(ScenarioConfig config, std::ostream& out) : config_(std::move(config)), report_(out) {}

    void runFile(const std::filesystem::path& file);
    // A script held in memory; `dir` is where its relative paths start.
    void runSource(const std::string& name, std::string_view text, const std::filesystem::path& dir);

    // The folder a script's includes must stay in: the configured one, else
    // the nearest folder named "scenarios" that holds the script's folder
    // (tests/scenarios), else the script's folder itself.
    std::filesystem::path includeRootFor(const std::filesystem::path& dir) const;

    const ScenarioReport& report() const { return report_; }
    // Game time simulated by every script run so far, in unscaled seconds.
    double simulatedSeconds() const { return simulated_; }
    // Prints `N passed, N failed` and returns the process exit code.
    int finish();

    // The whole `--scenario FILE...` run.
    static int runAll(const std::vector<std::filesystem::path>& files, ScenarioConfig config, std::ostream& out);

private:
    void run(const std::string& name, std::string_view text, const std::filesystem::path& dir,
             const std::filesystem::path& identity);

    ScenarioConfig config_;
    ScenarioReport report_;
    double simulated_ = 0;
};

}  // namespace zuvy::scenario
