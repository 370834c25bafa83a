#pragma once

#include "core/files/FileSystem.h"

#include <filesystem>
#include <string_view>
#include <vector>

// The hidden folder of the store that an archive's files are unpacked into while the archive is
// judged, so that nothing lands in the store before the whole of it is read; what was judged
// good is then moved out of it. Whatever is still in it goes with it: when it is cleared, or
// at the latest by the next install, which finds it left by a crash.
class StagingFolder {
public:
    // Clears what a change cut short left under the name, then makes the folder.
    StagingFolder(FileSystem& files, const std::filesystem::path& store);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Stages one file, not yet flushed, and returns where it lies. A file system that only plans
    // a change is given the name alone: the bytes would only be moved on unread.
    std::filesystem::path put(std::string_view bytes);
    // Removes the folder with what is left in it. Throws FileError when that fails.
    void clear();

private:
    FileSystem& files_;
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> staged_;
    bool cleared_ = false;
};
