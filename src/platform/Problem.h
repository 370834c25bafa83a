#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// One thing that went wrong: which file, what the program was doing with it, and why.
struct Problem {
    std::filesystem::path file;
    std::string operation;
    std::string reason;

    std::string text() const;
};

using Problems = std::vector<Problem>;

// A problem that stops the operation it happened in.
class FileError : public std::runtime_error {
public:
    explicit FileError(Problem problem);
    const Problem& problem() const { return problem_; }

private:
    Problem problem_;
};

// What the player is to be told after an operation: what could not be done (or was done
// besides), and each problem behind it.
struct Report {
    std::string summary;
    Problems details;
};

using Reports = std::vector<Report>;

// No list told to the player runs longer than this; the rest is counted.
inline constexpr std::size_t shownProblems = 20;

// Nor does a line: a script line or a name can be a megabyte long.
inline constexpr std::size_t longestShownLine = 500;

// One line per problem, the first shownProblems of them, each cut after longestShownLine bytes,
// then how many more there are.
std::string describe(const Problems& problems);
