#pragma once

#include "app/CommandLine.h"

namespace zuvy {

// A front end's way to play the command line's options in a window; it
// returns the process exit code.
using WindowedRun = int (*)(const Options& options);

// The whole program behind main(): options, help, profile commands,
// scenarios, the headless loop. With `windowed` null (the headless runner's
// own program) every run is headless.
int runProgram(int argc, char** argv, WindowedRun windowed);

}  // namespace zuvy
