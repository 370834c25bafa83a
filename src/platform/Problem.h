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

std::string describe(const Problems& problems);
