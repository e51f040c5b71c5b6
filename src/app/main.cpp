/*
 * Reads the command line into options and starts the one mode they ask for, whose result becomes
 * the exit code. The tests run in order of precedence: help, version, profile transfer, scenarios,
 * then the window unless headless was set. Once scenarios are given, the headless option is not
 * looked at.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/ProfileCommand.h"
#include "app/frontend/WindowRun.h"
#include "app/scenario/ScenarioRunner.h"

int main(int argc, char** argv) {
    zuvy::Options options;
    try {
        options = zuvy::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const zuvy::UsageError& e) {
        std::cerr << "zuvy: " << e.what() << '\n';
        // A command line that cannot be read exits with 2, while an exception from a scenario or
        // headless run exits with 1.
        return 2;
    }
    if (options.help) {
        std::cout << zuvy::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << zuvy::versionText() << '\n';
        return 0;
    }
    if (options.exportProfile || options.importProfile) return zuvy::runProfileCommand(options, std::cout, std::cerr);
    if (!options.scenarios.empty()) {
        zuvy::scenario::ScenarioConfig config;
        config.assetsDir = options.assets;
        config.logFile = options.logFile;
        try {
            return zuvy::scenario::ScenarioRunner::runAll(options.scenarios, config, std::cout);
        } catch (const std::exception& e) {
            std::cerr << "zuvy: " << e.what() << '\n';
            return 1;
        }
    }
    if (!options.headless) return zuvy::frontend::runWindowed(options);
    try {
        return zuvy::runHeadless(options);
    } catch (const std::exception& e) {
        std::cerr << "zuvy: " << e.what() << '\n';
        return 1;
    }
}
