/*
 * A name starting with '.' counts as hidden; no file counts as a system file here.
 */
#include "platform/HiddenFile.h"

bool isHiddenFile(const std::filesystem::directory_entry& entry)
{
    const auto name = entry.path().filename().native();
    return !name.empty() && name.front() == '.';
}
