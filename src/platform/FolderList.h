#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The immediate subfolders of one folder, as full paths, in name order. Setting the path or
// refreshing reads the folder again; a folder that cannot be read lists nothing.
class FolderList {
public:
    void setPath(const std::filesystem::path& path);
    void refresh();

    const std::filesystem::path& path() const { return path_; }
    int count() const { return int(entries_.size()); }
    // The full path of subfolder `index`, or an empty path past either end.
    std::filesystem::path entry(int index) const;
    const std::vector<std::filesystem::path>& entries() const { return entries_; }
    // Puts the subfolders in another order: `names` are their names in the order wanted.
    void reorder(const std::vector<std::string>& names);

private:
    std::filesystem::path path_;
    std::vector<std::filesystem::path> entries_;
};
