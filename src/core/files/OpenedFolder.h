#pragma once

#include "core/files/FileSystem.h"

#include <optional>

// A folder as it was when it was opened, told apart by its disk and its number there from a
// folder moved, or a link put, into its place later: a program open for hours on a game folder
// must not go on to change another one that has taken its name.
class OpenedFolder {
public:
    OpenedFolder(FileSystem& files, std::filesystem::path folder);

    const std::filesystem::path& path() const { return path_; }
    // Whether what lies at the path now is still the folder opened.
    bool isStillThere(FileSystem& files) const;

private:
    std::filesystem::path path_;
    std::optional<FileIdentity> opened_;
};
