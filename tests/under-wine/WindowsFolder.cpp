/*
 * Plants and inspects what the Windows tests need through the Windows API: file attributes,
 * junctions, symbolic links and files held open, plus a check for Wine. Attribute calls, the
 * junction and HeldOpen pass their paths through longPath. The two link planters report failure
 * with false so a test can skip, while setAttributes and HeldOpen throw std::runtime_error.
 */
#include "WindowsFolder.h"

#include "core/files/WindowsFile.h"

#include <winioctl.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

bool runningUnderWine()
{
    // Wine's ntdll exports wine_get_version and Windows' does not, so a non-null address means
    // Wine.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

DWORD attributesOf(const fs::path& path)
{
    return GetFileAttributesW(longPath(path).c_str());
}

void setAttributes(const fs::path& path, DWORD attributes)
{
    if (!SetFileAttributesW(longPath(path).c_str(), attributes))
        throw std::runtime_error("cannot set the attributes of " + path.string());
}

bool plantJunction(const fs::path& at, const fs::path& target)
{
    fs::create_directory(at);
    // The new folder is opened for writing its reparse point. Backup semantics lets a folder be
    // opened, and OPEN_REPARSE_POINT keeps the open on the folder itself.
    const HANDLE folder = CreateFileW(longPath(at).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    // A mount point's data: the NT path of the target, then an empty name to print, each ending
    // in a null (REPARSE_DATA_BUFFER is a driver's header, missing from MinGW's).
    const std::wstring substitute = L"\\??\\" + fs::absolute(target).wstring();
    const auto nameBytes = WORD(substitute.size() * sizeof(wchar_t));
    // Substitute name at offset 0 with nameBytes length; empty print name right after its null. A
    // 10-character substitute gives 20 bytes, so the print name sits at 22.
    std::vector<WORD> words{0, nameBytes, WORD(nameBytes + sizeof(wchar_t)), 0};
    words.insert(words.end(), substitute.begin(), substitute.end());
    words.insert(words.end(), {0, 0});
    const auto dataBytes = WORD(words.size() * sizeof(WORD));
    // The 8 header bytes are a 4-byte tag, a 2-byte data length and 2 reserved bytes, which the
    // vector leaves zero.
    std::vector<std::byte> buffer(8 + dataBytes);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    std::memcpy(buffer.data(), &tag, sizeof tag);
    std::memcpy(buffer.data() + 4, &dataBytes, sizeof dataBytes);
    std::memcpy(buffer.data() + 8, words.data(), dataBytes);
    DWORD returned = 0;
    const bool made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(), DWORD(buffer.size()), nullptr, 0,
                                      &returned, nullptr);
    CloseHandle(folder);
    // A folder that did not become a junction is removed, so a failed plant leaves nothing behind.
    if (!made)
        fs::remove(at);
    return made;
}

bool plantSymbolicLink(const fs::path& at, const fs::path& target, bool toFolder)
{
    const DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (toFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    if (!CreateSymbolicLinkW(at.c_str(), target.c_str(), flags))
        return false;
    // A successful CreateSymbolicLinkW is not taken as proof; the new entry must also carry the
    // reparse-point attribute.
    const DWORD made = attributesOf(at);
    return made != INVALID_FILE_ATTRIBUTES && (made & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

HeldOpen::HeldOpen(const fs::path& file, DWORD sharing)
    : handle_(CreateFileW(longPath(file).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr))
{
    if (handle_ == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot hold " + file.string());
}

HeldOpen::~HeldOpen()
{
    CloseHandle(handle_);
}
