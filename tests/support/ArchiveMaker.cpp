/*
 * Builds an archive in memory with libarchive, for tests that need archives of a chosen format and
 * entry kinds. makeArchive sets the format and any compression filter, opens the writer with a
 * callback that appends every output block to one std::string, then writes each item's header and
 * bytes and closes the writer to finish the archive. Each libarchive result passes through check,
 * which turns a failure into std::runtime_error; the writer and each entry are held by unique_ptr,
 * so a throw frees them. For the whole call the thread's locale is switched to C.UTF-8 and then
 * restored.
 */
#include "support/ArchiveMaker.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <memory>
#include <stdexcept>

namespace {

// Write callback: data is the std::string given to archive_write_open. Returning the full size
// tells libarchive that every byte was taken.
la_ssize_t append(struct archive*, void* data, const void* bytes, size_t size)
{
    static_cast<std::string*>(data)->append(static_cast<const char*>(bytes), size);
    return la_ssize_t(size);
}

// ARCHIVE_OK and ARCHIVE_WARN pass; only results below ARCHIVE_WARN, namely ARCHIVE_FAILED and
// ARCHIVE_FATAL, throw, with libarchive's message when it has one.
void check(struct archive* a, int result)
{
    if (result < ARCHIVE_WARN)
        throw std::runtime_error(archive_error_string(a) ? archive_error_string(a) : "libarchive failed");
}

void chooseFormat(struct archive* a, ArchiveFormat format)
{
    switch (format) {
    case ArchiveFormat::Zip:
        check(a, archive_write_set_format_zip(a));
        break;
    case ArchiveFormat::ZipCodePage437:
        check(a, archive_write_set_format_zip(a));
        check(a, archive_write_set_format_option(a, "zip", "hdrcharset", "CP437"));
        break;
    case ArchiveFormat::ZipEncrypted:
        check(a, archive_write_set_format_zip(a));
        check(a, archive_write_set_format_option(a, "zip", "encryption", "zipcrypt"));
        check(a, archive_write_set_passphrase(a, "secret"));
        break;
    case ArchiveFormat::SevenZip:
        check(a, archive_write_set_format_7zip(a));
        break;
    case ArchiveFormat::TarGzip:
    case ArchiveFormat::TarBzip2:
    case ArchiveFormat::TarXz:
        // The three tar formats share the pax restricted format and differ only in the compression
        // filter the nested conditional picks.
        check(a, archive_write_set_format_pax_restricted(a));
        check(a, format == ArchiveFormat::TarGzip    ? archive_write_add_filter_gzip(a)
                 : format == ArchiveFormat::TarBzip2 ? archive_write_add_filter_bzip2(a)
                                                     : archive_write_add_filter_xz(a));
        break;
    case ArchiveFormat::Ustar:
        check(a, archive_write_set_format_ustar(a));
        break;
    }
}

// Names are given in UTF-8; libarchive takes them in the locale's encoding.
struct Utf8Names {
    // The members are set up in declaration order: the UTF-8 locale is made first, then installed
    // on this thread, and the one it replaces is kept.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    locale_t previous = uselocale(utf8);
    ~Utf8Names()
    {
        // The previous locale is restored before the UTF-8 one is freed, so a freed locale is
        // never the thread's current one.
        uselocale(previous);
        freelocale(utf8);
    }
};

} // namespace

std::string makeArchive(ArchiveFormat format, const std::vector<ArchiveItem>& items)
{
    // Lives to the end of the function, so every path and link target is copied while UTF-8 is in
    // force.
    const Utf8Names names;
    std::string bytes;
    const std::unique_ptr<struct archive, decltype(&archive_write_free)> writer(archive_write_new(), &archive_write_free);
    struct archive* a = writer.get();
    // The format and filters are set before archive_write_open, as libarchive requires.
    chooseFormat(a, format);
    // As a download is: not padded to a tape's block.
    check(a, archive_write_set_bytes_in_last_block(a, 1));
    // No open or close callbacks; the bytes go only through append into bytes.
    check(a, archive_write_open(a, &bytes, nullptr, append, nullptr));
    for (const ArchiveItem& item : items) {
        const std::unique_ptr<struct archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), &archive_entry_free);
        struct archive_entry* e = entry.get();
        archive_entry_copy_pathname(e, item.name.c_str());
        // Every entry starts with 0644; folders replace it with 0755 below.
        archive_entry_set_perm(e, 0644);
        switch (item.kind) {
        case ArchiveItem::Kind::File:
            archive_entry_set_filetype(e, AE_IFREG);
            // The size in the header must equal the bytes written after it.
            archive_entry_set_size(e, la_int64_t(item.bytes.size()));
            break;
        case ArchiveItem::Kind::Folder:
            archive_entry_set_filetype(e, AE_IFDIR);
            archive_entry_set_perm(e, 0755);
            break;
        case ArchiveItem::Kind::SymbolicLink:
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_copy_symlink(e, item.target.c_str());
            break;
        case ArchiveItem::Kind::HardLink:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_copy_hardlink(e, item.target.c_str());
            break;
        case ArchiveItem::Kind::Fifo:
            archive_entry_set_filetype(e, AE_IFIFO);
            break;
        case ArchiveItem::Kind::Device:
            archive_entry_set_filetype(e, AE_IFCHR);
            archive_entry_set_rdev(e, 0x0103);
            break;
        }
        // The header must be written before the entry's data.
        check(a, archive_write_header(a, e));
        // A writer may take fewer bytes than it is given at once.
        for (std::size_t written = 0; written < item.bytes.size();) {
            const la_ssize_t taken = archive_write_data(a, item.bytes.data() + written, item.bytes.size() - written);
            // Taking nothing, or an error, is turned into a throw carrying libarchive's error
            // text, so the loop cannot spin forever.
            if (taken <= 0)
                check(a, ARCHIVE_FATAL);
            written += std::size_t(taken);
        }
    }
    // Close writes the archive's trailer; until then bytes holds an incomplete archive.
    check(a, archive_write_close(a));
    return bytes;
}
