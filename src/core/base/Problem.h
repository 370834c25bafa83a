#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One thing that went wrong: which file, what the program was doing with it, and why.
struct Problem {
    std::filesystem::path file;
    std::string operation;
    std::string reason;

    std::string text() const;

    bool operator==(const Problem&) const = default;
};

using Problems = std::vector<Problem>;

// The program's errors, one kind per layer:
// - a reader of bytes (a parser) that finds them malformed throws FormatError: it knows no file;
// - the file layer, and every function that works on a file, throws FileError naming the file
//   when the failure stops it; readingFile() turns the first into the second. A function that
//   rightly goes on past single failures returns them as Problems (or in a struct of what it did);
// - an operation of the core catches both, words them and what was returned, and returns them
//   as Reports in its Outcome, for the window or the command line to tell.

// A problem that stops the operation it happened in.
class FileError : public std::runtime_error {
public:
    explicit FileError(Problem problem);
    const Problem& problem() const { return problem_; }

private:
    Problem problem_;
};

// Bytes that do not have the form their reader expects; the reason says where and why.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `read` on one file (which reads the file and parses its bytes): a FormatError becomes a
// FileError that names the file and what was being done with it.
template <typename Read>
auto readingFile(const std::filesystem::path& file, const std::string& operation, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const FormatError& malformed) {
        throw FileError(Problem{file, operation, malformed.what()});
    }
}

// What the player is to be told after an operation: what could not be done (or was done
// besides), and each problem behind it.
struct Report {
    std::string summary;
    Problems details;
    // Something done besides, told for the player to know, which takes nothing from the operation.
    bool onlyNotes = false;

    bool operator==(const Report&) const = default;
};

using Reports = std::vector<Report>;

// The reports as the player is told them: a problem told already, in the same report or an earlier
// one, is left out, so that each is said once (a full disk fails every later write with the same
// words). Every teller (the window, the command line, JSON) tells these.
Reports toldOnce(const Reports& reports);

// No list told to the player runs longer than this; the rest is counted.
inline constexpr std::size_t shownProblems = 20;

// Nor does a line: a script line or a name can be a megabyte long.
inline constexpr std::size_t longestShownLine = 500;

// A line as the player is shown it: control characters written as \xNN, so that a name from a
// download cannot break the line or move a terminal's cursor, and cut after longestShownLine bytes.
std::string shownLine(std::string_view line);
// A text of several lines as the player is shown it: each line as shownLine() shows it.
std::string shownText(std::string_view text);

// One line per problem, the first shownProblems of them, each as shownLine() shows it, then how
// many more there are.
std::string describe(const Problems& problems);
