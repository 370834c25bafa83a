/*
 * Reads, checks and applies patch files for eaw.exe. A patch file is a run of records, each a
 * six-byte header of two 3-byte offsets followed by its data. parsePatchFile() splits the bytes
 * into records, and patchMisfit() and applyPatch() check those records against the image.
 * patchExecutable() reads both files, patches the image in memory and writes it back. The public
 * entry points go through withPatchFile(), which turns any FormatError or FileError into a
 * FileError that names the patch file.
 */
#include "core/loading/PatchFile.h"

#include "core/base/Problem.h"

#include <cstring>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t headerSize = 6;

std::uint32_t offsetAt(std::span<const std::byte> bytes)
{
    // The three bytes are read least significant first, so 10 20 00 gives 0x2010, which is 8208.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16;
}

// The whole file in one read; a file that changes size while it is read is refused.
std::string readWhole(FileSystem& files, const fs::path& file)
{
    const std::uint64_t size = files.fileSize(file);
    // Asking for one byte more than the size lets a file that grew show it; only exactly `size`
    // bytes pass.
    std::string bytes = files.readAt(file, 0, std::size_t(size) + 1);
    if (bytes.size() != size)
        throw FileError(Problem{file, "Reading", "the file changed while it was read"});
    return bytes;
}

std::string recordName(std::size_t index)
{
    // Records are counted from 1 in messages.
    return "record " + std::to_string(index + 1);
}

// The bytes of a patch file and its records; FormatError when it is too large or malformed.
std::pair<std::string, std::vector<PatchRecord>> readPatchFile(FileSystem& files, const fs::path& patchFile)
{
    const std::uint64_t size = files.fileSize(patchFile);
    // The size is checked before reading, so an oversized file is never read into memory.
    if (size > largestPatchFile)
        throw FormatError("the patch file holds " + std::to_string(size) + " bytes, more than the "
                         + std::to_string(largestPatchFile) + " a patch of eaw.exe can need");
    std::string patch = readWhole(files, patchFile);
    std::vector<PatchRecord> records = parsePatchFile(std::as_bytes(std::span(patch)));
    return {std::move(patch), std::move(records)};
}

// Runs `step`, telling a failure as a FileError that names the patch file and what became of it.
template <typename Step>
void withPatchFile(const fs::path& patchFile, const std::string& operation, const std::string& outcome, Step step)
{
    try {
        step();
    } catch (const FormatError& bad) {
        // `outcome` is added to the reason to tell what became of the files, such as eaw.exe being
        // left unchanged.
        throw FileError(Problem{patchFile, operation, bad.what() + outcome});
    } catch (const FileError& failed) {
        throw FileError(Problem{patchFile, operation, failed.problem().text() + outcome});
    }
}

} // namespace

std::vector<PatchRecord> parsePatchFile(std::span<const std::byte> bytes)
{
    if (bytes.empty())
        throw FormatError("the patch file is empty");
    std::vector<PatchRecord> records;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t remaining = bytes.size() - pos;
        // A trailing piece shorter than a header is refused rather than ignored.
        if (remaining < headerSize)
            throw FormatError("the file ends inside the header of " + recordName(records.size())
                             + ", which starts at byte " + std::to_string(pos + 1) + " and needs 6 bytes, but only "
                             + std::to_string(remaining) + " are left");
        PatchRecord record;
        record.first = offsetAt(bytes.subspan(pos, 3));
        record.last = offsetAt(bytes.subspan(pos + 3, 3));
        // The data start right after the header, and the next record starts where this one's data
        // end.
        record.dataAt = pos + headerSize;
        const std::size_t available = bytes.size() - record.dataAt;
        if (record.size() > available)
            throw FormatError(recordName(records.size()) + " writes offsets " + std::to_string(record.first) + " to "
                             + std::to_string(record.last) + " (" + std::to_string(record.size())
                             + " bytes), but only " + std::to_string(available) + " bytes of data follow its header");
        record.end = record.dataAt + record.size();
        pos = record.end;
        records.push_back(record);
    }
    return records;
}

std::optional<std::string> patchMisfit(const std::vector<PatchRecord>& records, std::uint64_t imageSize)
{
    for (std::size_t index = 0; index < records.size(); ++index) {
        const PatchRecord& record = records[index];
        // Only records that carry data are checked against the image, since only they are copied
        // into it; the image is never lengthened.
        if (record.carriesData() && record.last >= imageSize)
            return recordName(index) + " writes up to offset " + std::to_string(record.last) + ", but eaw.exe has only "
                + std::to_string(imageSize) + " bytes and a patch never lengthens it";
    }
    return std::nullopt;
}

void applyPatch(std::span<const std::byte> patch, const std::vector<PatchRecord>& records,
                std::string& image, const PatchProgressSink& progress)
{
    for (std::size_t index = 0; index < records.size(); ++index) {
        // All checks run before any byte is copied, so a bad record leaves `image` as it was.
        if (records[index].end > patch.size())
            throw FormatError(recordName(index) + " lies past the end of the patch file");
    }
    if (const std::optional<std::string> misfit = patchMisfit(records, image.size()))
        throw FormatError(*misfit);
    for (const PatchRecord& record : records) {
        if (record.carriesData())
            std::memcpy(image.data() + record.first, patch.data() + record.dataAt, record.size());
        if (progress)
            progress({patch.size(), record.first, record.last, record.end});
    }
}

std::size_t patchExecutable(FileSystem& files, const fs::path& patchFile, const fs::path& executable,
                            const PatchProgressSink& progress)
{
    // A missing eaw.exe is refused before the patch file is read, with a message of its own.
    if (files.targetKindOf(executable) != FolderEntry::Kind::File)
        throw FileError(Problem{patchFile, "Applying the patch file", "there is no eaw.exe in the game folder to patch"});
    std::size_t applied = 0;
    withPatchFile(patchFile, "Applying the patch file", "; eaw.exe was left unchanged", [&] {
        const auto [patch, records] = readPatchFile(files, patchFile);
        std::string image = readWhole(files, executable);
        applyPatch(std::as_bytes(std::span(patch)), records, image, progress);
        // The image is written only after every record has been applied, and `applied` is set only
        // after the write, so a failure before the write leaves eaw.exe untouched.
        files.writeFile(executable, image);
        applied = records.size();
    });
    return applied;
}

std::vector<PatchRecord> readPatchRecords(FileSystem& files, const fs::path& patchFile)
{
    std::vector<PatchRecord> records;
    withPatchFile(patchFile, "Reading the patch file", "", [&] { records = readPatchFile(files, patchFile).second; });
    return records;
}

void checkPatchFile(FileSystem& files, const fs::path& patchFile)
{
    // The file is only read and parsed; nothing is patched.
    withPatchFile(patchFile, "Checking the patch file", "; it was not applied, as a later eaw.exe replaces eaw.exe",
                  [&] { readPatchFile(files, patchFile); });
}
