/*
 * Reads an archive from a SourceFile through libarchive and hands each file's bytes to a callback.
 * Entries must be plain files or folders, with acceptable names and sizes. Feed and its three
 * callbacks serve libarchive from the source. Utf8Locale makes names come out as UTF-8 for the
 * length of the read. NameIndex refuses clashing names, and Judge keeps running totals of declared
 * and unpacked bytes against the limits. readArchive walks the headers in order. Each file is read
 * whole, checked against its declared size and hashed before the callback sees it and it joins the
 * list.
 */
#include "core/archive/ArchiveReader.h"

#include "core/archive/ArchiveName.h"
#include "core/archive/ContentHash.h"
#include "core/base/GamePath.h"
#include "core/base/Problem.h"

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <locale.h>

#include <array>
#include <memory>
#include <unordered_map>

namespace {

constexpr std::size_t blockSize = 1 << 16;

[[noreturn]] void refuse(const std::string& entry, const std::string& why)
{
    throw FormatError(entry.empty() ? why : "\"" + entry + "\": " + why);
}

// Names reach the program as UTF-8 whatever the player's locale; libarchive converts to the
// locale of the thread that reads.
class Utf8Locale {
public:
    // If the locale cannot be made, nothing changes and names come out in the thread's current
    // locale.
    Utf8Locale() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr))
    {
        if (utf8_)
            previous_ = uselocale(utf8_);
    }
    ~Utf8Locale()
    {
        if (utf8_) {
            // The previous locale is restored before freeing, so the thread is never left on a
            // freed locale.
            uselocale(previous_);
            freelocale(utf8_);
        }
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t utf8_;
    locale_t previous_ = nullptr;
};

// libarchive reads the player's file through the handle opened once.
struct Feed {
    SourceFile& source;
    std::uint64_t position = 0;
    // A single 64 KiB buffer. libarchive reads from it until the next readBlock call refills it.
    std::array<char, blockSize> block{};
};

la_ssize_t readBlock(struct archive*, void* data, const void** buffer)
{
    Feed& feed = *static_cast<Feed*>(data);
    *buffer = feed.block.data();
    try {
        // A return of 0 bytes tells libarchive the data has ended.
        const std::size_t read = feed.source.readAt(feed.position, feed.block.data(), feed.block.size());
        feed.position += read;
        return la_ssize_t(read);
    } catch (...) {
        // Nothing may be thrown through libarchive; the reader then reports the archive damaged.
        return ARCHIVE_FATAL;
    }
}

la_int64_t seekTo(struct archive*, void* data, la_int64_t offset, int whence)
{
    Feed& feed = *static_cast<Feed*>(data);
    const auto size = la_int64_t(feed.source.size());
    // The base is 0, the current position or the size, for SEEK_SET, SEEK_CUR and SEEK_END.
    const la_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? la_int64_t(feed.position) : size;
    // The bounds keep the new position within 0 to size. With size 100, SEEK_END with -10 gives
    // 90, and +5 is refused.
    if (offset < -base || offset > size - base)
        return ARCHIVE_FATAL;
    feed.position = std::uint64_t(base + offset);
    return la_int64_t(feed.position);
}

la_int64_t skipBy(struct archive*, void* data, la_int64_t request)
{
    Feed& feed = *static_cast<Feed*>(data);
    // A negative request skips nothing. A request past the end is cut to the bytes left, and a
    // position already past the end skips 0.
    const auto skipped = la_int64_t(std::min<std::uint64_t>(std::uint64_t(std::max<la_int64_t>(request, 0)),
                                                             feed.source.size() - std::min(feed.position, feed.source.size())));
    feed.position += std::uint64_t(skipped);
    return skipped;
}

using Reader = std::unique_ptr<struct archive, decltype(&archive_read_free)>;

Reader openReader(Feed& feed)
{
    Reader reader(archive_read_new(), &archive_read_free);
    if (!reader)
        throw FormatError("there is not enough memory to read it");
    struct archive* a = reader.get();
    archive_read_support_filter_gzip(a);
    archive_read_support_filter_bzip2(a);
    archive_read_support_filter_xz(a);
    // The seekable zip reader works from the zip's central directory, which is why seekTo is
    // registered.
    archive_read_support_format_zip_seekable(a);
    archive_read_support_format_7zip(a);
    archive_read_support_format_rar(a);
    archive_read_support_format_rar5(a);
    archive_read_support_format_tar(a);
    // A zip names its entries in UTF-8 only when it says so; else in the DOS code page.
    archive_read_set_format_option(a, "zip", "hdrcharset", "CP437");
    archive_read_set_callback_data(a, &feed);
    archive_read_set_read_callback(a, readBlock);
    archive_read_set_seek_callback(a, seekTo);
    archive_read_set_skip_callback(a, skipBy);
    // Opening reads through the callbacks set above, so the Feed must outlive the reader.
    if (archive_read_open1(a) != ARCHIVE_OK)
        refuse({}, std::string("it is no archive the program reads (zip, 7z, rar, tar with gzip, bzip2 or xz): ")
                       + (archive_error_string(a) ? archive_error_string(a) : "unknown format"));
    return reader;
}

