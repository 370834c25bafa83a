#pragma once

#include <filesystem>
#include <system_error>

// A path with every link (or junction) in it resolved, in the spelling the disk keeps (on Windows
// its letter case and long names); `error` is set when it does not exist or cannot be resolved.
std::filesystem::path canonicalPath(const std::filesystem::path& path, std::error_code& error);
// The same for the longest leading part of the path that exists, the rest appended as given.
std::filesystem::path weaklyCanonicalPath(const std::filesystem::path& path, std::error_code& error);
