#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Headless.h"

int main(int argc, char** argv) {
    zuvy::Options options;
    try {
        options = zuvy::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const zuvy::UsageError& e) {
        std::cerr << "zuvy: " << e.what() << '\n';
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
    if (!options.headless && !options.frames) {
        std::cerr << "zuvy: this build has no window yet; running headless (use --headless to say so)\n";
    }
    try {
        return zuvy::runHeadless(options);
    } catch (const std::exception& e) {
        std::cerr << "zuvy: " << e.what() << '\n';
        return 1;
    }
}
