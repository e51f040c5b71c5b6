/*
 * Starts the program, handing it the windowed front end to run.
 */
#include "app/ProgramMain.h"
#include "app/frontend/window/WindowRun.h"

int main(int argc, char** argv) { return zuvy::runProgram(argc, argv, &zuvy::frontend::runWindowed); }
