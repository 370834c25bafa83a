/*
 * Treats a file as hidden when the system marks it hidden or as a system file.
 */
#include "platform/HiddenFile.h"

#include <windows.h>

bool isHiddenFile(const std::filesystem::directory_entry& entry)
{
    const DWORD attributes = GetFileAttributesW(entry.path().c_str());
    // When its attributes cannot be read, the file counts as not hidden.
    return attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}
