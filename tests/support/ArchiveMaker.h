#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One entry of an archive made for a test: a file with its bytes, a folder, or an entry of a kind
// a hostile archive carries.
struct ArchiveItem {
    enum class Kind { File, Folder, SymbolicLink, HardLink, Fifo, Device };
    std::string name;
    std::string bytes = {};
    Kind kind = Kind::File;
    // Where a link points.
    std::string target = {};
};

enum class ArchiveFormat { Zip, ZipCodePage437, ZipEncrypted, SevenZip, TarGzip, TarBzip2, TarXz, Ustar };

// The bytes of an archive of `items`, written by libarchive.
std::string makeArchive(ArchiveFormat format, const std::vector<ArchiveItem>& items);
