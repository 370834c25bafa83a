#include "core/undo/OriginalExe.h"

#include "core/platform/GamePath.h"
#include "core/platform/Locate.h"

#include <QRandomGenerator>
#include <QString>

namespace {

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
        if (seal.holds(bytes, files.readFile(sealFileOf(kept))))
            return bytes;
    } catch (const FileError&) {
    }
    return std::nullopt;
}

} // namespace

fs::path keptOriginalExe(FileSystem& files, const fs::path& store)
{
    return locate(files, store, ".velk-original") / "eaw.exe";
}

bool hasKeptOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal)
{
    const fs::path kept = keptOriginalExe(files, places.store);
    return files.kindOf(kept) && sealedBytes(files, kept, seal);
}

std::optional<Report> keepOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal)
{
    const fs::path kept = keptOriginalExe(files, places.store);
    const fs::path executable = locate(files, places.gameFolder, "eaw.exe");
    std::optional<Report> notice;
    try {
        if (files.kindOf(kept.parent_path())) {
            if (files.kindOf(kept) && sealedBytes(files, kept, seal))
                return std::nullopt;
            // Not this program's (or half kept by a crash): set aside, never removed.
            fs::path aside = kept.parent_path();
            aside += "-foreign-" + QString::number(QRandomGenerator::global()->generate64(), 36).toStdString();
            files.renameFolder(kept.parent_path(), aside);
            notice = Report{"A copy of eaw.exe that this program did not keep was found where it keeps the original "
                            "(a download may have brought it). It was set aside, untouched, and eaw.exe as it is "
                            "now is kept as the original instead.",
                            {{kept.parent_path(), "Found in the scenario store", "set aside as \"" + utf8Name(aside.filename()) + "\""}},
                            true};
        }
        if (!files.kindOf(executable))
            return notice;
        const std::string bytes = files.readFile(executable);
        files.makeFolder(kept.parent_path());
        // The copy first: a seal without its copy is no kept original.
        files.writeFile(kept, bytes);
        files.writeFile(sealFileOf(kept), seal.of(bytes));
    } catch (const FileError& failed) {
        throw FileError(Problem{executable, "Keeping the original",
                                "it could not be kept in the scenario store (" + failed.problem().text()
                                    + "), so it is not changed"});
    }
    return notice;
}

Reports restoreOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal)
{
    const fs::path kept = keptOriginalExe(files, places.store);
    if (!files.kindOf(kept))
        return {{"There is no original eaw.exe to put back: the program has not changed eaw.exe yet.", {}}};
    const std::optional<std::string> bytes = sealedBytes(files, kept, seal);
    if (!bytes)
        return {{"The original eaw.exe was not put back: the kept copy could not be read, or it does not carry the "
                 "seal this program gave it when it kept it, so it may be damaged or not kept by this program at "
                 "all. eaw.exe was left as it is.",
                 {{kept, "Checking", "its seal does not hold"}}}};
    try {
        // Written over eaw.exe, which keeps its permissions (an executable bit, say).
        files.writeFile(locate(files, places.gameFolder, "eaw.exe"), *bytes);
    } catch (const FileError& failed) {
        return {{"The original eaw.exe could not be put back; eaw.exe is left as it was.", {failed.problem()}}};
    }
    return {};
}
