#pragma once

#include "core/files/WinePrefix.h"

#include <filesystem>
#include <optional>
#include <utility>

// An open file descriptor, closed when dropped.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor();

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// The file that receives Wine's output, open for reading and appending.
struct WineLog {
    std::filesystem::path file;
    FileDescriptor descriptor;
};

// Opens "Wine.log" of the script folder, emptied. Refuses (FileError) a script folder that lies
// outside the game folder once links are resolved, a link under the log's name, anything but a
// regular file, and a file with other names (a hard link could lie outside the game folder).
WineLog openWineLog(const std::filesystem::path& gameFolder);

