#pragma once

#include "core/dated/CareerDate.h"
#include "core/operations/LoadingRoad.h"

#include <optional>
#include <string>

// The player's ways of choosing a scenario, each one undoable change of the game folder. The
// window and the command line both call these and show what they return.

CleanUpOutcome cleanUpGameFolder(FileSystem& files, const LoadPlaces& places);

// A script of the script list (the files of Scenario/Autoscripts named "3*" or "4*"), by its file
// name in any letter case; recorded under its name on disk. Any other name is refused before the
// clean-up.
LoadOutcome loadChosenScript(FileSystem& files, const LoadPlaces& places, const std::string& script,
                             bool cleanUpFirst, RoadObserver& observer);

// A date set of Scenario/DateRelated, by its folder name, with its season script unless the load
// record names that one already.
LoadOutcome loadChosenDateSet(FileSystem& files, const LoadPlaces& places, const std::string& setName,
                              bool cleanUpFirst, RoadObserver& observer);

// Done as a load is; the date is there once the save's date block was read.
struct CareerOutcome : LoadOutcome {
    std::optional<CareerDate> date = {};
};

// The date of a career save of Savedata, by its file name, as "Next Mission" shows it; none when
// the save cannot be read (a click on it tells why).
std::optional<std::string> careerSaveDate(FileSystem& files, const LoadPlaces& places, const std::string& save);

// The scenario for the date of a career save of Savedata, by its file name; the date set chosen
// for that date is copied only when `copyDateFiles`.
CareerOutcome loadForCareerSave(FileSystem& files, const LoadPlaces& places, const std::string& save,
                                bool cleanUpFirst, bool copyDateFiles, RoadObserver& observer);

// A script named by another player: loaded over what is there, and only when it is one of the
// listed scripts, named as loadChosenScript() takes it. The window takes only a name written
// exactly as listed from the chat.
LoadOutcome loadReceivedScript(FileSystem& files, const LoadPlaces& places, const std::string& script,
                               RoadObserver& observer);
