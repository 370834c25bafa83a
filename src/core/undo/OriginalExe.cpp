#include "core/undo/OriginalExe.h"

#include "core/platform/GamePath.h"
#include "core/platform/Locate.h"

#include <QByteArray>
#include <QCryptographicHash>


namespace {

std::string sha256Of(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

fs::path hashFileOf(const fs::path& kept)
{
    fs::path file = kept;
    file += ".sha256";
    return file;
}

} // namespace

fs::path keptOriginalExe(FileSystem& files, const fs::path& store)
{
    return locate(files, store, ".velk-original") / "eaw.exe";
}

void keepOriginalExe(FileSystem& files, const LoadPlaces& places)
{
    const fs::path kept = keptOriginalExe(files, places.store);
    const fs::path executable = locate(files, places.gameFolder, "eaw.exe");
    try {
        if (files.kindOf(kept)) {
            // A copy is whole once it has its name; a crash before its SHA-256 (in an earlier
            // version, which wrote it second) left only the SHA-256 missing.
            if (!files.kindOf(hashFileOf(kept)))
                files.writeFile(hashFileOf(kept), sha256Of(files.readFile(kept)) + "  eaw.exe\n");
            return;
        }
        if (!files.kindOf(executable))
            return;
        const std::string bytes = files.readFile(executable);
        if (!files.kindOf(kept.parent_path()))
            files.makeFolder(kept.parent_path());
        // The SHA-256 first: a copy that has its name then always has its SHA-256.
        files.writeFile(hashFileOf(kept), sha256Of(bytes) + "  eaw.exe\n");
        files.writeFile(kept, bytes);
    } catch (const FileError& failed) {
        throw FileError(Problem{executable, "Keeping the original",
                                "it could not be kept in the scenario store (" + failed.problem().text()
                                    + "), so it is not changed"});
    }
}

Reports restoreOriginalExe(FileSystem& files, const LoadPlaces& places)
{
    const fs::path kept = keptOriginalExe(files, places.store);
    if (!files.kindOf(kept))
        return {{"There is no original eaw.exe to put back: the program has not changed eaw.exe yet.", {}}};
    std::string bytes;
    std::string recorded;
    try {
        bytes = files.readFile(kept);
        recorded = files.readFile(hashFileOf(kept));
    } catch (const FileError& failed) {
        return {{"The original eaw.exe was not put back: its kept copy could not be read.", {failed.problem()}}};
    }
    if (!recorded.starts_with(sha256Of(bytes)) || recorded.size() < 64)
        return {{"The original eaw.exe was not put back: the kept copy does not match the SHA-256 recorded when it "
                 "was kept, so it may be damaged. eaw.exe was left as it is.",
                 {{kept, "Checking", "its SHA-256 is " + sha256Of(bytes) + ", not the one in " + utf8Name(hashFileOf(kept))}}}};
    try {
        // Written over eaw.exe, which keeps its permissions (an executable bit, say).
        files.writeFile(locate(files, places.gameFolder, "eaw.exe"), bytes);
    } catch (const FileError& failed) {
        return {{"The original eaw.exe could not be put back; eaw.exe is left as it was.", {failed.problem()}}};
    }
    return {};
}
