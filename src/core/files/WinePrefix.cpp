/*
 * Climbs from the resolved folder up to the root, returning the parent of the first drive_c beside
 * a system.reg.
 */
#include "core/files/WinePrefix.h"

namespace fs = std::filesystem;

std::optional<fs::path> winePrefixOf(const fs::path& folder)
{
    std::error_code error;
    fs::path at = fs::canonical(folder, error);
    if (error)
        return std::nullopt;
    for (;; at = at.parent_path()) {
        if (at.filename() == "drive_c" && fs::is_regular_file(at.parent_path() / "system.reg", error))
            return at.parent_path();
        // The root is its own parent, which ends the climb.
        if (at == at.parent_path())
            return std::nullopt;
    }
}
