#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zuvy {

// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::filesystem::path> profile;  // --profile PATH
    std::optional<std::filesystem::path> assets;   // --assets DIR
    std::optional<std::string> scene;              // --scene NAME
    std::optional<int> frames;                     // --frames N
    std::string logFile;                           // --log FILE
};

// A command line that cannot be used; the message is one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses argv (without the program name). Throws UsageError.
Options parseCommandLine(const std::vector<std::string>& args);
std::string usageText();
std::string versionText();

}  // namespace zuvy
