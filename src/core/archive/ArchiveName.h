#pragma once

#include <string>
#include <string_view>
#include <vector>

// An entry's name as the archive gives it (UTF-8), judged as a stranger's: the folders and the
// name below the archive's top, backslashes taken as separators and "." parts dropped; none for
// the top itself ("./"). Throws
// FormatError saying why a name is refused: it leads out ("..", an absolute path, a drive), holds
// a control character, is not valid UTF-8, takes a name Windows cannot hold or gives another
// meaning to (a device name, a trailing dot or space, a colon), or one of the program's own.
std::vector<std::string> judgedEntryPath(std::string_view name);
