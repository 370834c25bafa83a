/*
 * Renders the ChangePlan of a --dry-run as sectioned text and as a JSON object. printPlan goes
 * through the kinds of change in a fixed order. For each kind, the generic section() prints a
 * counted heading and one line per entry. The output ends with planSummary() and a line saying
 * nothing was changed. planJson writes the same entries using arrayOf() and objectOf(), which
 * build arrays and objects from small lambdas. Every text from the disk passes through
 * insertText() or insertTexts(), so names that are not UTF-8 keep their bytes. Added and replaced
 * files show their source folder, found by folderOf().
 */
#include "cli/PlanOutput.h"

#include "cli/JsonOutput.h"
#include "core/base/Problem.h"

#include <QJsonArray>

#include <ostream>

namespace {

// Gives the folder part of a "/"-separated name: "mods/a/plane.bmp" gives "mods/a", a bare
// "plane.bmp" gives ".", and "/x" gives the empty string.
std::string folderOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// An empty list prints nothing. Otherwise it prints the heading with its count, then each entry as
// line() renders it, indented two spaces. A rendered line may itself hold newlines, as a rewrite's
// changed lines do.
template <typename Entries, typename Line>
void section(std::ostream& out, const char* heading, const Entries& entries, Line line)
{
    if (entries.empty())
        return;
    out << heading << " (" << entries.size() << "):\n";
    for (const auto& entry : entries)
        out << "  " << line(entry) << '\n';
}

std::string fileChangeLine(const ChangePlan::FileChange& change)
{
    // A change with no source is a file put back as it was kept. Otherwise only the source's
    // folder is shown, not its full path.
    return shownLine(change.file) + "  " + (change.from ? "from " + shownLine(folderOf(*change.from)) : "put back as kept");
}

std::string quotedOrNone(const std::optional<std::string>& line)
{
    // Quotes a line as it was or will be, or gives "(none)" when it is absent, as for the "before"
    // side of a line that is added.
    return line ? "\"" + shownLine(*line) + "\"" : "(none)";
}

template <typename Entries, typename Make>
QJsonArray arrayOf(const Entries& entries, Make make)
{
    QJsonArray array;
    for (const auto& entry : entries)
        array.append(make(entry));
    return array;
}

QJsonObject fileChangeJson(const ChangePlan::FileChange& change)
{
    QJsonObject json;
    insertText(json, QStringLiteral("file"), change.file);
    insertText(json, QStringLiteral("from"), change.from);
    return json;
}

// An object of the fields `fill` puts in.
template <typename Fill>
QJsonObject objectOf(Fill fill)
{
    QJsonObject json;
    fill(json);
    return json;
}

} // namespace

void printPlan(std::ostream& out, const ChangePlan& plan)
{
    section(out, "Would remove", plan.removed, [](const std::string& file) { return shownLine(file); });
    section(out, "Would add", plan.added, fileChangeLine);
    section(out, "Would replace", plan.replaced, fileChangeLine);
    // Lists every folder that brings the file, in order, and marks the last one. For example, from
    // {"a/f", "b/f"} for file "f" it gives "f  from a, b (stays)".
    section(out, "Brought by more than one folder (the last one stays)", plan.overridden,
            [](const ChangePlan::Override& override) {
                std::string line = shownLine(override.file) + "  from";
                for (std::size_t index = 0; index < override.from.size(); ++index)
                    line += (index == 0 ? " " : ", ") + shownLine(folderOf(override.from[index]))
                        + (index + 1 == override.from.size() ? " (stays)" : "");
                return line;
            });
    section(out, "Patch files for eaw.exe", plan.patches, [](const ChangePlan::Patch& patch) {
        // A patch either fits, shown with its record count ("1 record", "3 records"), or is shown
        // with the reason it does not fit.
        return shownLine(patch.file) + "  "
            + (patch.whyNotApplied
                   ? "does not fit: " + shownLine(*patch.whyNotApplied)
                   : std::to_string(patch.records) + (patch.records == 1 ? " record" : " records") + ", fits");
    });
    section(out, "Would rename", plan.renamed,
            [](const ChangePlan::Rename& rename) { return shownLine(rename.from) + " -> " + shownLine(rename.to); });
    section(out, "Would write", plan.rewritten, [](const ChangePlan::Rewrite& rewrite) {
        // "(new)" marks a file that is not replaced. Each changed line follows on its own indented
        // line, and lines beyond those listed appear only as a count.
        std::string line = shownLine(rewrite.file) + (rewrite.replaced ? "" : "  (new)");
        for (const ChangePlan::LineChange& changed : rewrite.lines)
            line += "\n    line " + std::to_string(changed.line) + ": " + quotedOrNone(changed.before) + " -> "
                + quotedOrNone(changed.after);
        if (rewrite.moreLines > 0)
            line += "\n    and " + std::to_string(rewrite.moreLines) + " more changed lines";
        return line;
    });
    out << "In all: " << planSummary(plan) << ". Nothing was changed.\n";
}

