/*
 * Implements FileSystem over a map from path to bytes. Every read goes through find, which throws
 * FileError when the path is absent, so a missing file fails the same way for each read method.
 * Folders are never stored: list and kindOf derive them from the parent paths of stored files, so
 * an empty folder cannot exist here. Change calls leave contents untouched and only append paths
 * to writes or copies, so a target fills contents first, runs the code, then inspects those
 * vectors.
 */
#pragma once

#include "core/files/FileSystem.h"
#include "core/base/GamePath.h"
#include "core/base/Problem.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

// Files held in memory for the fuzz targets: reads serve the stored bytes, changes are only
// recorded, so a target can check what an operation would have done.
class MemoryFileSystem : public FileSystem {
public:
    // Lookups need a key equal to the path the code under test asks for, so targets must store
    // files under that exact spelling.
    std::map<std::filesystem::path, std::string> contents;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> copies;
    // Collects every change except copies, in call order: moveFile adds both paths, renameFolder
    // only its source, keepCopy only the copy, so the kind of change cannot be told from this
    // list.
    std::vector<std::filesystem::path> writes;

    std::string readFile(const std::filesystem::path& file) override { return find(file); }
    std::string readAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t count) override
    {
        const std::string& bytes = find(file);
        // With 10 stored bytes, offset 8 and count 5 give 2 bytes because substr clamps the count;
        // any offset at or past the end gives an empty string.
        return offset >= bytes.size() ? std::string() : bytes.substr(std::size_t(offset), count);
    }
    std::uint64_t fileSize(const std::filesystem::path& file) override { return find(file).size(); }
    std::unique_ptr<SourceFile> openSource(const std::filesystem::path& file) override
    {
        class Held : public SourceFile {
        public:
            explicit Held(std::string bytes) : bytes_(std::move(bytes)) {}
            std::uint64_t size() const override { return bytes_.size(); }
            std::size_t readAt(std::uint64_t offset, char* into, std::size_t count) override
            {
                // Clamps the count to the bytes left: offset 8 of 10 with count 5 copies 2, and an
                // offset at or past the end copies nothing.
                const std::size_t taken = offset >= bytes_.size() ? 0 : std::min(count, bytes_.size() - std::size_t(offset));
                std::copy_n(bytes_.data() + offset, taken, into);
                return taken;
            }

        private:
            std::string bytes_;
        };
        // Held's constructor takes its string by value, so an opened source keeps the bytes as
        // they were at opening, whatever later happens to contents.
        return std::make_unique<Held>(find(file));
    }
    std::vector<FolderEntry> list(const std::filesystem::path& folder) override
    {
        std::vector<FolderEntry> entries;
        for (const auto& [file, bytes] : contents) {
            // Only direct children are listed, and only as files: "/game/a/b.txt" shows under
            // "/game/a" but gives "/game" no entry.
            if (file.parent_path() == folder)
                entries.push_back({utf8Name(file.filename()), FolderEntry::Kind::File});
        }
        return entries;
    }
    std::optional<FolderEntry::Kind> kindOf(const std::filesystem::path& path) override
    {
        if (contents.contains(path))
            return FolderEntry::Kind::File;
        for (const auto& [file, bytes] : contents) {
            // Walks the ancestors of each stored file, so "/game/a/b.txt" makes both "/game/a" and
            // "/game" folders; the loop stops where a path is its own parent, so "/" and "" never
            // match.
            for (std::filesystem::path folder = file.parent_path(); folder != folder.parent_path();
                 folder = folder.parent_path()) {
                if (folder == path)
                    return FolderEntry::Kind::Folder;
            }
        }
        return std::nullopt;
    }
    // Nothing in memory is a link.
    std::optional<FolderEntry::Kind> targetKindOf(const std::filesystem::path& path) override { return kindOf(path); }
    // Without an identity, callers cannot tell that two paths name the same file.
    std::optional<FileIdentity> identityOf(const std::filesystem::path&) override { return std::nullopt; }
    void writeFile(const std::filesystem::path& file, std::string_view) override { writes.push_back(file); }
    void copyFile(const std::filesystem::path& from,
                  const std::filesystem::path& to) override { copies.emplace_back(from, to); }
    void removeFile(const std::filesystem::path& file) override { writes.push_back(file); }
    void renameFolder(const std::filesystem::path& from,
                      const std::filesystem::path&) override { writes.push_back(from); }
    void moveFile(const std::filesystem::path& from,
                  const std::filesystem::path& to) override { writes.insert(writes.end(), {from, to}); }
    void keepCopy(const std::filesystem::path&, const std::filesystem::path& copy) override { writes.push_back(copy); }
    void makeFolder(const std::filesystem::path& folder) override { writes.push_back(folder); }
    void removeFolder(const std::filesystem::path& folder) override { writes.push_back(folder); }
    void appendToFile(const std::filesystem::path& file, std::string_view) override { writes.push_back(file); }
    void flush(const std::filesystem::path&) override {}

private:
    const std::string& find(const std::filesystem::path& file)
    {
        const auto found = contents.find(file);
        if (found == contents.end())
            throw FileError(Problem{file, "Reading", "the file does not exist"});
        return found->second;
    }
};
