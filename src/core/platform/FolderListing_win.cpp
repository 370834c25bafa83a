/*
 * Lists a folder on Windows through std::filesystem's directory iterator. Each entry's link flag
 * and kind come from the iterator, and its hidden flag from the file attributes. Listing stops at
 * the first error, which stays in error while the entries read so far are returned.
 */
#include "core/platform/FolderListing.h"
#include "core/platform/GamePath.h"

#include <windows.h>

namespace {

bool isHiddenOrSystem(const std::filesystem::path& file)
{
    const DWORD attributes = GetFileAttributesW(file.c_str());
    // Attributes that cannot be read count as not hidden.
    return attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

} // namespace

std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, std::error_code& error)
{
    namespace fs = std::filesystem;
    std::vector<FolderEntry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        FolderEntry entry;
        entry.name = utf8Name(it->path().filename());
        // Type queries that fail are not reported. Each such query counts as false, so an entry
        // whose type cannot be read becomes Other.
        std::error_code typeError;
        entry.link = it->is_symlink(typeError);
        entry.kind = it->is_regular_file(typeError) ? FolderEntry::Kind::File
            : it->is_directory(typeError)           ? FolderEntry::Kind::Folder
                                                    : FolderEntry::Kind::Other;
        entry.hidden = isHiddenOrSystem(it->path());
        entries.push_back(std::move(entry));
    }
    return entries;
}
