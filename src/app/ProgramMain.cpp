/*
 * Decides what one run of the program does and gives back its exit code. The order of the tests is
 * the order of precedence: help, version, profile commands, scenarios, then the window or the
 * headless loop. A UsageError ends the run with 2 before any of these start.
 */
#include "app/ProgramMain.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/ProfileCommand.h"
#include "app/scenario/ScenarioRunner.h"

namespace zuvy {

// Takes the vector by value, so sorting leaves the caller's samples in their order.
std::string frameTimesLine(std::vector<double> micros) {
    if (micros.empty()) return "frame times: no frames";
    std::sort(micros.begin(), micros.end());
    // Picks a real sample, without averaging: for 4 samples the median is index 2, the third
    // smallest, and p99 is 3.96 cut to 3, the largest. The min keeps a share of 1 inside the
    // vector.
    const auto at = [&](double share) {
        return micros[std::min(micros.size() - 1,
                               static_cast<std::size_t>(share * static_cast<double>(micros.size())))];
    };
    std::ostringstream line;
    line << std::fixed << std::setprecision(1) << "frame times: " << micros.size() << " frames, median " << at(0.5)
         << " us, p99 " << at(0.99) << " us";
    return line.str();
}

int runProgram(int argc, char** argv, WindowedRun windowed) {
    Options options;
    try {
        options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "zuvy: " << e.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << versionText() << '\n';
        return 0;
    }
    if (options.exportProfile || options.importProfile) return runProfileCommand(options, std::cout, std::cerr);
    if (!options.scenarios.empty()) {
        scenario::ScenarioConfig config;
        config.assetsDir = options.assets;
        config.logFile = options.logFile;
        std::vector<double> micros;
        if (options.frameTimes) {
            // The callback holds micros by reference, so micros is declared outside this block and
            // lives until runAll is done.
            config.frameTimer = [&micros](std::chrono::nanoseconds took) {
                micros.push_back(std::chrono::duration<double, std::micro>(took).count());
            };
        }
        try {
            const int code = scenario::ScenarioRunner::runAll(options.scenarios, config, std::cout);
            // Printed whatever code runAll returned, but skipped if it throws.
            if (options.frameTimes) std::cout << frameTimesLine(micros) << '\n';
            return code;
        } catch (const std::exception& e) {
            std::cerr << "zuvy: " << e.what() << '\n';
            return 1;
        }
    }
    if (!options.headless && windowed) return windowed(options);
    try {
        return runHeadless(options);
    } catch (const std::exception& e) {
        std::cerr << "zuvy: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zuvy
