#pragma once

#include <filesystem>
#include <string>
#include <vector>

class FileSystem;

// The immediate subfolders of one folder, as full paths, in name order; hidden folders and names
// with control characters are left out. Setting the path or refreshing reads the folder again;
// a folder that cannot be read lists nothing, and the read throws FileError.
class FolderList {
public:
    explicit FolderList(FileSystem& files) : files_(&files) {}

    void setPath(const std::filesystem::path& path);
    void refresh();

    const std::filesystem::path& path() const { return path_; }
    int count() const { return int(entries_.size()); }
    // The full path of subfolder `index`, or an empty path past either end.
    std::filesystem::path entry(int index) const;
    const std::vector<std::filesystem::path>& entries() const { return entries_; }
    // The names of the subfolders, in the same order.
    const std::vector<std::string>& names() const { return names_; }
    // Puts the subfolders in another order: `names` are their names in the order wanted.
    void reorder(const std::vector<std::string>& names);

private:
    FileSystem* files_;
    std::filesystem::path path_;
    std::vector<std::filesystem::path> entries_;
    std::vector<std::string> names_;
};