std::string libraryError(struct archive* a)
{
    const char* text = archive_error_string(a);
    return text ? text : "no reason given";
}

// Why an entry that is not a plain file or folder is refused; none for one that is.
const char* whyNotPlain(struct archive_entry* entry)
{
    // Encryption and links are checked before the file type, so a link gets its own reason.
    if (archive_entry_is_encrypted(entry))
        return "it is encrypted";
    if (archive_entry_hardlink(entry))
        return "it is a hard link; links are never made or followed";
    if (archive_entry_symlink(entry))
        return "it is a symbolic link; links are never made or followed";
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return nullptr;
    case AE_IFLNK:
        return "it is a symbolic link; links are never made or followed";
    case AE_IFCHR:
    case AE_IFBLK:
        return "it is a device";
    case AE_IFIFO:
        return "it is a FIFO";
    case AE_IFSOCK:
        return "it is a socket";
    default:
        return "it is neither a file nor a folder";
    }
}

// Every name the archive holds, folded, and whether it is a folder: two files of one name, or of
// names that differ only in letter case, refuse it; folders of such names are one folder.
class NameIndex {
public:
    void add(const ArchiveEntry& entry)
    {
        std::string key;
        for (std::size_t part = 0; part < entry.path.size(); ++part) {
            key += (part ? "/" : "") + foldedName(entry.path[part]);
            // Every part but the last is a folder; the last part is one only when the entry is.
            const bool folder = entry.folder || part + 1 < entry.path.size();
            const auto [found, added] = seen_.try_emplace(key, Seen{folder, entry.name});
            // A new key passes, and so does a folder meeting a folder, as both name one folder.
            if (added || (folder && found->second.folder))
                continue;
            // A remaining clash is one of three cases: file against folder, the same spelling
            // twice, or spellings that differ only in letter case.
            if (folder != found->second.folder)
                refuse(entry.name, "it is a file and a folder at once, with \"" + found->second.name + "\"");
            if (found->second.name == entry.name)
                refuse(entry.name, "it is in the archive twice");
            refuse(entry.name, "its name differs only in letter case from \"" + found->second.name + "\"");
        }
    }

private:
    struct Seen {
        bool folder;
        std::string name;
    };
    std::unordered_map<std::string, Seen> seen_;
};

class Judge {
public:
    Judge(const SourceFile& source, const ArchiveLimits& limits)
        : limits_(limits), ratioLimit_(std::max<std::uint64_t>(source.size(), 1) * ArchiveLimits::largestRatio)
    {
    }

    void declared(const ArchiveEntry& entry, std::uint64_t size)
    {
        // A single declared size over the largest scenario file is refused before any data is
        // read.
        if (size > FileSystem::largestFile)
            refuse(entry.name, "it declares " + std::to_string(size) + " bytes, more than any file of a scenario ("
                                   + std::to_string(FileSystem::largestFile) + ")");
        declared_ += size;
        judgeTotal(entry, declared_, "declares");
    }

    void streamed(const ArchiveEntry& entry, std::uint64_t entryBytes, std::size_t more)
    {
        // The total includes this block before the checks, so a refusal names the entry that
        // crossed the line.
        streamed_ += more;
        if (entryBytes > FileSystem::largestFile)
            refuse(entry.name, "it unpacks to more bytes than any file of a scenario ("
                                   + std::to_string(FileSystem::largestFile) + ")");
        judgeTotal(entry, streamed_, "unpacks to");
    }

private:
    void judgeTotal(const ArchiveEntry& entry, std::uint64_t total, const char* how)
    {
        // Three caps in turn: the overall total, the disk room and the ratio to the archive's
        // size. The first one exceeded gives the message.
        if (total > ArchiveLimits::largestTotal)
            refuse(entry.name, std::string("the archive ") + how + " more than "
                                   + std::to_string(ArchiveLimits::largestTotal) + " bytes by this entry");
        if (total > limits_.room)
            refuse(entry.name, std::string("the archive ") + how + " more bytes by this entry than the disk has room for");
        if (total > ratioLimit_)
            refuse(entry.name, std::string("the archive ") + how + " more than "
                                   + std::to_string(ArchiveLimits::largestRatio) + " times its own size by this entry");
    }

