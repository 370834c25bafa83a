/*
 * Words problems for the player: a Problem reads as operation, quoted file and reason; lines are
 * escaped and cut to longestShownLine; lists stop at shownProblems; and toldOnce drops repeats
 * across reports.
 */
#include "core/base/Problem.h"

#include "core/base/Utf8Path.h"

#include <algorithm>
#include <set>

std::string Problem::text() const
{
    std::string line = operation;
    // Empty parts are left out: no file and reason "gone" give "Reading: gone".
    if (!file.empty())
        line += " \"" + utf8Name(file) + "\"";
    if (!reason.empty())
        line += ": " + reason;
    return line;
}

FileError::FileError(Problem problem)
    : std::runtime_error(problem.text()), problem_(std::move(problem))
{
}

namespace {

// The line cut after longestShownLine bytes, never inside a UTF-8 sequence.
std::string shortened(std::string line)
{
    if (line.size() <= longestShownLine)
        return line;
    std::size_t end = longestShownLine;
    // Steps back over continuation bytes (10xxxxxx) so the cut falls on a sequence's first byte,
    // which is dropped with the rest.
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    line.resize(end);
    return line + "...";
}

} // namespace

std::string shownLine(std::string_view line)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab is kept; other bytes below 0x20 and DEL become four characters, byte 0x1B becoming
        // \x1B.
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0xF];
        } else {
            shown += c;
        }
        // Enough to be cut: the rest of a megabyte-long line need not be looked at.
        if (shown.size() > longestShownLine)
            break;
    }
    return shortened(std::move(shown));
}

std::string shownText(std::string_view text)
{
    std::string shown;
    for (std::size_t start = 0;;) {
        // An empty text or a trailing newline still gives an empty last line, so "a\n" comes back
        // as "a\n".
        const std::size_t end = std::min(text.find('\n', start), text.size());
        shown += shownLine(text.substr(start, end - start));
        if (end == text.size())
            return shown;
        shown += '\n';
        start = end + 1;
    }
}

std::string describe(const Problems& problems)
{
    std::string all;
    for (std::size_t index = 0; index < problems.size() && index < shownProblems; ++index) {
        if (!all.empty())
            all += '\n';
        all += shownLine(problems[index].text());
    }
    if (problems.size() > shownProblems)
        all += "\nand " + std::to_string(problems.size() - shownProblems) + " more";
    return all;
}

Reports toldOnce(const Reports& reports)
{
    std::set<std::string> told;
    Reports once;
    for (const Report& report : reports) {
        Report shown{report.summary, {}, report.onlyNotes};
        for (const Problem& problem : report.details) {
            // An empty problem only counts one more beyond those shown.
            const std::string line = problem.text();
            if (line.empty() || told.insert(line).second)
                shown.details.push_back(problem);
        }
        // A report is kept when its summary is new or it still has details; a repeated summary
        // with no new details is dropped whole.
        if (told.insert(shown.summary).second || !shown.details.empty())
            once.push_back(std::move(shown));
    }
    return once;
}
