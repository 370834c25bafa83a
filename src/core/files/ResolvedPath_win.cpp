#include "core/files/ResolvedPath.h"

#include "core/files/WindowsFile.h"

#include <vector>

// The standard library of MinGW-w64 knows no links on Windows: its canonical() leaves junctions
// and symbolic links unresolved, so the system resolves them, through a handle to the path.
std::filesystem::path canonicalPath(const std::filesystem::path& path, std::error_code& error)
{
    const HANDLE handle = CreateFileW(longPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error.assign(int(GetLastError()), std::system_category());
        return {};
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, name.data(), DWORD(name.size()), FILE_NAME_NORMALIZED);
    if (length >= name.size()) {
        name.resize(length);
        length = GetFinalPathNameByHandleW(handle, name.data(), DWORD(name.size()), FILE_NAME_NORMALIZED);
    }
    const DWORD failure = GetLastError();
    CloseHandle(handle);
    if (length == 0 || length >= name.size()) {
        error.assign(int(failure), std::system_category());
        return {};
    }
    name.resize(length);
    error.clear();
    // The system answers \\?\C:\... or \\?\UNC\server\share\...; the program compares paths as
    // players write them.
    if (name.starts_with(L"\\\\?\\UNC\\"))
        return L"\\" + name.substr(7);
    if (name.starts_with(L"\\\\?\\"))
        return name.substr(4);
    return name;
}

std::filesystem::path weaklyCanonicalPath(const std::filesystem::path& path, std::error_code& error)
{
    // Windows resolves ".." before it follows any link, so it is resolved here first too.
    std::filesystem::path head = std::filesystem::absolute(path, error).lexically_normal();
    if (error)
        return {};
    std::vector<std::filesystem::path> missing;
    for (;;) {
        std::filesystem::path resolved = canonicalPath(head, error);
        if (!error) {
            for (auto part = missing.rbegin(); part != missing.rend(); ++part)
                resolved /= *part;
            return resolved;
        }
        if (!head.has_relative_path())
            return {};
        missing.push_back(head.filename());
        head = head.parent_path();
    }
}

ResolvedName lastNameOf(const std::filesystem::path&, std::error_code& error)
{
    // A junction, a short name or another letter case can stand for any name: the system
    // resolves the whole path.
    error.clear();
    return ResolvedName::Whole;
}
