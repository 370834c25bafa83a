#pragma once

#include <filesystem>

// Whether the system counts a file as hidden (or as a system file): such files are never listed.
bool isHiddenFile(const std::filesystem::directory_entry& entry);
