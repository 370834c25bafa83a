#pragma once

#include "core/files/FileSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How much an archive may bring; past any of these it is a bomb, refused whole.
struct ArchiveLimits {
    static constexpr std::uint64_t largestTotal = 4'000'000'000;
    // Unpacked bytes for each byte of the archive.
    static constexpr std::uint64_t largestRatio = 1000;
    static constexpr std::size_t mostEntries = 100'000;
    // The unpacked bytes the place it lands can take: the free space less a margin, or
    // largestTotal when that is less.
    std::uint64_t room = largestTotal;
};

// One entry of an archive, judged.
struct ArchiveEntry {
    // As the archive names it, for the player to recognise.
    std::string name;
    // Its folders and name below the archive's top.
    std::vector<std::string> path;
    bool folder = false;
    std::uint64_t size = 0;
    // contentHashOf() its bytes; 0 for a folder.
    std::uint64_t hash = 0;
};

// Reads the archive held by `source` (zip, 7z, rar, tar with gzip, bzip2 or xz) from its start:
// every entry is judged and every file's bytes streamed through, each file handed whole to `each`
// once it is read, with its place in the list returned. Throws FormatError naming the entry and
// why it refuses the archive: a name judgedEntryPath() refuses, a link, device, FIFO or socket, an encrypted entry, a damaged or cut
// short archive, more than mostEntries entries, two entries of one name or of names that differ
// only in letter case (folders of such names are one folder), a file larger than
// FileSystem::largestFile, or more bytes than the limits allow, declared or streamed. Nothing is
// handed to `each` for an entry before it is judged, nor past the first refusal; the work for
// each entry is bounded by the limits.
std::vector<ArchiveEntry> readArchive(SourceFile& source, const ArchiveLimits& limits,
                                      const std::function<void(std::size_t index, const ArchiveEntry&, std::string_view bytes)>& each);
