#pragma once

#include "core/dated/CareerDate.h"
#include "core/loading/ScenarioLoad.h"
#include "core/files/FolderList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One date set: a subfolder of the store's "DateRelated" folder, named by a date number.
struct DateSet {
    std::string name;
    std::filesystem::path folder;
};

// Points `folders` at the store's date sets and puts them in the order the date list shows:
// dated names in the numeric order of their dates, then the others by name. Throws FileError when
// "DateRelated" is a folder that cannot be listed; without one there are no date sets.
void listDateSets(FileSystem& files, FolderList& folders, const std::filesystem::path& store);
// The same sets as a list; throws FileError when "DateRelated" is a folder that cannot be listed.
std::vector<DateSet> readDateSets(FileSystem& files, const std::filesystem::path& store);

// The load of a date set: its season script, unless that is the one loaded already (compared
// exactly), then the set's files; the record names the set by its name. None for a name that
// does not start with a date number.
std::optional<ScenarioLoad> dateSetLoad(const DateSet& set, bool cleanUpFirst, std::string_view loadedScript);

struct CareerLoad {
    CareerDate date;
    ScenarioLoad load;
};

// The load of a career save: the season script of its date, and the date set chosen for that
// date from `sets` (in list order), its files copied only when `copyDateFiles`; the record names
// the set by its full path. Throws FileError when the save has no date block.
CareerLoad careerLoad(FileSystem& files, const std::filesystem::path& save, bool cleanUpFirst, bool copyDateFiles,
                      const std::vector<DateSet>& sets);
