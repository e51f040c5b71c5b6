// The headless runner's own program: the game, its scenarios and its
// profile commands with no window, GL or sound device linked in.
#include "app/ProgramMain.h"

int main(int argc, char** argv) { return zuvy::runProgram(argc, argv, nullptr); }
