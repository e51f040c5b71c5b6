#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace zuvy {

// "frame times: N frames, median X us, p99 Y us" for --frame-times.
std::string frameTimesLine(std::vector<double> micros);

// A front end's way to play the command line's options in a window; it
// returns the process exit code.
using WindowedRun = int (*)(const Options& options);

// The whole program behind main(): options, help, profile commands,
// scenarios, the headless loop. With `windowed` null (the headless runner's
// own program) every run is headless.
int runProgram(int argc, char** argv, WindowedRun windowed);

}  // namespace zuvy
