#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Writes a file, making the folders it lies in; reads one, "<missing>" when it cannot be read.
void writeTestFile(const fs::path& file, const std::string& bytes);
std::string readTestFile(const fs::path& file);

// A temporary folder for one test on the standard library alone, so that the file layer's tests
// build for Windows too; removed afterwards with all it holds, read-only files as well.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& relative) const { return path_ / relative; }

    // Writes a file, making the folders it lies in.
    void write(const fs::path& relative, const std::string& bytes) const;
    // The file's contents, "<missing>" when it cannot be read.
    std::string read(const fs::path& relative) const;
    // The names in a folder, sorted.
    std::vector<std::string> names(const fs::path& relative) const;
    // Everything below the folder: each file with its contents, each folder as "<folder>".
    std::map<std::string, std::string> snapshot() const;

private:
    fs::path path_;
};
