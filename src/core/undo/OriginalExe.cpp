/*
 * Keeps a sealed copy of the executable in a folder of the scenario store and guards patching on
 * it. keepOriginalExe first sets aside a kept folder whose copy does not carry the seal. It then
 * refuses while a set-aside copy waits for the player, and otherwise writes the copy and then its
 * seal. whyOriginalUnknown gives the reason to show, and adoptOriginal seals a set-aside copy
 * again and renames its folder back into place. The seal lies beside the copy, in a file named
 * after it with ".seal" added.
 */
#include "core/undo/OriginalExe.h"

#include "core/base/GamePath.h"
#include "core/files/Locate.h"

#include <QRandomGenerator>
#include <QString>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view keptFolderName = ".velk-original";
// This is keptFolderName followed by "-foreign-", which is exactly what setUntrustedOriginalAside
// appends. The folders it makes are therefore the ones isSetAsideOriginalName and
// setAsideOriginals find.
constexpr std::string_view setAsidePrefix = ".velk-original-foreign-";

fs::path sealFileOf(const fs::path& kept)
{
    fs::path file = kept;
    file += ".seal";
    return file;
}

// The kept copy's bytes when its seal holds; none when it does not, or either cannot be read.
std::optional<std::string> sealedBytes(FileSystem& files, const fs::path& kept, const Seal& seal)
{
    try {
        std::string bytes = files.readFile(kept);
        // Both reads are inside the try, so a missing or unreadable seal file gives none instead
        // of throwing.
        if (seal.holds(bytes, files.readFile(sealFileOf(kept))))
            return bytes;
    } catch (const FileError&) {
    }
    return std::nullopt;
}

std::string decideHow(const std::string& name)
{
    return "decide which file is the original, in the status line's menu or with velk-manager --adopt \"" + name
        + "\" (which shows the copy set aside; with --yes it takes it back) or --discard \"" + name
        + "\" (eaw.exe as it is then becomes the original at the next patch)";
}

UnknownOriginal unknownOriginal(const fs::path& store, const std::string& setAside)
{
    return {store / setAside,
            "the original eaw.exe is not known: the copy kept of it was set aside as \"" + setAside
                + "\" because its seal does not hold, so eaw.exe is not patched until you " + decideHow(setAside)};
}

} // namespace

fs::path keptOriginalExe(FileSystem& files, const fs::path& store)
{
    return locate(files, store, std::string(keptFolderName)) / "eaw.exe";
}

bool hasKeptOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal)
{
    const fs::path kept = keptOriginalExe(files, places.store);
    // kindOf is checked first, so a copy that is not there answers false without a read.
    return files.kindOf(kept) && sealedBytes(files, kept, seal);
}

bool isSetAsideOriginalName(std::string_view name)
{
    return name.starts_with(setAsidePrefix);
}

std::vector<std::string> setAsideOriginals(FileSystem& files, const LoadPlaces& places)
{
    std::vector<std::string> names;
    if (!files.kindOf(places.store))
        return names;
    for (const FolderEntry& entry : files.list(places.store)) {
        if (isSetAsideOriginalName(entry.name))
            names.push_back(entry.name);
    }
    return names;
}

Problem UnknownOriginal::problem() const
{
    return {copy, "Patching eaw.exe", reason};
}

std::optional<UnknownOriginal> whyOriginalUnknown(FileSystem& files, const LoadPlaces& places, const Seal& seal)
{
    if (hasKeptOriginalExe(files, places, seal))
        return std::nullopt;
    const fs::path kept = keptOriginalExe(files, places.store);
    // A kept folder still here failed the check above: its copy is missing or unsealed. It is only
    // renamed away by the next keepOriginalExe.
    if (files.kindOf(kept.parent_path()))
        return UnknownOriginal{kept.parent_path(),
                               "the copy kept of eaw.exe does not carry the seal this program gave it, so the original "
                               "eaw.exe is not known; the copy is set aside, untouched, at the next change"};
    const std::vector<std::string> setAside = setAsideOriginals(files, places);
    if (setAside.empty())
        return std::nullopt;
    // Only the first set-aside copy, in listing order, is named; the others stay where they are.
    return unknownOriginal(places.store, setAside.front());
}

void setUntrustedOriginalAside(FileSystem& files, const LoadPlaces& places, const Seal& seal)
{
    const fs::path kept = keptOriginalExe(files, places.store);
    // Nothing to do when there is no kept folder, or when its copy is there and sealed. A kept
    // folder without its copy is also set aside.
    if (!files.kindOf(kept.parent_path()) || (files.kindOf(kept) && sealedBytes(files, kept, seal)))
        return;
    // Not this program's, damaged, or sealed with a secret since lost: set aside, never removed,
    // and eaw.exe is not changed until the player says which is the original.
    fs::path aside = kept.parent_path();
    // A random 64-bit number in base 36, at most 13 characters, gives each set-aside folder a name
    // of its own.
    aside += "-foreign-" + QString::number(QRandomGenerator::global()->generate64(), 36).toStdString();
    files.renameFolder(kept.parent_path(), aside);
}

void keepOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal)
{
    setUntrustedOriginalAside(files, places, seal);
    const fs::path kept = keptOriginalExe(files, places.store);
    // After the call above, a copy still here is a sealed one, because an unsealed one had its
    // whole folder renamed.
    if (files.kindOf(kept))
        return;
    // With no copy kept, any set-aside copy blocks keeping a new one. The executable as it is now
    // may already be patched.
    if (const std::optional<UnknownOriginal> unknown = whyOriginalUnknown(files, places, seal))
        throw FileError(unknown->problem());
    const fs::path executable = locate(files, places.gameFolder, "eaw.exe");
    // With no executable to keep, this returns without keeping anything and without an error.
    if (!files.kindOf(executable))
        return;
    try {
        const std::string bytes = files.readFile(executable);
        // The folder cannot be there at this point: a folder without its copy was set aside above.
        files.makeFolder(kept.parent_path());
        // The copy first: a seal without its copy is no kept original.
        files.writeFile(kept, bytes);
        files.writeFile(sealFileOf(kept), seal.of(bytes));
    } catch (const FileError& failed) {
        throw FileError(Problem{executable, "Keeping the original",
                                "it could not be kept in the scenario store (" + failed.problem().text()
                                    + "), so it is not changed"});
    }
}

std::string sealedOriginalExe(FileSystem& files, const fs::path& kept, const Seal& seal)
{
    std::optional<std::string> bytes = sealedBytes(files, kept, seal);
    if (!bytes)
        throw FileError(Problem{kept, "Checking", "its seal does not hold"});
    return std::move(*bytes);
}

void adoptOriginal(FileSystem& files, const LoadPlaces& places, const Seal& seal, std::string_view setAside)
{
    const fs::path aside = places.store / std::string(setAside);
    const fs::path kept = keptOriginalExe(files, places.store);
    if (files.kindOf(kept.parent_path()))
        throw FileError(Problem{kept.parent_path(), "Taking back the original",
                                "an original is kept already; discard one of the two first"});
    const fs::path copy = aside / "eaw.exe";
    // The seal is written inside the set-aside folder before the rename, so the folder arrives
    // already sealed. If the rename fails, the copy stays aside under its own name.
    files.writeFile(sealFileOf(copy), seal.of(files.readFile(copy)));
    files.renameFolder(aside, kept.parent_path());
}
