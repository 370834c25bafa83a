#include "core/files/WindowsFile.h"

#include <memory>

namespace {

// The system's own clean-up of a path: made absolute, "." and ".." resolved, slashes turned round.
std::wstring fullPath(const std::wstring& given)
{
    std::wstring full(GetFullPathNameW(given.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length = GetFullPathNameW(given.c_str(), DWORD(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return {};
    full.resize(length);
    return full;
}

} // namespace

std::wstring longPath(const std::filesystem::path& path)
{
    static constexpr std::wstring_view marked = L"\\\\?\\";
    const std::wstring given = path.wstring();
    if (given.starts_with(marked))
        return given;
    // The clean-up takes a device's name (NUL, CON) at a path's end for the device: only the
    // folder goes through it, so that the name stays a file's.
    const std::filesystem::path name = path.filename();
    const bool named = !name.empty() && name != "." && name != "..";
    std::wstring full = fullPath(named ? (path.has_parent_path() ? path.parent_path().wstring() : L".") : given);
    if (full.empty())
        return given;
    if (named)
        full += (full.ends_with(L'\\') ? L"" : L"\\") + name.wstring();
    // A share, \\server\share, is marked as \\?\UNC\server\share.
    if (full.starts_with(L"\\\\"))
        return std::wstring(marked) + L"UNC" + full.substr(1);
    return std::wstring(marked) + full;
}

std::string systemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, LocalFree);
    if (length == 0)
        return "system error " + std::to_string(error);
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    std::string message(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, int(length), message.data(), size, nullptr, nullptr);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

bool FileAttributes::isLink() const
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
        && (reparseTag == 0 || IsReparseTagNameSurrogate(reparseTag));
}

std::optional<FileAttributes> attributesAt(const std::filesystem::path& path, bool followLinks)
{
    const std::wstring name = longPath(path);
    if (!followLinks) {
        // The listing's view, which is where Wine shows its links.
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileExW(name.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            return FileAttributes{found.dwFileAttributes, found.dwReserved0};
        }
    }
    // A drive's root is never found by a search; a followed link is opened.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE handle = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FILE_ATTRIBUTE_TAG_INFO information{};
    const bool told = GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &information, sizeof information);
    CloseHandle(handle);
    if (!told)
        return std::nullopt;
    return FileAttributes{information.FileAttributes, information.ReparseTag};
}
