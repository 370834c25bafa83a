#pragma once

#include "cli/CommandLineOperations.h"

// The operations of the command line that start like a Wine game launcher: they look for game
// folders and keep how the game of one is started.

// --find-games [DIR...]: each game folder found, and whether it holds a scenario store.
Outcome printFoundGames(const OperationRun& run);

// --launch-settings [--wine PATH] [--wine-env NAME=VALUE]... [--dll-override TEXT]: changes the
// parts given, then prints the settings kept.
Outcome keepOrPrintLaunchSettings(const OperationRun& run);
