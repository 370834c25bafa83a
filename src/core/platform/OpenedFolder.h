#pragma once

#include "core/platform/FileSystem.h"

#include <optional>

// A folder as it was when it was opened, told apart by its disk and its number there from a
// folder moved, or a link put, into its place later: a program open for hours on a game folder
// must not go on to change another one that has taken its name.
class OpenedFolder {
public:
    OpenedFolder(FileSystem& files, fs::path folder);

    const fs::path& path() const { return path_; }
    // Whether what lies at the path now is still the folder opened.
    bool isStillThere(FileSystem& files) const;

private:
    fs::path path_;
    std::optional<FileIdentity> opened_;
};
