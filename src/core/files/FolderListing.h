#pragma once

#include "core/files/FileSystem.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

// The entries of a folder as the system lists them, "." and ".." left out; each entry's type is
// taken from the listing where the system gives it, so that a large folder costs no call per file.
// A failure sets error and returns what was listed before it.
std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, std::error_code& error);

// What lies at `path`: the entry itself, where a link of any kind is Other, or with `followLinks`
// what it leads to. None when nothing is there or a link leads nowhere; Other where something may
// be there but cannot be told (on Linux, behind a folder that cannot be searched).
std::optional<FolderEntry::Kind> entryKind(const std::filesystem::path& path, bool followLinks);

// The identity of what lies at `path` itself, a link not followed; none when nothing is there or
// it cannot be told.
std::optional<FileIdentity> entryIdentity(const std::filesystem::path& path);