    const ArchiveLimits& limits_;
    std::uint64_t ratioLimit_;
    std::uint64_t declared_ = 0;
    std::uint64_t streamed_ = 0;
};

std::string entryName(struct archive* a, struct archive_entry* entry)
{
    // The UTF-8 name is preferred; the raw name follows the locale Utf8Locale set.
    const char* name = archive_entry_pathname_utf8(entry);
    if (!name)
        name = archive_entry_pathname(entry);
    if (!name)
        refuse({}, "an entry's name cannot be read as text: " + libraryError(a));
    return name;
}

} // namespace

std::vector<ArchiveEntry> readArchive(SourceFile& source, const ArchiveLimits& limits,
                                      const std::function<void(std::size_t index, const ArchiveEntry&, std::string_view)>& each)
{
    // The locale is held for the whole read and restored on return or on a throw.
    const Utf8Locale utf8;
    Feed feed{source};
    const Reader reader = openReader(feed);
    struct archive* a = reader.get();
    Judge judge(source, limits);
    NameIndex names;
    std::vector<ArchiveEntry> entries;
    std::string bytes;
    for (;;) {
        struct archive_entry* header = nullptr;
        const int read = archive_read_next_header(a, &header);
        if (read == ARCHIVE_EOF)
            break;
        // Names the last entry read, to show where a damaged archive stopped.
        const std::string after = entries.empty() ? std::string() : " after \"" + entries.back().name + "\"";
        // Warnings are refused as well, so nothing is installed from a header libarchive only half
        // understood.
        if (read == ARCHIVE_WARN)
            refuse(header ? entryName(a, header) : std::string(), "it cannot be read as it is: " + libraryError(a));
        if (read != ARCHIVE_OK)
            refuse({}, "the archive is damaged or cut short" + after + ": " + libraryError(a));
        // Checked before each addition, so the list never exceeds mostEntries.
        if (entries.size() == ArchiveLimits::mostEntries)
            refuse({}, "the archive holds more than " + std::to_string(ArchiveLimits::mostEntries) + " entries");
        ArchiveEntry entry{entryName(a, header), {}, false, 0, 0};
        if (const char* why = whyNotPlain(header))
            refuse(entry.name, why);
        // The refusal is thrown again with the entry's name in front.
        try {
            entry.path = judgedEntryPath(entry.name);
        } catch (const FormatError& refused) {
            refuse(entry.name, refused.what());
        }
        entry.folder = archive_entry_filetype(header) == AE_IFDIR;
        if (entry.path.empty()) {
            // Tar names the folder it was made in "./"; it is the top itself.
            if (entry.folder)
                continue;
            refuse(entry.name, "it names no file below the archive's top");
        }
        // Folders are indexed too, so a folder clashing with a file is caught whichever comes
        // first.
        names.add(entry);
        if (entry.folder) {
            entries.push_back(std::move(entry));
            continue;
        }
        // Some formats leave the size unset; then only the streamed totals are judged.
        const bool sized = archive_entry_size_is_set(header) != 0;
        const auto declaredSize = std::uint64_t(std::max<la_int64_t>(archive_entry_size(header), 0));
        if (sized)
            judge.declared(entry, declaredSize);
        // One string is reused across entries; it is cleared for each file.
        bytes.clear();
        ContentHash hash;
        std::array<char, blockSize> block{};
        for (;;) {
            const la_ssize_t got = archive_read_data(a, block.data(), block.size());
            if (got == 0)
                break;
            if (got < 0)
                refuse(entry.name, (archive_entry_is_encrypted(header) ? "it is encrypted: " : "it is damaged or cut short: ")
                                       + libraryError(a));
            // Judged before appending, so an oversized entry is refused before its bytes grow the
            // string.
            judge.streamed(entry, bytes.size() + std::size_t(got), std::size_t(got));
            bytes.append(block.data(), std::size_t(got));
            hash.add({block.data(), std::size_t(got)});
        }
        // Only a size the archive declares is compared; the check catches data that is short or
        // long.
        if (sized && bytes.size() != declaredSize)
            refuse(entry.name, "it unpacks to " + std::to_string(bytes.size()) + " bytes, not the "
                                   + std::to_string(declaredSize) + " the archive declares");
        entry.size = bytes.size();
        entry.hash = hash.value();
        // The index is the place the entry takes in the returned list. Folders take places too but
        // reach no callback.
        each(entries.size(), entry, bytes);
        entries.push_back(std::move(entry));
    }
    return entries;
}
