/*
 * Scans /proc for another process whose first argument ends in eaw.exe and matches one of the
 * names the game's program goes by. namesOfGame builds those names once, all folded to lower case
 * with backslashes: the native path, its Z: form, and one form per drive of the Wine prefix whose
 * target holds the program. Each process's argument is folded the same way, made absolute against
 * the process's working folder when relative, and compared as a whole string.
 */
#include "core/files/GameProcesses.h"

#include "core/files/WinePrefix.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Wine matches names without regard to letter case and takes either slash.
std::string folded(std::string name)
{
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return c == '/' ? '\\' : char(std::tolower(c)); });
    return name;
}

std::string windowsPath(char drive, const fs::path& relative)
{
    // Example: drive 'z' with home/a/eaw.exe gives z:\home\a\eaw.exe.
    std::string path{drive, ':'};
    for (const fs::path& part : relative) {
        // A "." part adds nothing to a Windows path.
        if (part != ".")
            path += '\\' + part.string();
    }
    return folded(path);
}

// Every name the game's eaw.exe goes by in the first argument of a process.
std::vector<std::string> namesOfGame(const fs::path& folder)
{
    const fs::path exe = folder / "eaw.exe";
    // relative_path() drops the leading slash, so Z: stands for the Linux root.
    std::vector<std::string> names{folded(exe.string()), windowsPath('z', exe.relative_path())};
    const std::optional<fs::path> prefix = winePrefixOf(folder);
    if (!prefix)
        return names;
    std::error_code error;
    for (const fs::directory_entry& device : fs::directory_iterator(*prefix / "dosdevices", error)) {
        const std::string drive = device.path().filename().string();
        if (drive.size() != 2 || drive[1] != ':' || !std::isalpha(static_cast<unsigned char>(drive[0])))
            continue;
        // canonical follows the dosdevices link to the folder the drive stands for, the same
        // canonical form as the game folder.
        const fs::path root = fs::canonical(device.path(), error);
        if (error)
            continue;
        const fs::path inside = exe.lexically_relative(root);
        // A relative path that climbs out with .. lies outside this drive and gives no name on it.
        if (!inside.empty() && *inside.begin() != "..")
            names.push_back(windowsPath(char(std::tolower(static_cast<unsigned char>(drive[0]))), inside));
    }
    return names;
}

// The first argument a process was started with; empty when it cannot be read (it has ended, or
// belongs to another user on a system that hides it).
std::string firstArgument(const fs::path& process)
{
    std::ifstream cmdline(process / "cmdline", std::ios::binary);
    std::string first;
    // cmdline separates arguments with NUL bytes, so reading up to the first gives the first
    // argument; an unreadable file leaves it empty.
    std::getline(cmdline, first, '\0');
    return first;
}

bool isGameExe(const std::string& name)
{
    const std::string path = folded(name);
    // With no backslash, npos + 1 wraps to 0 and the whole name is compared.
    return path.substr(path.find_last_of('\\') + 1) == "eaw.exe";
}

} // namespace

bool gameRunsFrom(const fs::path& gameFolder)
{
    std::error_code error;
    // The canonical folder matches the canonical drive roots that namesOfGame compares with.
    const fs::path folder = fs::canonical(gameFolder, error);
    if (error)
        return false;
    const std::vector<std::string> names = namesOfGame(folder);
    const std::string own = std::to_string(::getpid());
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", error)) {
        const std::string pid = process.path().filename().string();
        // Only all-digit entries of /proc are processes; this program's own is skipped.
        if (pid == own || !std::ranges::all_of(pid, [](unsigned char c) { return std::isdigit(c); }))
            continue;
        const std::string first = firstArgument(process.path());
        if (!isGameExe(first))
            continue;
        std::error_code unreadable;
        // An argument with no leading slash and no drive colon is relative to the process's
        // working folder, read from its cwd link.
        const bool relative = !first.empty() && first.front() != '/' && first.find(':') == std::string::npos;
        const std::string named =
            relative ? folded((fs::read_symlink(process.path() / "cwd", unreadable) / first).string()) : folded(first);
        // A cwd that cannot be read leaves the process unmatched.
        if (!unreadable && std::ranges::find(names, named) != names.end())
            return true;
    }
    return false;
}
