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
    std::optional<std::filesystem::path> profile;        // --profile PATH
    std::optional<std::filesystem::path> assets;         // --assets DIR
    std::optional<std::string> scene;                    // --scene NAME
    std::optional<int> frames;                           // --frames N
    std::string logFile;                                 // --log FILE
    bool verbose = false;                                // --verbose: the log's lines of detail on the terminal too
    std::vector<std::filesystem::path> scenarios;        // --scenario FILE...
    bool frameTimes = false;                             // --frame-times: the scenarios' frames timed
    std::optional<std::filesystem::path> exportProfile;  // --export-profile FILE
    std::optional<std::filesystem::path> importProfile;  // --import-profile FILE
    // --ads fill=F,latency=S: the simulated ad network answers by itself,
    // filling a load with probability F after S seconds.
    struct AdsOptions {
        double fill = 1.0;
        double latency = 0.0;
    };
    std::optional<AdsOptions> ads;

    // The window build.
    int width = 1280;                                 // --width N
    int height = 720;                                 // --height N
    bool fullscreen = false;                          // --fullscreen
    bool windowGiven = false;                         // --width, --height or --fullscreen was given
    bool mute = false;                                // --mute
    std::optional<std::string> frameRate;             // --frame-rate display|saver|unlimited
    std::optional<int> renderScale;                   // --render-scale PERCENT|auto (0)
    std::optional<int> level;                         // --level N: story level 0..14 in "qwerty"
    std::optional<int> challenge;                     // --challenge N: challenge 0..4 in "gp"
    std::optional<std::filesystem::path> screenshot;  // --screenshot FILE
    std::optional<double> screenshotAt;               // --at SECONDS
    std::optional<std::filesystem::path> record;      // --record FILE
    // --press PATH, repeatable: the buttons at those object paths are
    // pressed one a frame after the start, as a player's taps would
    // (to take a screenshot of a page further in, say).
    std::vector<std::string> presses;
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
