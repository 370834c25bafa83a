#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// The names in one folder, found without regard to letter case the way locate() finds them, but
// read once: a load that copies thousands of files then does not list the folder per file. The
// caller notes each file it adds.
class FolderNames {
public:
    explicit FolderNames(std::filesystem::path folder);

    // The path of the entry of that name: an exact match first, then one in another case, else
    // the name as written.
    std::filesystem::path locate(std::string_view name) const;
    void added(const std::filesystem::path& entry);

private:
    std::filesystem::path folder_;
    std::unordered_set<std::string> exact_;
    std::unordered_map<std::string, std::string> byFolded_;
};
