#pragma once

#include "core/base/Outcome.h"
#include "core/preview/ChangePlan.h"

#include <functional>

// What a change would do and tell, found by running it on a file system that only plans it.
struct Preview {
    // What the change would report, as it would report it.
    Outcome outcome;
    ChangePlan plan;
};

// Runs `change` (an operation of the core, given the file system and the load observer to use)
// as a preview: nothing on the disk changes, and the game folder's lock is only tested.
Preview previewOf(FileSystem& files, const LoadPlaces& places,
                  const std::function<Outcome(FileSystem& planning, RoadObserver& observer)>& change);
