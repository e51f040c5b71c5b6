#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace zuvy {

// --export-profile / --import-profile: one line on `out` when done, or one
// line on `err` saying why not. Returns the exit code: 0 done, 1 refused.
int runProfileCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace zuvy
