/*
 * Renders the findings of a scenario store check as text and as the JSON "problems" object. Both
 * forms walk allStoreFindings() in order and read each kind's count and first problems through
 * findings.of(). titleOf gives the text heading. storeFindingKey() gives the short key, which is
 * shown in brackets in the text and used as the JSON key. The text form skips kinds with nothing
 * found and gives the number of problems beyond the first ones listed. The JSON form writes an
 * entry for every kind.
 */
#include "cli/StoreCheckOutput.h"

#include "cli/JsonOutput.h"
#include "core/base/QtText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <ostream>

namespace {

const char* titleOf(StoreFinding kind)
{
    switch (kind) {
    case StoreFinding::ScriptLines:
        return "Script lines naming no folder of the store";
    case StoreFinding::PatchFiles:
        return "Patch files that are malformed or do not fit eaw.exe";
    case StoreFinding::PatchFilesTwice:
        return "Patch files that two folders of one script bring";
    case StoreFinding::DateSets:
        return "Date sets not named by a date";
    case StoreFinding::MusicSets:
        return "Music sets of VK.ini without a folder";
    case StoreFinding::SeasonScripts:
        return "Season scripts missing";
    case StoreFinding::LetterCase:
        return "Names that differ only in letter case";
    }
    // Reached only for a value that matches none of the cases; the title is then empty.
    return "";
}

} // namespace

void printStoreFindings(std::ostream& out, const StoreFindings& findings)
{
    // When nothing at all was found, this one line takes the place of every section.
    if (findings.total() == 0) {
        out << "No problems found in the scenario store.\n";
        return;
    }
    for (const StoreFinding kind : allStoreFindings()) {
        const StoreFindings::Found& found = findings.of(kind);
        if (found.count == 0)
            continue;
        out << titleOf(kind) << " (" << storeFindingKey(kind) << "): " << found.count << '\n';
        for (const StoreProblem& problem : found.first)
            out << "  " << problem.file << ": " << problem.reason << '\n';
        // The count can exceed the problems kept in first, and the rest are given only as a
        // number: a count of 12 with 5 listed prints "and 7 more".
        if (found.count > found.first.size())
            out << "  and " << found.count - found.first.size() << " more\n";
    }
}

QJsonObject storeFindingsJson(const StoreFindings& findings)
{
    QJsonObject problems;
    for (const StoreFinding kind : allStoreFindings()) {
        const StoreFindings::Found& found = findings.of(kind);
        QJsonArray first;
        for (const StoreProblem& problem : found.first) {
            QJsonObject entry{{QStringLiteral("file"), qtText(problem.file)},
                              {QStringLiteral("reason"), qtText(problem.reason)}};
            // The shown file name comes through qtText. "fileBytes" is added from the name on disk
            // only when that name is not UTF-8.
            if (const std::optional<QString> bytes = lostBytes(problem.fileOnDisk))
                entry.insert(QStringLiteral("fileBytes"), *bytes);
            first.append(entry);
        }
        problems.insert(qtText(storeFindingKey(kind)),
                        QJsonObject{{QStringLiteral("count"), qint64(found.count)}, {QStringLiteral("first"), first}});
    }
    return problems;
}
