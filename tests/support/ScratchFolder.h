#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Writes a file, making the folders it lies in; reads one, "<missing>" when it cannot be read.
void writeTestFile(const std::filesystem::path& file, const std::string& bytes);
std::string readTestFile(const std::filesystem::path& file);

// A temporary folder for one test on the standard library alone, so that the file layer's tests
// build for Windows too; removed afterwards with all it holds, read-only files as well.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes a file, making the folders it lies in.
    void write(const std::filesystem::path& relative, const std::string& bytes) const;
    // The file's contents, "<missing>" when it cannot be read.
    std::string read(const std::filesystem::path& relative) const;
    // The names in a folder, sorted.
    std::vector<std::string> names(const std::filesystem::path& relative) const;
    // Everything below the folder: each file with its contents, each folder as "<folder>".
    std::map<std::string, std::string> snapshot() const;

private:
    std::filesystem::path path_;
};
