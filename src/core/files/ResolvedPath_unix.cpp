/*
 * Resolves paths through the standard library, and tells a last name by its own status, without
 * following it.
 */
#include "core/files/ResolvedPath.h"

std::filesystem::path canonicalPath(const std::filesystem::path& path, std::error_code& error)
{
    return std::filesystem::canonical(path, error);
}

std::filesystem::path weaklyCanonicalPath(const std::filesystem::path& path, std::error_code& error)
{
    return std::filesystem::weakly_canonical(path, error);
}

ResolvedName lastNameOf(const std::filesystem::path& path, std::error_code& error)
{
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    // A missing entry counts as itself; any other failure keeps the error set.
    if (error && status.type() != std::filesystem::file_type::not_found)
        return ResolvedName::Whole;
    error.clear();
    return std::filesystem::is_symlink(status) ? ResolvedName::Whole : ResolvedName::AsItIs;
}
