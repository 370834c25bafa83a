#pragma once

#include <filesystem>
#include <optional>

// The Wine prefix that holds `folder`: the parent of the nearest folder "drive_c" at or above it
// whose parent holds "system.reg".
std::optional<std::filesystem::path> winePrefixOf(const std::filesystem::path& folder);
