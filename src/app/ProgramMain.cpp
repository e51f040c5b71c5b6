#include "app/ProgramMain.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/ProfileCommand.h"
#include "app/scenario/ScenarioRunner.h"

namespace zuvy {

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
        try {
            return scenario::ScenarioRunner::runAll(options.scenarios, config, std::cout);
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
