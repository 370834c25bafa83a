#pragma once

#include <filesystem>
#include <string>
#include <vector>

class FileSystem;
struct FolderEntry;

// The plain files of one folder whose names match a ";"-separated wildcard pattern, in name
// order. Hidden files and names with control characters (which could not be shown or recorded
// on one line) are left out. Setting the path or the pattern reads the folder again, as does
// refresh(); a folder that cannot be read lists nothing, and the read throws FileError.
class FileList {
public:
    explicit FileList(FileSystem& files, std::string pattern = {});

    void setPath(const std::filesystem::path& path);
    void setPattern(const std::string& pattern);
    void refresh();

    const std::filesystem::path& path() const { return path_; }
    const std::string& pattern() const { return pattern_; }
    int count() const { return int(entries_.size()); }
    // The name at `index`, or an empty text past either end.
    std::string entry(int index) const;
    const std::vector<std::string>& entries() const { return entries_; }

private:
    FileSystem* files_;
    std::filesystem::path path_;
    std::string pattern_;
    std::vector<std::string> entries_;
};

// Sorts names the way a file list shows them: without regard to case, then by their bytes.
void sortNames(std::vector<std::string>& names);
