#include "core/files/OpenedFolder.h"

#include <utility>

namespace fs = std::filesystem;

namespace {

// The same folder, whatever was added to it or removed from it since (which changes its size and
// change time). A folder that could not be told at its opening is not told apart later either.
bool sameFolder(const std::optional<FileIdentity>& a, const std::optional<FileIdentity>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->isSameFileAs(*b);
}

} // namespace

OpenedFolder::OpenedFolder(FileSystem& files, fs::path folder)
    : path_(std::move(folder)), opened_(files.identityOf(path_))
{
}

bool OpenedFolder::isStillThere(FileSystem& files) const
{
    return sameFolder(files.identityOf(path_), opened_);
}
