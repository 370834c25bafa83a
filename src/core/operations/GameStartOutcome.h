#pragma once

#include "core/base/Outcome.h"
#include "core/host/GameStarter.h"

#include <string>

// What the player is told about a start, with `problems` as the details; empty when the game
// runs or ended without a failure.
std::string gameStartMessage(const GameStart& start);
// Done when the game runs or ended without a failure; else the message and its problems.
Outcome gameStartOutcome(const GameStart& start);
