#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace zuvy {

// A static of a game class set before the start scene loads.
struct StartStatic {
    std::string className;
    std::string field;
    int value = 0;
};

// Where a run of the program starts, the window's or a headless one: the
// scene, and the statics that pick the level in it (--level, --challenge).
struct StartPoint {
    std::string scene = "MainGUi";
    std::vector<StartStatic> statics;
};

StartPoint startPointOf(const Options& options);
// Throws std::runtime_error naming the class or field this build lacks.
void applyStartStatic(const StartStatic& start);

}  // namespace zuvy
