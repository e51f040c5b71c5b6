#pragma once

#include "app/CommandLine.h"

namespace zuvy {

// Runs the game without a window for --frames frames (or 600) and returns the
// process exit code.
int runHeadless(const Options& options);

}  // namespace zuvy
