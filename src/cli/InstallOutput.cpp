/*
 * Renders an InstallPlan in two ways: as indented text for --install --dry-run, and as a JSON
 * object for its --json form. printInstallPlan walks the archives in order. For each one it prints
 * a heading with the layout, then the non-empty sections through section(), the identical count,
 * and the left-out names with their reasons. installPlanJson builds one object per archive through
 * archiveJson, which writes every key even when a list is empty, so the JSON shape does not depend
 * on what an archive holds. Names pass through shownLine() for text and through
 * insertText()/insertTexts() for JSON.
 */
#include "cli/InstallOutput.h"

#include "cli/JsonOutput.h"
#include "core/base/Problem.h"

#include <QJsonArray>

#include <ostream>

namespace {

// An empty list prints nothing, so a plan with no conflicts has no conflicts heading at all.
// Otherwise the heading and count are printed, e.g. "  Files that would be added (3):", followed
// by each name indented four spaces.
void section(std::ostream& out, const char* heading, const std::vector<std::string>& names)
{
    if (names.empty())
        return;
    out << "  " << heading << " (" << names.size() << "):\n";
    for (const std::string& name : names)
        out << "    " << shownLine(name) << '\n';
}

QJsonObject archiveJson(const InstallPlan::Archive& archive)
{
    QJsonObject json;
    insertText(json, QStringLiteral("archive"), archive.name);
    json.insert(QStringLiteral("layout"), QString::fromStdString(archive.layout));
    insertTexts(json, QStringLiteral("scripts"), archive.scripts);
    insertTexts(json, QStringLiteral("folders"), archive.folders);
    insertTexts(json, QStringLiteral("added"), archive.added);
    // The replaced files go under the key "conflicts", as the text output also calls them
    // conflicts.
    insertTexts(json, QStringLiteral("conflicts"), archive.replaced);
    json.insert(QStringLiteral("identical"), qint64(archive.identical));
    QJsonArray leftOut;
    for (const InstallPlan::LeftOut& left : archive.leftOut) {
        QJsonObject entry;
        insertText(entry, QStringLiteral("name"), left.name);
        entry.insert(QStringLiteral("why"), QString::fromStdString(left.why));
        leftOut.append(entry);
    }
    json.insert(QStringLiteral("notInstalled"), leftOut);
    return json;
}

} // namespace

void printInstallPlan(std::ostream& out, const InstallPlan& plan)
{
    for (const InstallPlan::Archive& archive : plan.archives) {
        out << shownLine(archive.name) << " (" << archive.layout << " layout):\n";
        section(out, "Scripts that would appear", archive.scripts);
        section(out, "Folders that would be made", archive.folders);
        section(out, "Files that would be added", archive.added);
        section(out, "Conflicts: different files that would be replaced", archive.replaced);
        // Only a positive count is printed, so an archive with no identical files shows no such
        // line.
        if (archive.identical > 0)
            out << "  Files already there as the archive has them: " << archive.identical << '\n';
        // Each left-out name is followed by two spaces and the reason it was not installed.
        if (!archive.leftOut.empty()) {
            out << "  Not installed (" << archive.leftOut.size() << "):\n";
            for (const InstallPlan::LeftOut& left : archive.leftOut)
                out << "    " << shownLine(left.name) << "  " << left.why << '\n';
        }
    }
}

QJsonObject installPlanJson(const InstallPlan& plan)
{
    QJsonArray archives;
    for (const InstallPlan::Archive& archive : plan.archives)
        archives.append(archiveJson(archive));
    return {{QStringLiteral("archives"), archives}};
}
