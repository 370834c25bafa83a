#pragma once

#include "core/loading/PatchFile.h"
#include "core/files/FileList.h"
#include "core/files/FileSystem.h"
#include "core/files/FolderCache.h"
#include "core/files/LoadPlaces.h"
#include "core/base/Problem.h"

#include <map>
#include <string_view>
#include <unordered_map>

// Told about a load as it goes, so that the window can show it.
class LoadObserver {
public:
    virtual ~LoadObserver() = default;
    virtual void fileStarted(const std::filesystem::path& source, const std::filesystem::path& destination) = 0;
    // A file not copied, as a folder loaded after it brings one of that name.
    virtual void fileReplacedLater(const std::filesystem::path&, const std::filesystem::path&) {}
    virtual void patchProgress(const PatchProgress& progress) = 0;
    // A patch file was applied to eaw.exe, or refused with eaw.exe left as it was.
    virtual void patchApplied(const std::filesystem::path&, std::size_t) {}
    virtual void patchRefused(const Problem&) {}
};

struct LoadResult {
    // A "pnames.str" (any case) was copied into the game folder.
    bool pnamesLoaded = false;
    // The files copied and the patches applied.
    std::size_t placed = 0;
    // Script lines, copies and patch files that were passed over; the load went on without them.
    Problems skipped;
    // Files of the game folder removed because a copied file's name differed from theirs only in
    // letter case: the game finds one file of that name, with the new contents.
    Problems duplicatesRemoved;
};

// The script file of that name in "Autoscripts" of the store.
std::filesystem::path scriptPath(FileSystem& files, const std::filesystem::path& store, std::string_view scriptName);

// Whether a text can name a script: a plain file name, without control characters, which could
// not be shown or recorded on one line.
bool isScriptName(std::string_view scriptName);

// The lines of a script as a load reads them; throws FileError when it cannot be read or is no
// script (more lines than any script holds).
std::vector<std::string> readScriptLines(FileSystem& files, const std::filesystem::path& script);

// A script line that names no folder a load copies.
struct LineFault {
    // How the line is named in a message: its text, or only its length when it is too long.
    std::string shown;
    // The folder it names, when it names one.
    std::filesystem::path folder;
    std::string reason;
};

// The folders that a script's lines name, as a load finds them.
struct ScriptFolders {
    // Each folder once, where it is named last: the order a load copies them in.
    std::vector<std::filesystem::path> loads;
    // Each folder once, where it is named first.
    std::vector<std::filesystem::path> firstNamed;
    // The lines that name none, each distinct line once: the first shownProblems of them.
    std::vector<LineFault> faults;
    std::size_t faultCount = 0;
};

// Turns script lines into folders of the store: "\" separates folders, an empty line names the
// store itself, names are found in any letter case, and a line leading outside the store, as
// written or once links are resolved, names none. Each folder is listed and resolved once for
// every script it is asked about. Throws FileError when a folder on a line's way cannot be
// listed or resolved: what the line names cannot be told.
class ScriptFolderFinder {
public:
    ScriptFolderFinder(FileSystem& files, FolderCache& folders, std::filesystem::path store);

    ScriptFolders find(const std::vector<std::string>& lines);

private:
    const std::filesystem::path* folderOf(const std::string& line, ScriptFolders& found);

    FileSystem& files_;
    FolderCache& folders_;
    std::filesystem::path store_;
    // Each folder once, however many spellings name it (the check resolves the store's path
    // anew): true when it lies within the store.
    std::map<std::filesystem::path, bool> checked_;
    // The lines that name a folder, for the scripts asked about later: most name the same ones.
    std::unordered_map<std::string, const std::filesystem::path*> named_;
};

// Whether a file of a store folder is a patch file: its name ends in ".LDR" in any letter case.
bool isPatchFile(std::string_view name);

// The entries of a store folder that a load takes, in the listing's order: plain files, not
// hidden, plainly named, and no link leading outside the store.
std::vector<const FolderEntry*> loadedFiles(const std::filesystem::path& folder,
                                            const std::vector<FolderEntry>& entries,
                                            const std::filesystem::path& store);

// A scenario script made ready to load: each line names a folder below the store ("\" separates
// folders, an empty line names the store itself), and every folder it loads is found and listed,
// each distinct one once. Only what lies inside the store once links are resolved is read.
// Nothing is changed until copy().
class ScriptLoad {
public:
    // Throws FileError when the script cannot be read, or a folder on the way to one it loads, or
    // one it loads, is there but cannot be listed: a load would leave out what it cannot see.
    ScriptLoad(FileSystem& files, const LoadPlaces& places, std::string_view scriptName);

    // Copies each folder's plain files into the game folder in name order, replacing a file of
    // the same name in any letter case, except "*.LDR" files, which are applied to eaw.exe
    // instead. Throws FileError, before anything is copied, when the game folder cannot be listed.
    LoadResult copy(LoadObserver& observer);

private:
    FileSystem& files_;
    const LoadPlaces& places_;
    FolderCache folders_;
    ScriptFolders found_;
};

// A script made ready and copied at once.
LoadResult loadScript(FileSystem& files, const LoadPlaces& places, std::string_view scriptName,
                      LoadObserver& observer);

// Copies the plain files of one date set (a folder below the store) into the game folder the
// same way, patch files included as files.
LoadResult copyDateSet(FileSystem& files, const LoadPlaces& places, const std::filesystem::path& dateSet,
                       LoadObserver& observer);
