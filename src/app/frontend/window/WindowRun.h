#pragma once

#include "app/CommandLine.h"

namespace zuvy::frontend {

// Plays the game in a window as the command line asks and returns the
// process exit code. Where no window can be opened it says so in one line
// and runs headless instead.
int runWindowed(const Options& options);

// The window's settings from the command line.
struct FrontEndConfig;
FrontEndConfig configFrom(const Options& options);

}  // namespace zuvy::frontend
