#pragma once

#include <filesystem>
#include <system_error>

// A path with every link (or junction) in it resolved, in the spelling the disk keeps (on Windows
// its letter case and long names); `error` is set when it does not exist or cannot be resolved.
std::filesystem::path canonicalPath(const std::filesystem::path& path, std::error_code& error);
// The same for the longest leading part of the path that exists, the rest appended as given.
std::filesystem::path weaklyCanonicalPath(const std::filesystem::path& path, std::error_code& error);
// How the last name of a path resolves, told cheaply where the system can, so that a walk down a
// deep tree need not resolve every folder from the root: as itself (a plain name, or nothing there
// yet) below where its folder resolves, or only by resolving the whole path (a link, or where the
// system cannot tell it cheaply). `error` is set when it cannot be told at all.
enum class ResolvedName { AsItIs, Whole };
ResolvedName lastNameOf(const std::filesystem::path& path, std::error_code& error);
