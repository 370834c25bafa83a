#pragma once

#include "core/platform/FileSystem.h"

#include <filesystem>
#include <system_error>
#include <vector>

// The entries of a folder as the system lists them, "." and ".." left out; each entry's type is
// taken from the listing where the system gives it, so that a large folder costs no call per file.
// A failure sets error and returns what was listed before it.
std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, std::error_code& error);
