/*
 * Loads a scenario script. Each line of the script names a folder in the store, and every file
 * listed there is copied into the game folder; a file ending in ".LDR" is applied to eaw.exe
 * instead. loadScript reads the script and resolves each line with findFolder, then points the
 * FileList at that folder and hands it to loadFolder, which reports each file to the observer. Bad
 * lines and failed files go into result.skipped while the load goes on; only a script that cannot
 * be named or read throws.
 */
#include "loading/ScriptLoader.h"

#include "loading/FolderNames.h"
#include "platform/GamePath.h"
#include "platform/TextLines.h"

#include <system_error>

namespace {

bool isPatchFile(std::string_view name)
{
    // Upper-casing first makes ".ldr" match in any letter case.
    return upperCased(name).ends_with(".LDR");
}

// The folder a script line names, or why the line is passed over.
bool findFolder(const fs::path& store, const std::string& line, fs::path& folder, Problems& skipped)
{
    const std::string operation = "Loading the script line \"" + line + "\"";
    // A line leading outside the store is passed over before any path is built, so its problem
    // names no path.
    if (!staysInside(line)) {
        skipped.push_back({{}, operation, "it names a folder outside the scenario store; the line was skipped"});
        return false;
    }
    folder = locate(store, line);
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        skipped.push_back({folder, operation, "there is no such folder; the line was skipped"});
        return false;
    }
    return true;
}

void loadFolder(FileSystem& files, FolderNames& game, const FileList& lister, LoadObserver& observer,
                LoadResult& result)
{
    for (const std::string& name : lister.entries()) {
        const fs::path source = lister.path() / pathFromUtf8(name);
        // locate reuses an existing entry in any letter case, so a copied file replaces it instead
        // of adding a second file.
        const fs::path destination = game.locate(name);
        observer.fileStarted(source, destination);
        try {
            if (isPatchFile(name)) {
                // A patch file is applied to eaw.exe, not copied; continue skips noting it in the
                // game listing and the pnames check.
                patchExecutable(files, source, game.locate("eaw.exe"),
                                [&observer](const PatchProgress& progress) { observer.patchProgress(progress); });
                continue;
            }
            files.copyFile(source, destination);
            // Noting the new file lets later files of the same script find it in another letter
            // case.
            game.added(destination);
            // pnamesLoaded is set only after the copy has succeeded.
            if (sameNameIgnoringCase(name, "pnames.str"))
                result.pnamesLoaded = true;
        } catch (const FileError& error) {
            result.skipped.push_back(error.problem());
        }
    }
}

} // namespace

fs::path scriptPath(const fs::path& store, std::string_view scriptName)
{
    // Scripts lie in "Autoscripts" under the store, and both names are found in any letter case.
    return locate(locate(store, "Autoscripts"), scriptName);
}

LoadResult loadScript(FileSystem& files, const LoadPlaces& places, std::string_view scriptName, FileList& lister,
                      LoadObserver& observer)
{
    const fs::path script = scriptPath(places.store, scriptName);
    // The path is built first so that the error can name it.
    if (!isPlainName(scriptName))
        throw FileError(Problem{script, "Reading the script", "a script is named by a plain file name"});
    const std::vector<std::string> lines = splitLines(files.readFile(script));

    LoadResult result;
    // The game folder is listed once, for every line of the script.
    FolderNames game(places.gameFolder);
    for (const std::string& line : lines) {
        fs::path folder;
        if (!findFolder(places.store, line, folder, result.skipped))
            continue;
        lister.setPath(folder);
        loadFolder(files, game, lister, observer, result);
    }
    return result;
}
