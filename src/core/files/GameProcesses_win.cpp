/*
 * Walks a snapshot of the running processes, passes over this process and any whose program name
 * is not eaw.exe in some letter case, and compares each remaining one's full program path, without
 * regard to case, with the canonical eaw.exe of the game folder. The walk stops at the first
 * match, and the snapshot is closed before the answer is returned.
 */
#include "core/files/GameProcesses.h"

#include "core/files/WindowsFile.h"

#include <tlhelp32.h>

#include <string>

namespace fs = std::filesystem;

namespace {

// The full path of a process's program; empty when the process cannot be asked (it has ended, or
// belongs to the system).
std::wstring programOf(DWORD processId)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return {};
    // 32768 wide characters is the longest extended-length path; on success size comes back as the
    // length written, without the terminator.
    std::wstring path(32768, L'\0');
    DWORD size = DWORD(path.size());
    const bool named = QueryFullProcessImageNameW(process, 0, path.data(), &size);
    CloseHandle(process);
    // A failed query gives an empty path, which never matches the game.
    path.resize(named ? size : 0);
    return path;
}

} // namespace

bool gameRunsFrom(const fs::path& gameFolder)
{
    std::error_code error;
    const fs::path exe = fs::canonical(gameFolder, error) / "eaw.exe";
    if (error)
        return false;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    bool runs = false;
    for (bool more = Process32FirstW(snapshot, &entry); more && !runs; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, L"eaw.exe") != 0 || entry.th32ProcessID == GetCurrentProcessId())
            continue;
        const std::wstring program = programOf(entry.th32ProcessID);
        runs = !program.empty() && CompareStringOrdinal(program.c_str(), -1, exe.c_str(), -1, TRUE) == CSTR_EQUAL;
    }
    CloseHandle(snapshot);
    return runs;
}
