#include "core/files/ChangeLock.h"

#include "core/files/GameProcesses.h"

#include "core/files/WindowsFile.h"

// The lock is the open file itself, shared with no one: a second open, by this process or
// another, fails while it is held. The system closes the handles of a process that ends however
// it ends, and the file, marked to be deleted on close, goes with the last of them.
struct ChangeLock::Held {
    HANDLE file;

    explicit Held(HANDLE openFile) : file(openFile) {}
    ~Held() { CloseHandle(file); }
};

ChangeLock::ChangeLock(const std::filesystem::path& gameFolder, Use use)
{
    const std::wstring file = longPath(gameFolder / ".velk-lock");
    // A running game holds the folder too, though it takes no lock; a preview changes nothing.
    if (use == Use::Hold && gameRunsFrom(gameFolder)) {
        gameRunning_ = true;
        return;
    }
    // Each round that fails settles something: a stray entry removed, or a holder that let go.
    for (int round = 0; round < 3; ++round) {
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                          nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_SHARING_VIOLATION)
                return;
            // An empty folder planted under the lock's name is removed.
            if (error == ERROR_ACCESS_DENIED && RemoveDirectoryW(file.c_str()))
                continue;
            failure_.assign(int(error), std::system_category());
            return;
        }
        FILE_ATTRIBUTE_TAG_INFO opened{};
        const bool told = GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &opened, sizeof opened);
        // A link planted under the lock's name was opened itself: closing it removes it.
        if (told && (opened.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0) {
            // A test lets go at once: the lock file is there only for that moment.
            if (use == Use::Test) {
                CloseHandle(handle);
                free_ = true;
            } else
                held_ = std::make_unique<Held>(handle);
            return;
        }
        CloseHandle(handle);
    }
    failure_ = std::make_error_code(std::errc::resource_unavailable_try_again);
}

ChangeLock::~ChangeLock() = default;
