#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A generated scenario store: folders of files whose names overlap between folders (some in
// another letter case), and a script "3Bench.txt" naming every folder in order.
struct BenchScenario {
    std::filesystem::path store;
    std::vector<std::string> folders;
    std::string script = "3Bench.txt";
    int files = 0;
    std::uint64_t bytes = 0;
};

// Writes the scenario below `root` unless a complete one of the same shape is there already.
BenchScenario makeBenchScenario(const std::filesystem::path& root, int folders, int filesPerFolder,
                                std::uint64_t totalBytes);

// Fills `folder` (emptied first) with `count` small files, every other one matching the
// clean-up pattern, a few of those spared names.
void makeCleanUpFolder(const std::filesystem::path& folder, int count);

// An executable of `size` bytes and a patch file of `records` records spread over it.
void makePatchPair(const std::filesystem::path& executable, const std::filesystem::path& patch, std::size_t size,
                   int records);

void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// Removes and re-creates an empty folder.
void emptyFolder(const std::filesystem::path& folder);
