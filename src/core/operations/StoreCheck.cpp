#include "core/operations/StoreCheck.h"

#include "core/dated/DateSets.h"
#include "core/dated/DatedRoad.h"
#include "core/operations/LoadingRoad.h"
#include "core/loading/ScriptCheck.h"
#include "core/music/MusicSets.h"
#include "core/files/FileList.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"

#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// The season scripts that the dated road asks for, by folded name: the name asked and who asks.
using AskedScripts = std::map<std::string, std::pair<std::string, std::string>>;

void ask(AskedScripts& asked, const std::string& script, std::string asker)
{
    asked.try_emplace(foldedName(script), script, std::move(asker));
}

// A date set asks for its season script, and a career save of its date for the career's.
void checkDateSets(FileSystem& files, const fs::path& store, AskedScripts& asked, StoreFindings& findings)
{
    std::vector<DateSet> sets;
    try {
        sets = readDateSets(files, store);
    } catch (const FileError& error) {
        findings.add(StoreFinding::DateSets, error.problem().file, error.problem().reason);
        return;
    }
    for (const DateSet& set : sets) {
        const std::optional<long long> number = dateSetNumber(set.name);
        const std::optional<CareerDate> date = number ? dateOfDateSet(*number) : std::nullopt;
        if (!date) {
            findings.add(StoreFinding::DateSets, set.folder,
                         "the name does not start with a date number, (year - 1900) * 10000 + month * 100 + day, "
                         "month and day counted from 0");
            continue;
        }
        ask(asked, dateSetScriptName(*number), "the date set \"" + set.name + "\" loads it");
        ask(asked, careerScriptName(*date), "a career save dated as the date set \"" + set.name + "\" loads it");
    }
}

void checkCareerSaves(FileSystem& files, const fs::path& gameFolder, AskedScripts& asked)
{
    FileList saves(files, "*.sve");
    try {
        saves.setPath(locate(files, gameFolder, "Savedata"));
    } catch (const FileError&) {
        // Saves that cannot be listed ask for no script; the save list tells the player why.
        return;
    }
    for (const std::string& save : saves.entries()) {
        try {
            ask(asked, careerScriptName(ReadCareerDate(files, saves.path() / pathFromUtf8(save))),
                "the career save \"" + save + "\" loads it");
        } catch (const FileError&) {
            // A save without a date asks for no script; loading it tells the player why.
        }
    }
}

// The scripts a load can take: the listed ones and the season scripts asked for that are there.
std::vector<fs::path> scriptsToCheck(FileSystem& files, const fs::path& store, const AskedScripts& asked,
                                     StoreFindings& findings)
{
    std::set<fs::path> scripts;
    try {
        const FileList listed = listScripts(files, store);
        for (const std::string& name : listed.entries())
            scripts.insert(listed.path() / pathFromUtf8(name));
    } catch (const FileError& error) {
        findings.add(StoreFinding::ScriptLines, error.problem().file, error.problem().reason);
    }
    for (const auto& [folded, script] : asked) {
        const fs::path path = scriptPath(files, store, script.first);
        if (files.targetKindOf(path) == FolderEntry::Kind::File)
            scripts.insert(path);
        else
            findings.add(StoreFinding::SeasonScripts, path, "there is no such script; " + script.second);
    }
    return {scripts.begin(), scripts.end()};
}

// The one set without a folder of its own is the active one, in "Music"; any other is missing.
void checkMusicSets(FileSystem& files, const LoadPlaces& places, StoreFindings& findings)
{
    const fs::path file = locate(files, places.store, "VK.ini");
    std::optional<MusicSettings> settings;
    try {
        settings = readMusicSettings(files, file);
    } catch (const FileError& error) {
        findings.add(StoreFinding::MusicSets, file, error.problem().reason);
        return;
    }
    if (!settings)
        return;
    for (const Problem& problem : settings->problems)
        findings.add(StoreFinding::MusicSets, file, problem.operation + " VK.ini: " + problem.reason);
    const MusicState state = musicStateOf(files, places.gameFolder, settings->names);
    for (const Problem& problem : state.problems)
        findings.add(StoreFinding::MusicSets, problem.file, problem.reason);
    const bool musicFolder =
        files.targetKindOf(locate(files, places.gameFolder, "Music")) == FolderEntry::Kind::Folder;
    if (state.withoutFolder.size() == 1 && musicFolder)
        return;
    const std::string why = state.withoutFolder.size() > 1
        ? "; only one set, the one in the folder \"Music\", may lack one"
        : "; no folder \"Music\" holds it";
    for (const std::string& name : state.withoutFolder)
        findings.add(StoreFinding::MusicSets, file,
                     "the set \"" + name + "\" has no folder of its own in the game folder" + why);
}

// Every folder of the store, links to folders not followed (what they lead to inside the store is
// walked anyway, and a link cannot lead round in a circle), in name order.
void checkLetterCase(FileSystem& files, const fs::path& store, StoreFindings& findings)
{
    std::vector<fs::path> pending{store};
    while (!pending.empty()) {
        const fs::path folder = std::move(pending.back());
        pending.pop_back();
        std::vector<FolderEntry> entries;
        try {
            entries = files.list(folder);
        } catch (const FileError& error) {
            findings.add(StoreFinding::LetterCase, folder, error.problem().reason + "; its names were not compared");
            continue;
        }
        std::vector<std::string> names;
        std::vector<std::string> subfolders;
        for (const FolderEntry& entry : entries) {
            if (entry.hidden)
                continue;
            names.push_back(entry.name);
            if (entry.kind == FolderEntry::Kind::Folder && !entry.link)
                subfolders.push_back(entry.name);
        }
        // Sorted without regard to case, names that differ only in case lie side by side.
        sortNames(names);
        for (std::size_t first = 0; first < names.size();) {
            const std::string folded = foldedName(names[first]);
            std::size_t end = first + 1;
            std::string others;
            for (; end < names.size() && foldedName(names[end]) == folded; ++end)
                others += (others.empty() ? "\"" : ", \"") + names[end] + "\"";
            if (!others.empty())
                findings.add(StoreFinding::LetterCase, folder / pathFromUtf8(names[first]),
                             "its name differs only in letter case from " + others
                                 + " beside it; Windows and the game find only one of them");
            first = end;
        }
        sortNames(subfolders);
        for (auto name = subfolders.rbegin(); name != subfolders.rend(); ++name)
            pending.push_back(folder / pathFromUtf8(*name));
    }
}

} // namespace

StoreCheck checkScenarioStore(FileSystem& files, const LoadPlaces& places)
{
    const FileSystem::FencePass pass(files);
    StoreCheck outcome{{.done = true}, StoreFindings(places.gameFolder)};
    StoreFindings& findings = outcome.findings;
    AskedScripts asked;
    checkDateSets(files, places.store, asked, findings);
    checkCareerSaves(files, places.gameFolder, asked);
    checkScripts(files, places, scriptsToCheck(files, places.store, asked, findings), findings);
    checkMusicSets(files, places, findings);
    checkLetterCase(files, places.store, findings);
    if (const std::size_t total = findings.total())
        outcome.reports.push_back({"The scenario store has " + std::to_string(total)
                                       + (total == 1 ? " problem." : " problems."),
                                   {}});
    return outcome;
}
