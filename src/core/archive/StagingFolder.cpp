#include "core/archive/StagingFolder.h"

#include "core/base/Problem.h"
#include "core/base/Utf8Path.h"

#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

void removeWith(FileSystem& files, const fs::path& folder, const std::vector<fs::path>& staged)
{
    for (const fs::path& file : staged) {
        // Checked first, since a staged file may already have been moved out of the folder.
        if (files.kindOf(file))
            files.removeFile(file);
    }
    files.removeFolder(folder);
}

} // namespace

StagingFolder::StagingFolder(FileSystem& files, const fs::path& store) : files_(files), folder_(store / ".velk-staging")
{
    if (files_.kindOf(folder_)) {
        std::vector<fs::path> left;
        for (const FolderEntry& entry : files_.list(folder_))
            left.push_back(folder_ / pathFromUtf8(entry.name));
        removeWith(files_, folder_, left);
    }
    files_.makeFolder(folder_);
}

StagingFolder::~StagingFolder()
{
    try {
        clear();
    } catch (const FileError&) {
        // The next install clears what is left; the failure before this one is what is told.
    }
}

fs::path StagingFolder::put(std::string_view bytes)
{
    // Names are the count staged so far (0, 1, 2, ...), so each put() takes a name no earlier
    // put() of this folder used.
    const fs::path file = folder_ / std::to_string(staged_.size());
    files_.writeUnflushedFile(file, files_.keepsWrites() ? bytes : std::string_view());
    staged_.push_back(file);
    return file;
}

void StagingFolder::clear()
{
    // The flag is set before removing, so a removal that throws is not tried again by the
    // destructor.
    if (std::exchange(cleared_, true))
        return;
    removeWith(files_, folder_, staged_);
}
