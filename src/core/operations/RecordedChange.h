#pragma once

#include "core/loading/ScriptLoader.h"
#include "core/base/Outcome.h"

#include <functional>
#include <string>

// Runs one change of the game folder through a file system that keeps what it removes or
// replaces, so that Undo can put it back; `name` is how Undo names it ("load of 43W.txt"). The
// change fills `outcome`; what stops it (the folder held by another change, a file that could
// not be used) and an undo record that could not be completed are added to its reports.
void recordChange(FileSystem& files, const LoadPlaces& places, const std::string& name, Outcome& outcome,
                  const std::function<void(FileSystem& changing)>& change);
