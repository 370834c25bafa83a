#pragma once

#include "core/files/FileSystem.h"
#include "core/base/Problem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One record of a patch file: a six-byte header (first and last target offset, 24-bit little
// endian, last inclusive) followed by last - first + 1 bytes to write from `first` on.
struct PatchRecord {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    // Where the record's data begins in the patch file (zero-based).
    std::size_t dataAt = 0;
    // How many bytes of the patch file are read once this record is done; for a record with
    // data this is the one-based position of its last data byte.
    std::size_t end = 0;

    // A record whose last offset is below its first carries no data.
    bool carriesData() const { return last >= first; }
    std::size_t size() const { return carriesData() ? std::size_t(last - first) + 1 : 0; }
};

// The values shown while a patch file is applied: the file's length, the current record's
// offsets and how far the file has been read.
struct PatchProgress {
    std::uint64_t length = 0;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint64_t position = 0;

    bool operator==(const PatchProgress&) const = default;
};

using PatchProgressSink = std::function<void(const PatchProgress&)>;

// Splits a whole patch file into its records. Refuses with FormatError a file that is empty, that
// ends inside a record header, or whose record data runs past its end.
std::vector<PatchRecord> parsePatchFile(std::span<const std::byte> bytes);

// Why the records do not fit an executable of `imageSize` bytes: the first one that writes past
// its end (a patch never lengthens the executable). None when every record lies inside it.
std::optional<std::string> patchMisfit(const std::vector<PatchRecord>& records, std::uint64_t imageSize);

// Writes every record into `image`, in file order. Checks first that every record lies inside
// the image (patchMisfit), and refuses the whole patch otherwise (FormatError), leaving `image`
// untouched.
void applyPatch(std::span<const std::byte> patch, const std::vector<PatchRecord>& records,
                std::string& image, const PatchProgressSink& progress = {});

// Four times the largest executable that a patch's 24-bit offsets can reach.
inline constexpr std::uint64_t largestPatchFile = std::uint64_t(64) << 20;

// Applies the patch file to the executable, which is read whole, changed in memory and written
// back whole through a temporary file. Refuses, with the patch file named and the executable
// unchanged, when the executable is missing, the patch file is larger than largestPatchFile or malformed or does not fit, or any
// read or write fails. Returns the number of records applied.
std::size_t patchExecutable(FileSystem& files, const std::filesystem::path& patchFile,
                            const std::filesystem::path& executable,
                            const PatchProgressSink& progress = {});

// The records of a patch file, read whole and parsed; FileError, naming the file, when it is
// larger than largestPatchFile, malformed or cannot be read.
std::vector<PatchRecord> readPatchRecords(FileSystem& files, const std::filesystem::path& patchFile);

// Reads and parses a patch file that is not to be applied, refusing it as patchExecutable would
// for its own faults (too large, malformed, unreadable); whether it fits eaw.exe is not asked.
void checkPatchFile(FileSystem& files, const std::filesystem::path& patchFile);
