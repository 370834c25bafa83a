#pragma once

#include "core/loading/LoadingRoad.h"

#include <string>
#include <vector>

// A script named by another player: loaded over what is there (no clean-up), and only when it is
// one of the listed scripts, exactly as written.
LoadOutcome loadReceivedScript(FileSystem& files, const LoadPlaces& places, const std::string& script,
                               const std::vector<std::string>& listedScripts, RoadObserver& observer);