QJsonObject planJson(const ChangePlan& plan)
{
    // Every key is written even when its list is empty, so the JSON shape does not depend on the
    // plan.
    QJsonObject json{
        {QStringLiteral("summary"), jsonText(planSummary(plan))},
        {QStringLiteral("added"), arrayOf(plan.added, fileChangeJson)},
        {QStringLiteral("replaced"), arrayOf(plan.replaced, fileChangeJson)},
        {QStringLiteral("overridden"), arrayOf(plan.overridden, [](const ChangePlan::Override& override) {
             return objectOf([&](QJsonObject& entry) {
                 insertText(entry, QStringLiteral("file"), override.file);
                 insertTexts(entry, QStringLiteral("from"), override.from);
             });
         })},
        {QStringLiteral("patches"), arrayOf(plan.patches, [](const ChangePlan::Patch& patch) {
             return objectOf([&](QJsonObject& entry) {
                 insertText(entry, QStringLiteral("file"), patch.file);
                 entry.insert(QStringLiteral("records"), qint64(patch.records));
                 // "fits" and "reason" both follow from whyNotApplied, so a patch that fits has a
                 // null reason.
                 entry.insert(QStringLiteral("fits"), !patch.whyNotApplied);
                 entry.insert(QStringLiteral("reason"), patch.whyNotApplied ? QJsonValue(jsonText(*patch.whyNotApplied))
                                                                            : QJsonValue(QJsonValue::Null));
             });
         })},
        {QStringLiteral("renamed"), arrayOf(plan.renamed, [](const ChangePlan::Rename& rename) {
             return objectOf([&](QJsonObject& entry) {
                 insertText(entry, QStringLiteral("from"), rename.from);
                 insertText(entry, QStringLiteral("to"), rename.to);
             });
         })},
        {QStringLiteral("rewritten"), arrayOf(plan.rewritten, [](const ChangePlan::Rewrite& rewrite) {
             return objectOf([&](QJsonObject& entry) {
                 insertText(entry, QStringLiteral("file"), rewrite.file);
                 entry.insert(QStringLiteral("replaced"), rewrite.replaced);
                 entry.insert(QStringLiteral("lines"), arrayOf(rewrite.lines, [](const ChangePlan::LineChange& line) {
                                  return objectOf([&](QJsonObject& changed) {
                                      changed.insert(QStringLiteral("line"), qint64(line.line));
                                      insertText(changed, QStringLiteral("before"), line.before);
                                      insertText(changed, QStringLiteral("after"), line.after);
                                  });
                              }));
                 entry.insert(QStringLiteral("moreLines"), qint64(rewrite.moreLines));
             });
         })},
        {QStringLiteral("sourceFolders"), qint64(plan.sourceFolders)},
    };
    // "removed" goes in through insertTexts after the initializer list, because it may need a
    // second "removedBytes" key that only insertTexts adds.
    insertTexts(json, QStringLiteral("removed"), plan.removed);
    return json;
}
