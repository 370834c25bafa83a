#pragma once

// What the Windows files of the file layer share: paths as the Windows API takes them, the
// system's words for an error, and what lies at a path.

#include <filesystem>
#include <optional>
#include <string>

#include <windows.h>

// The path as the API takes it at any length: absolute, "." and ".." resolved, with backslashes
// and the "\\?\" mark that lifts the MAX_PATH limit (and makes "NUL" or "CON" in a folder a file
// name rather than a device). A path already marked is left as it is.
std::wstring longPath(const std::filesystem::path& path);

// The system's own words for an error code, as UTF-8, without the closing full stop.
std::string systemMessage(DWORD error);

struct FileAttributes {
    DWORD attributes = 0;
    DWORD reparseTag = 0;

    // A symbolic link or a junction; not a reparse point that keeps the file's contents elsewhere
    // (a file kept in the cloud, a deduplicated file), which opens as a file. Wine marks its links
    // as reparse points without a tag.
    bool isLink() const;
    bool isFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

// What lies at a path: the entry itself, or with `followLinks` what it leads to; none when
// nothing is there or it cannot be opened.
std::optional<FileAttributes> attributesAt(const std::filesystem::path& path, bool followLinks);
