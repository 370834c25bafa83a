#pragma once

#include "core/platform/FileSystem.h"
#include "core/platform/GamePath.h"
#include "core/platform/Problem.h"

#include <map>
#include <vector>

// Files held in memory for the fuzz targets: reads serve the stored bytes, changes are only
// recorded, so a target can check what an operation would have done.
class MemoryFileSystem : public FileSystem {
public:
    std::map<fs::path, std::string> contents;
    std::vector<std::pair<fs::path, fs::path>> copies;
    std::vector<fs::path> writes;

    std::string readFile(const fs::path& file) override { return find(file); }
    std::string readAt(const fs::path& file, std::uint64_t offset, std::size_t count) override
    {
        const std::string& bytes = find(file);
        return offset >= bytes.size() ? std::string() : bytes.substr(std::size_t(offset), count);
    }
    std::uint64_t fileSize(const fs::path& file) override { return find(file).size(); }
    std::vector<FolderEntry> list(const fs::path& folder) override
    {
        std::vector<FolderEntry> entries;
        for (const auto& [file, bytes] : contents) {
            if (file.parent_path() == folder)
                entries.push_back({utf8Name(file.filename()), FolderEntry::Kind::File});
        }
        return entries;
    }
    std::optional<FolderEntry::Kind> kindOf(const fs::path& path) override
    {
        if (contents.contains(path))
            return FolderEntry::Kind::File;
        for (const auto& [file, bytes] : contents) {
            for (fs::path folder = file.parent_path(); folder != folder.parent_path(); folder = folder.parent_path()) {
                if (folder == path)
                    return FolderEntry::Kind::Folder;
            }
        }
        return std::nullopt;
    }
    // Nothing in memory is a link.
    std::optional<FolderEntry::Kind> targetKindOf(const fs::path& path) override { return kindOf(path); }
    std::optional<FileIdentity> identityOf(const fs::path&) override { return std::nullopt; }
    void writeFile(const fs::path& file, std::string_view) override { writes.push_back(file); }
    void copyFile(const fs::path& from, const fs::path& to) override { copies.emplace_back(from, to); }
    void removeFile(const fs::path& file) override { writes.push_back(file); }
    void renameFolder(const fs::path& from, const fs::path&) override { writes.push_back(from); }
    void moveFile(const fs::path& from, const fs::path& to) override { writes.insert(writes.end(), {from, to}); }
    void keepCopy(const fs::path&, const fs::path& copy) override { writes.push_back(copy); }
    void makeFolder(const fs::path& folder) override { writes.push_back(folder); }
    void removeFolder(const fs::path& folder) override { writes.push_back(folder); }
    void appendToFile(const fs::path& file, std::string_view) override { writes.push_back(file); }
    void flush(const fs::path&) override {}

private:
    const std::string& find(const fs::path& file)
    {
        const auto found = contents.find(file);
        if (found == contents.end())
            throw FileError(Problem{file, "Reading", "the file does not exist"});
        return found->second;
    }
};
