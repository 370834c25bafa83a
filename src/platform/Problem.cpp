/*
 * Builds the text of each problem and joins a list of problems into a bounded message.
 */
#include "platform/Problem.h"

#include "platform/GamePath.h"

std::string Problem::text() const
{
    // With operation "Starting the game", file "g/eaw.exe" and reason "not found", the line
    // becomes: Starting the game "g/eaw.exe": not found.
    std::string line = operation;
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
    // Stepping back over continuation bytes (10xxxxxx) leaves line[end] on a lead byte, so the cut
    // falls before a whole character.
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    line.resize(end);
    return line + "...";
}

} // namespace

std::string describe(const Problems& problems)
{
    std::string all;
    for (std::size_t index = 0; index < problems.size() && index < shownProblems; ++index) {
        if (!all.empty())
            all += '\n';
        all += shortened(problems[index].text());
    }
    // For 23 problems this gives 20 lines, then "and 3 more".
    if (problems.size() > shownProblems)
        all += "\nand " + std::to_string(problems.size() - shownProblems) + " more";
    return all;
}
