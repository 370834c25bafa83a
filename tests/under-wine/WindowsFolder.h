#pragma once

// What the Windows tests plant in a folder with the Windows API, and how they tell Wine from Windows.

#include <filesystem>

#include <windows.h>

// Wine's ntdll names its version; Windows' does not.
bool runningUnderWine();

DWORD attributesOf(const std::filesystem::path& path);
void setAttributes(const std::filesystem::path& path, DWORD attributes);

// A junction at `at` (a new folder) leading to the folder `target`, as any user may make one;
// false where the system cannot (Wine 8 has no reparse points of its own).
bool plantJunction(const std::filesystem::path& at, const std::filesystem::path& target);
// A symbolic link; false where the system refuses (Windows without developer mode or the right
// to make links) or, as Wine 8 does, answers yes but makes none.
bool plantSymbolicLink(const std::filesystem::path& at, const std::filesystem::path& target, bool toFolder);

// A file held open by another handle, as a virus scanner, an editor or the game holds it.
class HeldOpen {
public:
    HeldOpen(const std::filesystem::path& file, DWORD sharing);
    ~HeldOpen();
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

private:
    HANDLE handle_;
};
