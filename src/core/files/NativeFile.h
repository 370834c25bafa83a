#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// Open files of the operating system, closed when they go. Every failure throws FileError
// naming the file. The one place that knows how each system opens, copies and flushes files.

class InputFile {
public:
    // Opens a regular file for reading. Refuses a folder, a FIFO, a device or a socket without
    // waiting on it, and a link in the last component of the path (`isLink` then reports it, so
    // that the caller can judge where the link leads and open its target instead).
    explicit InputFile(const std::filesystem::path& file);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Whether a path names a link (or, on Windows, a junction) rather than a file.
    static bool isLink(const std::filesystem::path& path);

    std::uint64_t size() const { return size_; }
    std::filesystem::perms permissions() const { return permissions_; }
    // Reads up to `count` bytes from `offset`; fewer only where the file ends.
    std::size_t readAt(std::uint64_t offset, char* into, std::size_t count);

private:
    friend class OutputFile;
    std::filesystem::path path_;
    std::intptr_t handle_ = -1;
    std::uint64_t size_ = 0;
    std::filesystem::perms permissions_ = std::filesystem::perms::none;
};

class OutputFile {
public:
    // Creates a new file that must not exist yet, never through a link planted under its name.
    OutputFile(const std::filesystem::path& file, std::filesystem::perms permissions);
    // Opens a file to add to its end, creating it when missing; never through a link.
    static OutputFile forAppending(const std::filesystem::path& file);
    OutputFile(OutputFile&& other) noexcept;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(std::string_view bytes);
    // Appends the whole of `source`, with the fastest copy the system offers.
    void copyFrom(InputFile& source);
    // Makes the written data durable before the file is renamed over another.
    void sync();
    void close();

private:
    OutputFile(std::filesystem::path file, std::intptr_t handle);

    std::filesystem::path path_;
    std::intptr_t handle_ = -1;
};

// The path as the system's calls take it at any length: on Windows marked to lift the limit of
// 260 characters; elsewhere as it is.
std::filesystem::path systemPath(const std::filesystem::path& path);

// Renames `temporary` over `file` in one step, replacing the file of that name; on Windows the
// replaced file's hidden and system marks pass to the new contents, as a name's leading dot does
// on Linux, and a read-only file is replaced as on Linux.
void replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& file);
// Removes a file (or a link itself), read-only or not, as Linux does.
void deleteFile(const std::filesystem::path& file);

// Makes the names in a folder (a rename, a new file) durable, where the system needs that.
void syncFolder(const std::filesystem::path& folder);
// Makes everything written to the file system that holds `folder` durable, in one call where the
// system can; where it cannot, each copy was made durable as it was closed.
void syncFileSystemOf(const std::filesystem::path& folder);
