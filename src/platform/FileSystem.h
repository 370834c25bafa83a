#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

// Every file operation that reads content or changes the disk goes through here, so that tests
// can make any one of them fail. Failures throw FileError naming the file, the operation and
// the reason.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual std::string readFile(const fs::path& file) = 0;
    // Up to `count` bytes from `offset`; fewer where the file ends first.
    virtual std::string readAt(const fs::path& file, std::uint64_t offset, std::size_t count) = 0;
    virtual std::uint64_t fileSize(const fs::path& file) = 0;

    // Replaces the whole file, or creates it, through a temporary file renamed over it: the old
    // contents stay whole until the new ones are complete.
    virtual void writeFile(const fs::path& file, std::string_view bytes) = 0;
    // Copies `from` onto `to`, replacing it the same way; the content is streamed. A failed copy
    // leaves no file where there was none.
    virtual void copyFile(const fs::path& from, const fs::path& to) = 0;
    virtual void removeFile(const fs::path& file) = 0;
    // Renames a folder; refuses when `to` exists already.
    virtual void renameFolder(const fs::path& from, const fs::path& to) = 0;
};

class RealFileSystem : public FileSystem {
public:
    std::string readFile(const fs::path& file) override;
    std::string readAt(const fs::path& file, std::uint64_t offset, std::size_t count) override;
    std::uint64_t fileSize(const fs::path& file) override;
    void writeFile(const fs::path& file, std::string_view bytes) override;
    void copyFile(const fs::path& from, const fs::path& to) override;
    void removeFile(const fs::path& file) override;
    void renameFolder(const fs::path& from, const fs::path& to) override;

    // The hidden temporary file beside `file` that a write or copy fills first.
    static fs::path temporaryFor(const fs::path& file);

private:
    static void keepPermissions(const fs::path& file, const fs::path& temporary);

protected:
    // The steps of a replacing write, separate so that tests can break one of them.
    virtual void fillTemporary(const fs::path& temporary, std::string_view bytes);
    virtual void copyToTemporary(const fs::path& from, const fs::path& temporary);
    virtual void replaceWithTemporary(const fs::path& temporary, const fs::path& file);
};
