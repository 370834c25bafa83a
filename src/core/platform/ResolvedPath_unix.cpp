/*
 * On Unix both resolutions are std::filesystem's canonical and weakly_canonical, with errors
 * reported through error instead of exceptions.
 */
#include "core/platform/ResolvedPath.h"

std::filesystem::path canonicalPath(const std::filesystem::path& path, std::error_code& error)
{
    return std::filesystem::canonical(path, error);
}

std::filesystem::path weaklyCanonicalPath(const std::filesystem::path& path, std::error_code& error)
{
    return std::filesystem::weakly_canonical(path, error);
}
