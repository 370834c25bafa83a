/*
 * Runs the change on a PlanningFileSystem over the real one with a PlanObserver, holding a
 * FencePass, and builds the plan from both.
 */
#include "core/operations/Preview.h"

Preview previewOf(FileSystem& files, const LoadPlaces& places,
                  const std::function<Outcome(FileSystem& planning, RoadObserver& observer)>& change)
{
    const FileSystem::FencePass pass(files);
    PlanningFileSystem planning(files);
    PlanObserver observer;
    Outcome outcome = change(planning, observer);
    return {std::move(outcome), planOf(planning, places, observer)};
}
