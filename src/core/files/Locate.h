#pragma once

#include "core/files/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What resolving a path without regard to letter case asks of the folders on its way: answered
// from the disk at each call, or from listings made once (FolderCache).
class FolderLookup {
public:
    virtual ~FolderLookup() = default;

    // The entry of exactly this name in the folder, if there is one.
    virtual std::optional<FolderEntry> entryNamed(const std::filesystem::path& folder, std::string_view name) = 0;
    // The folder's entries, as entriesOrNone() gives them.
    virtual const std::vector<FolderEntry>& entries(const std::filesystem::path& folder) = 0;
    // Whether `path` lies within `base` once links are resolved.
    virtual bool liesWithin(const std::filesystem::path& path, const std::filesystem::path& base) = 0;
};

// The path below `base` that a Windows-style relative path ("a\b\c.txt") names. Each component
// that exists in another letter case resolves to that existing entry, the way Windows and Wine
// find files: an exact name wins, else the one takenBefore() takes. The rest are taken as
// written, and so is everything past a link that leads out of `base`, whose folder is never
// listed. Throws FileError when a folder on the way that is there cannot be listed: what the name
// stands for cannot be told.
std::filesystem::path locate(FolderLookup& folders, const std::filesystem::path& base, std::string_view relative);
// The same on the disk as it is now: a name that exists as written is not looked for in a
// listing of its folder.
std::filesystem::path locate(FileSystem& files, const std::filesystem::path& base, std::string_view relative);

// The folder's entries; none where no folder is there. Throws FileError when a folder that is
// there cannot be listed: it is no empty folder.
std::vector<FolderEntry> entriesOrNone(FileSystem& files, const std::filesystem::path& folder);
// Whether a listing that failed means only that there is no folder to list: nothing has its name,
// or a file does. A folder that could not be listed, or what cannot be told, is a problem.
bool noFolderThere(FileSystem& files, const std::filesystem::path& folder);

// Whether anything has this name (a file, a folder, a FIFO, a link even to nowhere); a link is
// not followed.
bool isThere(FileSystem& files, const std::filesystem::path& path);

// Whether a folder is a game folder: it holds eaw.exe, in any letter case. Nothing in any other
// folder is ever changed.
bool isGameFolder(FileSystem& files, const std::filesystem::path& folder);
// Why a folder that is not a game folder is none, in the player's words: it is not there, it is
// not a folder, it cannot be read, or it holds no eaw.exe.
std::string whyNotAGameFolder(FileSystem& files, const std::filesystem::path& folder);
